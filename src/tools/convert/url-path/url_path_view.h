#pragma once
// UrlPathView: TransformLayout (6 rows) with the separator and the lowercase switch, and the path
// below in a CopyField. Small inputs convert on the keystroke; from the compute helper's threshold
// on, off the interface thread (latest wins).
#include "shell/widgets/choice_group.h"
#include "shell/widgets/tool_frame.h"
#include "tools/convert/url-path/slug.h"

namespace qb::widgets {
class LiveCompute;
class Switch;
}

namespace qb::views {

class UrlPathView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit UrlPathView(QWidget* parent = nullptr);

  qb::widgets::TransformLayout* transform() const { return transform_; }
  qb::widgets::ChoiceGroup<qb::urlpath::Separator>* separator() const { return separator_; }
  qb::widgets::Switch* lowercase() const { return lowercase_; }
  qb::widgets::CopyField* path() const { return path_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 private:
  void recompute();

  qb::widgets::TransformLayout* transform_ = nullptr;
  qb::widgets::ChoiceGroup<qb::urlpath::Separator>* separator_ = nullptr;
  qb::widgets::Switch* lowercase_ = nullptr;
  qb::widgets::CopyField* path_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
};

QWidget* makeUrlPathView(QWidget* parent);

}  // namespace qb::views
