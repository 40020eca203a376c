// A batch of 100 UUIDs per version with the real clock and the kernel's random generator, as the view
// makes it on every option change (it must be instant: far below a frame).
#include "tools/generate/uuid/uuid_engine.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Batch100(benchmark::State& state) {
  const auto version = static_cast<qb::uuid::Version>(state.range(0));
  qb::uuid::Generator generator;
  const qb::uuid::Options options{version, 100.0, state.range(1) != 0, state.range(1) != 0};
  for (auto _ : state) {
    auto batch = qb::uuid::generate(generator, options);
    benchmark::DoNotOptimize(qb::uuid::batchText(batch.uuids));
  }
  state.SetItemsProcessed(state.iterations() * 100);
}

}  // namespace

BENCHMARK(BM_Batch100)
    ->ArgNames({"version", "upper_nohyphen"})
    ->Args({static_cast<int>(qb::uuid::Version::V4), 0})
    ->Args({static_cast<int>(qb::uuid::Version::V7), 0})
    ->Args({static_cast<int>(qb::uuid::Version::V1), 0})
    ->Args({static_cast<int>(qb::uuid::Version::V4), 1})
    ->Unit(benchmark::kMicrosecond);
