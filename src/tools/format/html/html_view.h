#pragma once
// The HTML formatter's view: the beautifier's Format / Minify page (format_or_minify_page.h) over
// the HTML engine.

#include "tools/format/beautifier/format_or_minify_page.h"
#include "tools/format/html/html_engine.h"

namespace qb::views {

class HtmlView : public qb::beautify::FormatOrMinifyPage {
  Q_OBJECT
 public:
  explicit HtmlView(QWidget* parent = nullptr);
};

}  // namespace qb::views
