// Filling the diff panel with the rows of two 50,000-line texts (50,000 rows, 1% changed): the part
// of a large diff that runs on the interface thread. FirstTurn is what one turn of the event loop
// holds the window for (10,000 rows); Whole is the fill to the last row.
#include "tools/text/diff/diff_panel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_DiffPanel50kRows(benchmark::State& state) {
  int argc = 1;
  char arg0[] = "bench";
  char* argv[] = {arg0, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  std::vector<qb::diff::Row> rows;
  for (int i = 0; i < 50000; ++i)
    rows.push_back({i % 100 == 0 ? qb::diff::Kind::Add : qb::diff::Kind::Ctx,
                    "    value_" + std::to_string(i) + " = compute(" + std::to_string(i % 1000) + ");"});
  qb::views::DiffPanel panel;
  panel.resize(900, 480);
  const bool whole = state.range(0) != 0;
  for (auto _ : state) {
    panel.setRows(rows);
    while (whole && panel.filling()) QCoreApplication::processEvents();
    benchmark::DoNotOptimize(panel.rowCount());
  }
}
BENCHMARK(BM_DiffPanel50kRows)->ArgName("whole")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
