// Radix conversion of 10,000- and 100,000-digit numbers from each source base to all four outputs:
// milliseconds, so the window's cost is in displaying the result, not in computing it.
#include "tools/convert/binary/radix_engine.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using qb::radix::Base;

std::string digits(std::size_t n, Base base) {
  static const char* all = "0123456789abcdef";
  std::mt19937 rng(5);
  std::string s(n, '0');
  for (char& c : s) c = all[rng() % static_cast<unsigned>(base)];
  s[0] = '1';
  return s;
}

void BM_Convert(benchmark::State& state) {
  const auto base = static_cast<Base>(state.range(1));
  const std::string in = digits(static_cast<std::size_t>(state.range(0)), base);
  for (auto _ : state) benchmark::DoNotOptimize(qb::radix::convert(in, base));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

}  // namespace

BENCHMARK(BM_Convert)->ArgsProduct({{10'000, 100'000}, {2, 8, 10, 16}})->Unit(benchmark::kMillisecond);
