// The five digests of a 100 MB text: our single chunked pass against libcrypto's own one-shot digest
// run five times over the whole buffer, measured in the same run. The Ratio benchmark alternates the
// two inside each iteration (so both see the same machine state) and reports ours / libcrypto.
#include "tools/encode/hash/digest.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <random>
#include <string>

namespace {

// Built on the first call and then shared, so the benchmarks hash identical bytes and each takes
// the reference before its timed loop.
const std::string& text100MB() {
  static const std::string data = [] {
    std::string s(100u * 1000u * 1000u, '\0');
    // The fixed seed gives the same text on every run.
    std::mt19937_64 rng(42);
    // Fills eight characters per random number; 100,000,000 is divisible by 8, so no zero bytes
    // remain at the end.
    for (std::size_t i = 0; i + 8 <= s.size(); i += 8) {
      const std::uint64_t v = rng();
      // Keeps six bits of each random byte and adds 0x20, which gives printable ASCII from 0x20 to
      // 0x5F: 0x41 becomes 0x01 and then 0x21, an exclamation mark.
      for (std::size_t j = 0; j < 8; ++j) s[i + j] = static_cast<char>(0x20 + ((v >> (8 * j)) & 0x3F));
    }
    return s;
  }();
  return data;
}

// Each algorithm walks the whole buffer again, so the text is read from memory five times.
void libcryptoFive(const std::string& data) {
  const EVP_MD* mds[] = {EVP_md5(), EVP_sha1(), EVP_sha256(), EVP_sha384(), EVP_sha512()};
  for (const EVP_MD* md : mds) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), out, &len, md, nullptr);
    benchmark::DoNotOptimize(out);
  }
}

void BM_FiveDigestsOnePass(benchmark::State& state) {
  const std::string& data = text100MB();
  for (auto _ : state) benchmark::DoNotOptimize(qb::digest::hashAll(data, false));
  // Counts the input once although five digests come out. The libcrypto benchmark counts the same
  // way, so the two rates compare directly.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void BM_LibcryptoFiveOneShot(benchmark::State& state) {
  const std::string& data = text100MB();
  for (auto _ : state) libcryptoFive(data);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}

void BM_FiveDigestsRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string& data = text100MB();
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(qb::digest::hashAll(data, false));
    // One time stamp ends our measurement and starts the other, so no time between them is lost.
    auto t1 = Clock::now();
    libcryptoFive(data);
    auto t2 = Clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_s"] = ours / n;
  state.counters["libcrypto_s"] = theirs / n;
  // A ratio of the summed times, not a mean of ratios: 1.0 s and 1.2 s against 1.0 s twice gives
  // 2.2 / 2.0 = 1.1.
  state.counters["ratio"] = ours / theirs;  // target: at most 1.1
}

// With 11 bytes of input, the fixed cost of a call outweighs the hashing of data.
void BM_SmallText(benchmark::State& state) {
  const std::string text = "hello world";
  for (auto _ : state) benchmark::DoNotOptimize(qb::digest::hashAll(text, false));
}

void BM_Md5Forms1MB(benchmark::State& state) {
  const std::string text(1u << 20, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(qb::digest::md5Forms(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_FiveDigestsOnePass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibcryptoFiveOneShot)->Unit(benchmark::kMillisecond)->Iterations(3);
// The time reported for this one covers both implementations together; the counters hold the
// separate figures.
BENCHMARK(BM_FiveDigestsRatio)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SmallText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Md5Forms1MB)->Unit(benchmark::kMillisecond);
