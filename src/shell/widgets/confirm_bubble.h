#pragma once
// The confirmation bubble: a small card next to the button that asked, with a question and the
// buttons "Cancel" and "Confirm" (always in English, like the rest of the component kit's own texts).
// Confirm runs the action; Cancel, Escape or a click elsewhere closes the bubble without it.

#include <QFrame>
#include <QPointer>

#include <functional>

class QLabel;
class QPushButton;

namespace qb::widgets {

class ConfirmBubble : public QFrame {
  Q_OBJECT
 public:
  // Opens a bubble for `anchor` (below it, or above when there is no room) and returns it; it
  // deletes itself when closed.
  static ConfirmBubble* ask(QWidget* anchor, const QString& text, std::function<void()> onConfirm);

  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* cancelButton() const { return cancel_; }
  QString text() const;

 signals:
  void confirmed();
  void cancelled();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ConfirmBubble(QWidget* anchor, const QString& text);
  void place();
  void finish(bool confirmed);
  QPointer<QWidget> anchor_;
  QLabel* label_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* confirm_ = nullptr;
  bool done_ = false;
};

}  // namespace qb::widgets
