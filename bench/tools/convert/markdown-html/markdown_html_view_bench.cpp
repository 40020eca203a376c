// The Markdown view on the offscreen platform, with a README-like document (tables, code, lists):
//   BM_KeystrokeOnOneMegabyte  one character typed into (or deleted from) 1 MB of Markdown, until
//                              the new HTML is in the output pane, the preview shows the new document
//                              and the window has repainted; stall_ms is the longest time the event
//                              loop did not turn meanwhile (target: both within 100 ms);
//   BM_KeystrokeWithoutPreview the same with the preview switched off: the preview's share;
//   BM_PasteTenMegabytes/0     10 MB of Markdown pasted at once (Ctrl+V): time until the result is on
//                              the page, and the longest stall until the input pane holds it all
//                              (target: no stall over 100 ms; the result within 1.2 times md4c's
//                              parse plus 0.3 s);
//   BM_PasteTenMegabytes/1     10 MB of HTML pasted in direction HTML -> Markdown (the result within
//                              1.2 times gumbo's parse plus 0.3 s; gumbo's parse of the same text is
//                              the gumbo_parse_ms counter).

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>

#include "readme_sample.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/switch.h"
#include "tools/convert/markdown-html/markdown_engine.h"
#include "tools/convert/markdown-html/markdown_html_view.h"
#include "tools/support/view_bench.h"

namespace {

QString readme(std::size_t bytes) { return QString::fromStdString(qb::markdown::bench::readme(bytes)); }

// The longest gap between the ticks of a 1 ms timer since the last reset.
class Heartbeat {
 public:
  Heartbeat() {
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      worst_ = std::max(worst_, gap_.restart());
    });
    gap_.start();
    timer_.start();
  }
  void reset() {
    worst_ = 0;
    gap_.restart();
  }
  qint64 worst() const { return std::max(worst_, gap_.elapsed()); }

 private:
  QTimer timer_;
  QElapsedTimer gap_;
  qint64 worst_ = 0;
};

void keystrokesWithStall(benchmark::State& state, qb::views::MarkdownHtmlView& view) {
  const auto busy = [&] { return view.busy(); };
  qb::benchkit::showAndFill(view, view.transform(), readme(1 << 20), busy);
  Heartbeat beat;
  qint64 stall = 0;
  qb::benchkit::keystrokesThen(state, view.transform(), [&] {
    beat.reset();
    qb::benchkit::settle(view.transform(), busy);
    stall = std::max(stall, beat.worst());
  });
  state.counters["stall_ms"] = double(stall);
  state.counters["preview_chars"] = double(view.preview()->document()->characterCount());
}

void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::MarkdownHtmlView view;
  keystrokesWithStall(state, view);
}

void BM_KeystrokeWithoutPreview(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::MarkdownHtmlView view;
  view.previewSwitch()->setChecked(false);
  keystrokesWithStall(state, view);
}

void BM_PasteTenMegabytes(benchmark::State& state) {
  qb::benchkit::app();
  const bool toMarkdown = state.range(0) != 0;
  const std::string markdown = qb::markdown::bench::readme(toMarkdown ? (5 << 20) : (10 << 20));
  const std::string text = toMarkdown ? qb::markdown::markdownToHtml(markdown).value() : markdown;
  if (toMarkdown) {
    QElapsedTimer clock;
    clock.start();
    GumboOutput* parsed = gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
    state.counters["gumbo_parse_ms"] = double(clock.nsecsElapsed()) / 1e6;
    gumbo_destroy_output(&kGumboDefaultOptions, parsed);
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
  double stall = 0, filled = 0;
  for (auto _ : state) {
    qb::views::MarkdownHtmlView view;
    if (toMarkdown) view.direction()->setValue(qb::markdown::Direction::ToMarkdown);
    const auto busy = [&] { return view.busy(); };
    const qb::benchkit::PasteTimes t = qb::benchkit::pasteAndTime(
        view, view.transform(), busy,
        [](QPlainTextEdit* edit) {
          edit->selectAll();
          edit->paste();  // as Ctrl+V does
        },
        60000);
    state.SetIterationTime(t.result / 1000.0);
    stall = std::max(stall, t.longestStall);
    filled = std::max(filled, t.filled);
  }
  state.counters["input_mb"] = double(text.size()) / (1 << 20);
  state.counters["stall_ms"] = stall;
  state.counters["input_filled_ms"] = filled;
}

}  // namespace

BENCHMARK(BM_KeystrokeOnOneMegabyte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeystrokeWithoutPreview)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PasteTenMegabytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
