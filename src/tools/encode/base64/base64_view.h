#pragma once
// Base64View: TransformLayout with the direction as a segmented choice and the URL-safe switch
// (shown in both directions, used only when encoding); a failure shows "Invalid Base64 input" in the
// layout's error line. Small inputs convert on the keystroke; from the compute helper's threshold
// on, off the interface thread (latest wins).
#include "shell/widgets/choice_group.h"
#include "shell/widgets/tool_frame.h"
#include "tools/encode/base64/base64_engine.h"

namespace qb::widgets {
class LiveCompute;
class Switch;
}

namespace qb::views {

class Base64View : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit Base64View(QWidget* parent = nullptr);

  qb::widgets::TransformLayout* transform() const { return transform_; }
  qb::widgets::ChoiceGroup<qb::base64::Direction>* direction() const { return direction_; }
  qb::widgets::Switch* urlSafe() const { return urlSafe_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 private:
  void recompute();
  void renderError();

  qb::widgets::TransformLayout* transform_ = nullptr;
  qb::widgets::ChoiceGroup<qb::base64::Direction>* direction_ = nullptr;
  qb::widgets::Switch* urlSafe_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
  bool failed_ = false;
};

QWidget* makeBase64View(QWidget* parent);

}  // namespace qb::views
