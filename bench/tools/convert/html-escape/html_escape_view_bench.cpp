// The HtmlEscapeView's keystroke latency on the offscreen platform: one character typed into (or deleted from) a
// 1 MB input, until the new output is on the page and the window has repainted. Above the compute
// helper's threshold the work runs off the interface thread, so this is the time to the result.
#include <benchmark/benchmark.h>

#include "shell/widgets/live_compute.h"
#include "tools/convert/html-escape/html_escape_view.h"
#include "tools/support/view_bench.h"

namespace {

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::HtmlEscapeView view;
  view.direction()->setValue(qb::htmlescape::Direction::Unescape);
  QString doc;
  while (doc.size() < (1 << 20)) doc += QStringLiteral("<p>Item &amp; more <b>bold</b></p>\n");
  qb::benchkit::keystrokesInContentArea(state, view, doc, QStringLiteral("a"));
}

// Escaping the same document: every '<', '>' and '&' becomes a reference, each keystroke changes
// the output's first line.
void BM_EscapeKeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::HtmlEscapeView view;
  view.direction()->setValue(qb::htmlescape::Direction::Escape);
  QString doc;
  while (doc.size() < (1 << 20)) doc += QStringLiteral("<p>Item &amp; more <b>bold</b></p>\n");
  qb::benchkit::keystrokesInContentArea(state, view, doc, QStringLiteral("a"));
}

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EscapeKeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
