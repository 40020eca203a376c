// The eight naming styles of a 1 MB identifier soup, ASCII and mixed.
#include "tools/convert/variable-name/naming.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string soup(bool mixed) {
  std::string s;
  while (s.size() < 1'000'000) s += mixed ? "getJSONResponse \xC3\x84pfelBaum stra\xC3\x9F" "e_name-x " : "getJSONResponseCode user_profile-name ";
  return s;
}

void BM_Styles(benchmark::State& state) {
  const std::string in = soup(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(qb::varname::styles(in));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

}  // namespace

BENCHMARK(BM_Styles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
