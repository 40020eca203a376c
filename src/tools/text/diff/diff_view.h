#pragma once
// DiffView: the text-diff tool. An options bar (Lines / Words, then +added and -removed tags while
// there are rows), the Original and Modified areas side by side, and below them one of: the
// identical notice, the diff panel, the too-different notice, or the neutral "Type here…" notice.
//
// Every edit and mode change recomputes. Small texts are compared at once; from a few thousand
// characters on, the comparison runs on a worker with a stop token and the latest input wins
// (LiveCompute), because texts that differ everywhere can take long.

#include "shell/widgets/tool_frame.h"
#include "tools/text/diff/text_diff.h"

class QLabel;
class QPlainTextEdit;

namespace qb::widgets {
template <class E>
class ChoiceGroup;
class LiveCompute;
}  // namespace qb::widgets

namespace qb::views {

class DiffPanel;

class DiffView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  // Texts of up to this many UTF-16 units (both together) are compared on the interface thread.
  static constexpr qsizetype kAtOnceLimit = 4096;

  explicit DiffView(QWidget* parent = nullptr);

  struct Controls {
    qb::widgets::ChoiceGroup<qb::diff::Mode>* mode = nullptr;
    QPlainTextEdit* original = nullptr;
    QPlainTextEdit* modified = nullptr;
    QLabel* addedTag = nullptr;
    QLabel* removedTag = nullptr;
    QLabel* identical = nullptr;
    QLabel* empty = nullptr;
    QLabel* tooDifferent = nullptr;
    DiffPanel* panel = nullptr;
  };
  const Controls& controls() const { return c_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 signals:
  void published();  // the result of the latest input is on screen

 private:
  void recompute();
  void publish(qb::diff::Diff diff);
  void retranslate();

  Controls c_;
  QWidget* tags_ = nullptr;
  QWidget* identicalBox_ = nullptr;
  QWidget* emptyBox_ = nullptr;
  QWidget* tooDifferentBox_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
  // The texts the comparison was started with while a large paste was going in (shared, not
  // copied), so the area's later reports of the same text start nothing new.
  bool fillStarted_ = false;
  QString fillOriginal_, fillModified_;
  qb::diff::Mode fillMode_ = qb::diff::Mode::Line;
};

}  // namespace qb::views
