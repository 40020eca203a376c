// The HTML view's keystroke latency on the offscreen platform: one character typed into (or deleted
// from) a 1 MB page, until the new output is on the page and the window has repainted.

#include <benchmark/benchmark.h>

#include <QString>

#include "tools/format/html/html_view.h"
#include "tools/support/view_bench.h"

namespace {

QString sheet(qsizetype bytes) {
  QString s = QStringLiteral("<!doctype html><html><head><title>t</title><style>a{color:red}</style></head><body>");
  for (int i = 0; s.size() < bytes; ++i)
    s += QStringLiteral("<div class=\"row r%1\"><ul><li><a href=\"/p/%1\">Item %1</a><li>Two</ul><p>Some <b>bold</b> "
                        "text and a <code>code</code> piece.</p><table><tr><td>%1<td>x</table></div>")
             .arg(i);
  return s + QStringLiteral("<script>var a=1;function f(){return a}</script></body></html>");
}

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::HtmlView view;
  const auto busy = [&] { return view.busy(); };
  qb::benchkit::showAndFill(view, view.controls().transform, sheet(1 << 20), busy);
  qb::benchkit::keystrokes(state, view.controls().transform, busy);
}

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
