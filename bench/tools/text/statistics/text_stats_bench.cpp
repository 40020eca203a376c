// The nine counts over a 64 MB text of English prose with some Chinese, and `wc -lwm` on the same
// bytes in the same run (a UTF-8 locale, so wc decodes characters too). Both report bytes per second.
#include "tools/text/statistics/text_stats.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Built on the first call and kept for the whole run, so both benchmarks read the same bytes and
// generation stays outside their timed loops. The fixed seed repeats the same sequence of draws in
// every run.
const std::string& text64MB() {
  static const std::string data = [] {
    const char* words[] = {"the", "quick", "brown", "fox", "don't", "state-of-the-art", "3.14", "naïve",
                           "你好", "世界", "jumps", "over", "lazy", "dog", "HTTP", "request"};
    std::mt19937 rng(7);
    std::string s;
    s.reserve(64u << 20);
    // The size is tested before a word and its separator go in, so the text can end up to 18 bytes
    // past 64 MiB (16 for the longest word plus 3, from one byte short).
    while (s.size() < (64u << 20)) {
      s += words[rng() % 16];
      const unsigned r = rng() % 40;
      // Of 40 draws, 0 ends a paragraph, 1 gives a three-byte full stop, 2 and 3 a comma, 4 a CRLF
      // and the other 35 a space.
      s += r == 0 ? ".\n\n" : r == 1 ? "。" : r < 4 ? ", " : r == 4 ? "\r\n" : " ";
    }
    return s;
  }();
  return data;
}

void BM_TextStats(benchmark::State& state) {
  const std::string& text = text64MB();
  for (auto _ : state) benchmark::DoNotOptimize(qb::textstats::count(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextStats)->Unit(benchmark::kMillisecond);

void BM_WcLwm(benchmark::State& state) {
  const std::string& text = text64MB();
  char path[] = "/tmp/qb-stats-bench-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  // Only the unique name is needed; the stream below reopens the file by path.
  close(fd);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before wc reads it.
  std::ofstream(path, std::ios::binary) << text;
  const std::string command = std::string("LC_ALL=C.UTF-8 wc -lwm < ") + path + " > /dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("wc failed");
    // Wall time, as the work happens in a child process; it includes starting the shell and wc.
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::remove(path);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_WcLwm)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
