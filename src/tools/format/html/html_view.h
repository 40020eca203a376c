#pragma once
// The HTML formatter's view: a TransformPage with the Format / Minify choice. Every edit and mode
// change computes the output again: at once on the interface thread up to kSyncLimit, off it above
// (latest input wins). busy() and resultApplied() come from the page.

#include <QString>

#include "shell/widgets/transform_page.h"
#include "tools/format/html/html_engine.h"

namespace qb::widgets {
template <class E>
class ChoiceGroup;
}  // namespace qb::widgets

namespace qb::views {

class HtmlView : public qb::widgets::TransformPage {
  Q_OBJECT
 public:
  explicit HtmlView(QWidget* parent = nullptr);

  struct Controls {
    qb::widgets::TransformLayout* transform;
    qb::widgets::ChoiceGroup<qb::htmlformat::Mode>* mode;
  };
  const Controls& controls() const { return controls_; }

  // Inputs up to this many UTF-16 code units are laid out on the interface thread (a 2 MB sheet
  // takes some 30 ms); larger ones on a worker.
  static constexpr qsizetype kSyncLimit = 2 * 1024 * 1024;

 private:
  Controls controls_{};
};

}  // namespace qb::views
