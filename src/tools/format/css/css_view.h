#pragma once
// The CSS formatter's view: a ToolPage whose card holds a TransformLayout with the Format / Minify
// choice. Every edit and mode change computes the output again through LiveCompute: at once on the
// interface thread up to kSyncLimit, off it above (latest input wins).

#include <QString>

#include "shell/widgets/tool_frame.h"
#include "tools/format/css/css_engine.h"

namespace qb::widgets {
class LiveCompute;
template <class E>
class ChoiceGroup;
}  // namespace qb::widgets

namespace qb::views {

class CssView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit CssView(QWidget* parent = nullptr);

  struct Controls {
    qb::widgets::TransformLayout* transform;
    qb::widgets::ChoiceGroup<qb::css::Mode>* mode;
  };
  const Controls& controls() const { return controls_; }
  bool busy() const;

  // Inputs up to this many UTF-16 code units are laid out on the interface thread (a 2 MB sheet
  // takes some 30 ms); larger ones on a worker.
  static constexpr qsizetype kSyncLimit = 2 * 1024 * 1024;

 signals:
  void resultApplied();  // the result of the latest input and mode is on the page

 private:
  void compute(const QString& input);
  Controls controls_{};
  qb::widgets::LiveCompute* compute_ = nullptr;
};

}  // namespace qb::views
