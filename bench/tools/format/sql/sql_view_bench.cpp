// The SQL view on the offscreen platform:
//   BM_KeystrokeIn2000Lines   one character typed into (or deleted from) a 2,000-line script, until
//                             the new output is on the page and the window has repainted (target:
//                             at most 30 ms)
//   BM_PasteTenMegabytes      a 10 MB script pasted into the input pane: time until its result is on
//                             the page, and the longest time the interface thread did not turn its
//                             event loop meanwhile (a 1 ms heartbeat measures the gaps)

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include <algorithm>

#include "tools/format/sql/sql_view.h"
#include "tools/support/view_bench.h"

namespace {

// A script of `lines` lines as people write them: a statement over several lines.
QString script(int lines) {
  QString s;
  for (int i = 0; s.count('\n') < lines; ++i)
    s += QStringLiteral("select o.id, o.total, c.name\nfrom orders o\n  join customers c on c.id = o.customer_id\n"
                        "where o.total > %1 and c.active = 1\norder by o.total desc\nlimit 10;\n")
             .arg(i);
  return s;
}

void BM_KeystrokeIn2000Lines(benchmark::State& state) {
  qb::benchkit::app();
  qb::views::SqlView view;
  const QString text = script(2000);
  state.counters["input_chars"] = double(text.size());
  const auto busy = [&] { return view.busy(); };
  qb::benchkit::showAndFill(view, view.controls().transform, text, busy);
  qb::benchkit::keystrokes(state, view.controls().transform, busy);
}
BENCHMARK(BM_KeystrokeIn2000Lines)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_PasteTenMegabytes(benchmark::State& state) {
  qb::benchkit::app();
  QString text;
  while (text.size() < 10 * 1000 * 1000) text += script(2000);
  QGuiApplication::clipboard()->setText(text);
  state.counters["input_chars"] = double(text.size());
  double longestGap = 0;
  double pasteStall = 0;
  for (auto _ : state) {
    qb::views::SqlView view;
    const qb::benchkit::PasteTimes times = qb::benchkit::pasteAndTime(
        view, view.controls().transform, [&] { return view.busy(); },
        [](QPlainTextEdit* edit) {
          edit->selectAll();
          edit->paste();  // as Ctrl+V does
        },
        20000);
    state.SetIterationTime(times.result / 1000.0);
    pasteStall = std::max(pasteStall, times.pasteCallStall);
    longestGap = std::max(longestGap, times.longestStall);
  }
  state.counters["longest_stall_ms"] = longestGap;
  state.counters["paste_call_ms"] = pasteStall;  // the paste call itself
}
BENCHMARK(BM_PasteTenMegabytes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace
