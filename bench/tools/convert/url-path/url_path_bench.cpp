// Slug of a 1 MB text, ASCII and mixed (the mixed one goes through ICU's case mapping).
#include "tools/convert/url-path/slug.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string phrase(bool mixed) {
  std::string s;
  while (s.size() < 1'000'000) s += mixed ? "Caf\xC3\xA9 Cr\xC3\xA8me \xC3\x9F Report 2024! " : "My First Blog Post 2024! ";
  return s;
}

void BM_Slug(benchmark::State& state) {
  const std::string in = phrase(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(qb::urlpath::slug(in, {}));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

}  // namespace

BENCHMARK(BM_Slug)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
