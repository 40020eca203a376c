#pragma once
// UrlCodecView: TransformLayout with the direction and the mode as segmented choices; a failure
// shows "Input is not valid URL encoding" in the layout's error line. Small inputs convert on the
// keystroke; from the compute helper's threshold on, off the interface thread (latest wins).
#include "shell/widgets/choice_group.h"
#include "shell/widgets/tool_frame.h"
#include "tools/encode/url/url_codec.h"

namespace qb::widgets {
class LiveCompute;
}

namespace qb::views {

class UrlCodecView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit UrlCodecView(QWidget* parent = nullptr);

  qb::widgets::TransformLayout* transform() const { return transform_; }
  qb::widgets::ChoiceGroup<qb::urlcodec::Direction>* direction() const { return direction_; }
  qb::widgets::ChoiceGroup<qb::urlcodec::Mode>* mode() const { return mode_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 private:
  void recompute();
  void renderError();

  qb::widgets::TransformLayout* transform_ = nullptr;
  qb::widgets::ChoiceGroup<qb::urlcodec::Direction>* direction_ = nullptr;
  qb::widgets::ChoiceGroup<qb::urlcodec::Mode>* mode_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
  bool failed_ = false;
};

QWidget* makeUrlCodecView(QWidget* parent);

}  // namespace qb::views
