// The largest batches the view makes synchronously: 1000 whole numbers, 1000 unique whole numbers
// that use up the whole range 1 to 1000, 1000 unique ones from a range of 2^32, and 1000 decimals
// with ten places (target for each: under 20 ms).
#include <benchmark/benchmark.h>

#include "tools/generate/number/random_number.h"

namespace {

void BM_Batch(benchmark::State& state, qb::random_number::Options options) {
  for (auto _ : state) {
    auto batch = qb::random_number::generate(options);
    benchmark::DoNotOptimize(qb::random_number::batchText(batch.numbers));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Batch, whole, qb::random_number::Options{1, 1000, 1000, 0, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Batch, unique_full_range, qb::random_number::Options{1, 1000, 1000, 0, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Batch, unique_wide_range, qb::random_number::Options{0, 4294967295.0, 1000, 0, true})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Batch, decimals_10, qb::random_number::Options{-1e6, 1e6, 1000, 10, false})
    ->Unit(benchmark::kMicrosecond);
