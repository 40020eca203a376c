// The CSS view's keystroke latency on the offscreen platform: one character typed into (or deleted
// from) a 1 MB style sheet, until the new output is on the page and the window has repainted.

#include <benchmark/benchmark.h>

#include <QString>

#include "tools/format/css/css_view.h"
#include "tools/support/view_bench.h"

namespace {

QString sheet(qsizetype bytes) {
  QString s;
  for (int i = 0; s.size() < bytes; ++i)
    s += QStringLiteral(".btn-%1:hover,.btn-%1:focus{color:#fff;background:rgba(0,0,0,.%1);border:1px solid "
                        "var(--c-%1)}@media (min-width:576px){.col-%1{flex:0 0 auto;width:%1%}}")
             .arg(i % 100);
  return s;
}

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::CssView view;
  const auto busy = [&] { return view.busy(); };
  qb::benchkit::showAndFill(view, view.controls().transform, sheet(1 << 20), busy);
  qb::benchkit::keystrokes(state, view.controls().transform, busy);
}

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
