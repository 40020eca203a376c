#pragma once
// TransformLayout: the two-pane layout of the text-transform tools: an options bar that wraps, the
// Input pane with Clear and the Output pane with Copy, and the error line under them. The panes
// themselves are in pane.h (internal).

#include <QString>
#include <QWidget>

#include "common/failure.h"
#include "shell/widgets/flow_layout.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qb::widgets {

class CopyButton;
struct RowGeometry;

class TransformLayout : public QWidget {
  Q_OBJECT
 public:
  explicit TransformLayout(QWidget* parent = nullptr);
  ~TransformLayout() override;

  QString input() const;               // the input pane's exact text (no-break spaces kept)
  void setInput(const QString& text);  // programmatic; does not emit inputEdited(); no-op when equal
  // The output pane shows `text`; the copy button copies it exactly. Large outputs are prepared off
  // the interface thread and appear a moment later (outputPending() meanwhile; outputShown() then);
  // output() and the copy button hold the new text at once.
  void setOutput(const QString& text);
  const QString& output() const;
  bool outputPending() const;
  // A large paste is still going into the input pane piece by piece (input() already holds it all).
  bool inputFilling() const;
  void setError(const QString& text);  // empty hides the error line
  // The failure's error line: "LABEL: MESSAGE", or the message alone when `label` is empty; an empty
  // message hides the line.
  void setFailure(const qb::Failure& failure, const QString& label = {});
  QString error() const;
  void setInputPlaceholder(const QString& text);   // empty: "Type here…"
  void setOutputPlaceholder(const QString& text);  // empty: none
  void setRows(int rows);                          // minimum pane height in text rows (default 12)
  int rows() const;

  // The options slot: add option controls here; the bar wraps and shows only when it holds something.
  FlowLayout* options() const;

  QPlainTextEdit* inputEdit() const;
  QPlainTextEdit* outputEdit() const;
  QPushButton* clearButton() const;
  CopyButton* copyButton() const;
  QLabel* errorLabel() const;

 signals:
  // Every user edit of the input, and the Clear action (with an empty text).
  void inputEdited(const QString& text);
  // A large output has been laid out and is now on screen.
  void outputShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onInputChanged();
  void updateHeights();
  void scheduleHeights();
  void renderTexts();
  void presentOutput();
  void scheduleRecut();
  RowGeometry rowGeometry() const;
  struct Parts;
  Parts* parts_ = nullptr;
};

}  // namespace qb::widgets
