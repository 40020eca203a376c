// The UrlCodecView's keystroke latency on the offscreen platform: one character typed into (or deleted from) a
// 1 MB input, until the new output is on the page and the window has repainted. Above the compute
// helper's threshold the work runs off the interface thread, so this is the time to the result.
#include <benchmark/benchmark.h>

#include "shell/widgets/live_compute.h"
#include "tools/encode/url/url_codec_view.h"
#include "tools/support/view_bench.h"

namespace {

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::UrlCodecView view;
  QString doc;
  while (doc.size() < (1 << 20)) doc += QStringLiteral("a b&c=d/\u00e9 \u5f00\n");
  qb::benchkit::keystrokesInContentArea(state, view, doc, QStringLiteral("a"));
}

// Decoding: one line of 1 MB of percent-encoded text in, its text lines out.
void BM_DecodeKeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::UrlCodecView view;
  view.direction()->setValue(qb::urlcodec::Direction::Decode);
  QString doc;
  while (doc.size() < (1 << 20)) doc += QStringLiteral("a%20b%26c%3Dd%2F%C3%A9%20%E5%BC%80%0A");
  qb::benchkit::keystrokesInContentArea(state, view, doc, QStringLiteral("a"));
}

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeKeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
