// URL coding throughput on 20 MB inputs (the target is 300 MB/s of input): encoding mixed text in
// both modes, and decoding its encoded form and text with few escapes.
#include "tools/encode/url/url_codec.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

using qb::urlcodec::Mode;

// Built on the first call and shared by the benchmarks below; the fixed seed keeps the bytes the
// same from run to run, so rates stay comparable.
const std::string& text() {
  static const std::string data = [] {
    std::string s;
    std::mt19937 rng(3);
    while (s.size() < 20'000'000) {
      // Of 16 equally likely draws, one adds a three-byte character (nine bytes once
      // percent-encoded, %E5%BC%80), one a space, one a slash and 13 a lowercase letter.
      const unsigned r = rng() % 16;
      if (r == 0) s += "\xE5\xBC\x80";
      else if (r == 1) s += ' ';
      else if (r == 2) s += '/';
      else s.push_back(static_cast<char>('a' + rng() % 26));
    }
    return s;
  }();
  return data;
}

void BM_Encode(benchmark::State& state) {
  // The benchmark argument picks the mode: 0 is Component, 1 is Uri.
  const Mode mode = state.range(0) ? Mode::Uri : Mode::Component;
  for (auto _ : state) benchmark::DoNotOptimize(qb::urlcodec::encode(text(), mode));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void BM_DecodeEscaped(benchmark::State& state) {
  const Mode mode = state.range(0) ? Mode::Uri : Mode::Component;
  // Both arguments decode this same Component-encoded text, so only the decoding mode differs
  // between them.
  static const std::string encoded = *qb::urlcodec::encode(text(), Mode::Component);
  for (auto _ : state) benchmark::DoNotOptimize(qb::urlcodec::decode(encoded, mode));
  // Counts the encoded bytes read, not the shorter decoded text.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}

void BM_DecodePlain(benchmark::State& state) {
  // Static, so repeated calls while the iteration count is being chosen don't encode again.
  static const std::string plain = *qb::urlcodec::encode(text(), Mode::Uri);
  for (auto _ : state) benchmark::DoNotOptimize(qb::urlcodec::decode(plain, Mode::Uri));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}

}  // namespace

BENCHMARK(BM_Encode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEscaped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePlain)->Unit(benchmark::kMillisecond);
