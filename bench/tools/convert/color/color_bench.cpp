// Reading a colour: the usual short text, and a 1 MB paste (rejected without looking at all of it).
#include "tools/convert/color/color_engine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_Read(benchmark::State& state) {
  const std::string in = state.range(0) ? std::string(1'000'000, 'a') : std::string(" #18a058 ");
  for (auto _ : state) benchmark::DoNotOptimize(qb::color::read(in));
}

}  // namespace

BENCHMARK(BM_Read)->Arg(0)->Arg(1);
