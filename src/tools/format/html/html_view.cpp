// The HTML formatter's view (see html_view.h): the tool, its mode table, engine and sample.

#include "tools/format/html/html_view.h"

namespace qb::views {

namespace {

const char kSample[] =
    "<!doctype html><html><head><title>Demo</title></head><body><h1>Hello</h1><p>World</p></body></html>";

}  // namespace

HtmlView::HtmlView(QWidget* parent)
    : FormatOrMinifyPage(qb::catalogue::ToolId::HtmlFormat, qb::htmlformat::kModes, qb::htmlformat::formatHtml, kSample, parent) {}

QWidget* makeHtmlFormatView(QWidget* parent) { return new HtmlView(parent); }

}  // namespace qb::views
