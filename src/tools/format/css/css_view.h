#pragma once
// The CSS formatter's view: the beautifier's Format / Minify page (format_or_minify_page.h) over
// the CSS engine.

#include "tools/format/beautifier/format_or_minify_page.h"
#include "tools/format/css/css_engine.h"

namespace qb::views {

class CssView : public qb::beautify::FormatOrMinifyPage {
  Q_OBJECT
 public:
  explicit CssView(QWidget* parent = nullptr);
};

}  // namespace qb::views
