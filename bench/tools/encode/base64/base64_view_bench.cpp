// The Base64View's keystroke latency on the offscreen platform: one character typed into (or deleted from) a
// 1 MB input, until the new output is on the page and the window has repainted. Above the compute
// helper's threshold the work runs off the interface thread, so this is the time to the result.
#include <benchmark/benchmark.h>

#include "shell/widgets/live_compute.h"
#include "tools/encode/base64/base64_view.h"
#include "tools/support/view_bench.h"

namespace {

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::Base64View view;
  view.direction()->setValue(qb::base64::Direction::Encode);
  QString doc;
  while (doc.size() < (1 << 20)) doc += QStringLiteral("Quillbench \u4f60\u597d line\n");
  qb::benchkit::keystrokesInContentArea(state, view, doc, QStringLiteral("a"));
}

// Decoding: the input is one line of 1 MB of Base64 (the input pane keeps it as display pieces), the
// output about 750 KB of text lines. The character typed is a Base64 digit, so every keystroke
// decodes (half the time to a changed text, half the time to a failure and back).
void BM_DecodeKeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::Base64View view;
  view.direction()->setValue(qb::base64::Direction::Decode);
  QString text;
  while (text.size() < 3 * (1 << 18)) text += QStringLiteral("Quillbench line of text 12345\n");
  const QString doc = QString::fromLatin1(text.toUtf8().toBase64());
  qb::benchkit::keystrokesInContentArea(state, view, doc, QStringLiteral("A"));
}

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeKeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
