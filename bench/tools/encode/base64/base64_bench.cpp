// Base64 of 100 MB of UTF-8 text: our codec (encode; decode including the strict UTF-8 check) against
// the system's `base64` tool on the same bytes, measured in the same run. The tool runs as a process
// reading a file from the page cache and writing to /dev/null, so what it costs beyond the codec is a
// process start (about a millisecond) and the copies of its buffered I/O.
#include "tools/encode/base64/base64_engine.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

extern char** environ;

namespace {

constexpr std::size_t kSize = 100u * 1000u * 1000u;

// Mixed text: ASCII words and CJK characters, as pasted text tends to be.
const std::string& text() {
  static const std::string data = [] {
    std::string s;
    s.reserve(kSize + 8);
    std::mt19937 rng(1);
    while (s.size() < kSize) {
      if (rng() % 4 == 0)
        s += "\xE4\xBD\xA0\xE5\xA5\xBD";
      else
        s.push_back(static_cast<char>('a' + rng() % 26));
      if (rng() % 7 == 0) s.push_back(' ');
    }
    return s;
  }();
  return data;
}

const std::string& encoded() {
  static const std::string data = qb::base64::encodeText(text(), false);
  return data;
}

std::string writeFile(const char* name, const std::string& content) {
  const char* dir = std::getenv("TMPDIR");
  const std::string path = std::string(dir ? dir : "/tmp") + "/" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// Runs `base64 [args] < path > /dev/null`; false when the tool is missing or fails.
bool runTool(const std::string& path, bool decode) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char prog[] = "base64", dflag[] = "-d";
  char* argv[] = {prog, decode ? dflag : nullptr, nullptr};
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, "base64", &actions, nullptr, argv, environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status == 0;
}

void BM_OursEncode(benchmark::State& state) {
  const std::string& t = text();
  for (auto _ : state) benchmark::DoNotOptimize(qb::base64::encodeText(t, false));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * t.size()));
}

void BM_OursDecode(benchmark::State& state) {
  const std::string& e = encoded();
  for (auto _ : state) benchmark::DoNotOptimize(qb::base64::decodeText(e));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
}

void BM_CoreutilsEncode(benchmark::State& state) {
  const std::string path = writeFile("qb-base64-bench.txt", text());
  for (auto _ : state)
    if (!runTool(path, false)) state.SkipWithError("base64 tool not available");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
  std::remove(path.c_str());
}

void BM_CoreutilsDecode(benchmark::State& state) {
  const std::string path = writeFile("qb-base64-bench.b64", encoded());
  for (auto _ : state)
    if (!runTool(path, true)) state.SkipWithError("base64 tool not available");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text().size()));
  std::remove(path.c_str());
}

}  // namespace

BENCHMARK(BM_OursEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoreutilsEncode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OursDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoreutilsDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
