#pragma once
// HtmlEscapeView: TransformLayout with the direction as a segmented choice. Small inputs convert on
// the keystroke; from the compute helper's threshold on, off the interface thread (latest wins).
#include "shell/widgets/choice_group.h"
#include "shell/widgets/tool_frame.h"
#include "tools/convert/html-escape/html_escape.h"

namespace qb::widgets {
class LiveCompute;
}

namespace qb::views {

class HtmlEscapeView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit HtmlEscapeView(QWidget* parent = nullptr);

  qb::widgets::TransformLayout* transform() const { return transform_; }
  qb::widgets::ChoiceGroup<qb::htmlescape::Direction>* direction() const { return direction_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 private:
  void recompute();

  qb::widgets::TransformLayout* transform_ = nullptr;
  qb::widgets::ChoiceGroup<qb::htmlescape::Direction>* direction_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
};

QWidget* makeHtmlEscapeView(QWidget* parent);

}  // namespace qb::views
