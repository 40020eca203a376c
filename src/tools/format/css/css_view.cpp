// The CSS formatter's view (see css_view.h): the tool, its mode table, engine and sample.

#include "tools/format/css/css_view.h"

namespace qb::views {

namespace {

const char kSample[] =
    ".card{display:flex;gap:12px}.card:hover{transform:translateY(-2px);box-shadow:0 4px 12px rgba(0,0,0,.15)}";

}  // namespace

CssView::CssView(QWidget* parent)
    : FormatOrMinifyPage(qb::catalogue::ToolId::CssFormat, qb::css::kModes, qb::css::formatCss, kSample, parent) {}

QWidget* makeCssFormatView(QWidget* parent) { return new CssView(parent); }

}  // namespace qb::views
