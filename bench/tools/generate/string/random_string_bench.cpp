// The largest batch the view makes synchronously on every option change: 100 strings of 256
// characters from the kernel's generator (target: under 20 ms), with the default and a wide pool.
#include <benchmark/benchmark.h>

#include "tools/generate/string/random_string.h"

namespace {

void BM_LargestBatch(benchmark::State& state) {
  qb::random_string::Options options;
  options.length = 256;
  options.count = 100;
  options.symbols = state.range(0) != 0;
  if (state.range(0) != 0) options.extra = "äöüßéèçñ😀";
  for (auto _ : state) {
    auto batch = qb::random_string::generate(options);
    benchmark::DoNotOptimize(qb::random_string::batchText(batch.strings));
  }
  state.SetItemsProcessed(state.iterations() * 25600);
}

}  // namespace

BENCHMARK(BM_LargestBatch)->ArgName("wide_pool")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
