#pragma once
// The JavaScript formatter's view. Unlike the live formatters it works on demand: the output changes
// only when Format or Minify is pressed. Format lays out the input at once on the interface thread
// (off it above LiveCompute's size threshold); Minify always runs on a worker. While either runs,
// or a large paste or result is still going into its pane piece by piece, both buttons show a
// spinner and ignore presses; the property `busy` says so to whoever watches the page.

#include <QString>

#include "shell/widgets/tool_frame.h"
#include "tools/format/js/js_engine.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qb::widgets {
class LiveCompute;
class Spinner;
template <class E>
class ChoiceGroup;
}  // namespace qb::widgets

namespace qb::views {

class JsView : public qb::widgets::ToolPage {
  Q_OBJECT
  Q_PROPERTY(bool busy READ busy)

 public:
  explicit JsView(QWidget* parent = nullptr);

  struct Controls {
    QPushButton* format;
    QPushButton* minify;
    qb::widgets::ChoiceGroup<qb::jsformat::Indent>* indent;
    QPlainTextEdit* input;
    QPlainTextEdit* output;
    qb::widgets::CopyButton* copy;
    QLabel* error;
  };
  const Controls& controls() const { return controls_; }
  bool busy() const;

 signals:
  void finished();  // a Format or Minify run has put its result on the page (a large one: all of it)

 private:
  struct Outcome {
    QString output;
    QString error;
  };
  void runFormat();
  void runMinify();
  void show(const Outcome& o);
  void fillOutput(const QString& text, qsizetype from, quint64 generation);

  static constexpr qsizetype kWholeOutputLimit = 256 * 1024;  // shown in one go up to this size
  static constexpr qsizetype kOutputPiece = 128 * 1024;       // else in pieces of this size
  quint64 outputGeneration_ = 0;
  bool outputFilling_ = false;
  void updateBusy();

  Controls controls_{};
  qb::widgets::Spinner* formatSpinner_ = nullptr;
  qb::widgets::Spinner* minifySpinner_ = nullptr;
  qb::widgets::LiveCompute* formatCompute_ = nullptr;
  qb::widgets::LiveCompute* minifyCompute_ = nullptr;
};

}  // namespace qb::views
