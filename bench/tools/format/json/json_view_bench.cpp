// The JSON view's keystroke latency on the offscreen platform: one character typed into (or
// deleted from) a 1 MB document, until the new output and error line are on the page and the
// window has repainted.

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <algorithm>

#include "tools/format/json/json_view.h"
#include "tools/support/view_bench.h"

namespace {

QString document(qsizetype bytes) {
  QString s = QStringLiteral("[");
  for (int i = 0; s.size() < bytes; ++i)
    s += QStringLiteral("{\"id\":%1,\"name\":\"item %1\",\"tags\":[\"a\",\"b\"],\"price\":%1.25,\"ok\":true},").arg(i);
  s += QStringLiteral("0]");
  return s;
}

// state.range(0): 1 for a pretty-printed document (many short lines), 0 for one long line.
void BM_KeystrokeOnOneMegabyte(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::JsonView view;
  QString doc = document(1 << 20);
  if (state.range(0)) {
    // About 1 MB once indented.
    const std::string pretty = qb::json::formatJson(document(560 * 1024).toStdString(), {}).output;
    doc = QString::fromStdString(pretty);
  }
  state.counters["input_bytes"] = double(doc.size());
  const auto busy = [&] { return view.busy(); };
  qb::benchkit::showAndFill(view, view.transform(), doc, busy);
  qb::benchkit::keystrokes(state, view.transform(), busy);
}

// A 10 MB paste: time until its result is on the page, and the longest time the interface thread
// did not turn its event loop meanwhile (a 1 ms heartbeat timer measures the gaps, until the input
// pane holds the whole text). The paste into the input pane itself is part of both.
// state.range(0): 1 for a pretty-printed document, 0 for one long line.
// state.range(1): 1 pastes from the clipboard as Ctrl+V does (QPlainTextEdit::paste()), 0 sets the
// text with QPlainTextEdit::setPlainText() as a program would.
void BM_PasteTenMegabytes(benchmark::State& state) {
  qb::benchkit::app();
  QString doc = document(10 << 20);
  if (state.range(0)) doc = QString::fromStdString(qb::json::formatJson(document(5600 * 1024).toStdString(), {}).output);
  const bool viaClipboard = state.range(1) != 0;
  if (viaClipboard) QGuiApplication::clipboard()->setText(doc);
  state.counters["input_bytes"] = double(doc.size());
  double longestGap = 0;
  double filled = 0;
  for (auto _ : state) {
    qb::views::JsonView view;
    const qb::benchkit::PasteTimes times = qb::benchkit::pasteAndTime(
        view, view.transform(), [&] { return view.busy(); }, [&](QPlainTextEdit* edit) {
          if (viaClipboard) {
            edit->selectAll();
            edit->paste();
          } else {
            edit->setPlainText(doc);  // one paste: a single edit of the pane
          }
        });
    state.SetIterationTime(times.result / 1000.0);
    filled = std::max(filled, times.filled);
    longestGap = std::max(longestGap, times.longestStall);
  }
  state.counters["longest_stall_ms"] = longestGap;
  state.counters["input_filled_ms"] = filled;
}

}  // namespace

BENCHMARK(BM_PasteTenMegabytes)->ArgsProduct({{1, 0}, {1, 0}})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_KeystrokeOnOneMegabyte)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
