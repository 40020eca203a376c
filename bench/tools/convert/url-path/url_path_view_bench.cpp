// The UrlPathView's keystroke latency on the offscreen platform: one character typed into (or
// deleted from) a 1 MB input, until the new slug is in the output pane and the path field and the
// window has repainted. Above the compute helper's threshold the work runs off the interface thread,
// so this is the time to the result.
#include <benchmark/benchmark.h>

#include "shell/widgets/live_compute.h"
#include "tools/convert/url-path/url_path_view.h"
#include "tools/support/view_bench.h"

namespace {

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::UrlPathView view;
  QString doc;
  while (doc.size() < (1 << 20)) doc += QStringLiteral("Hello World: Stra\u00dfe & Caf\u00e9 \u2014 Part 12\n");
  qb::benchkit::keystrokesInContentArea(state, view, doc, QStringLiteral("a"));
}

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
