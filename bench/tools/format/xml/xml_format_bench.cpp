// XML formatter against xmllint on the same generated 20 MB element-dense document (elements with
// attributes, short texts, comments and CDATA, nested twelve deep), in the same run:
//   BM_Format / BM_Minify     the engine in memory
//   BM_Cli/format|minify      the whole quillbench-cli process; counter peak_MB is its peak memory
//   BM_Xmllint                `xmllint --format FILE` as a process, with its peak memory
// The targets: format and minify at most 0.8 times xmllint's time, peak memory below xmllint's.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tools/format/xml/xml_engine.h"

extern char** environ;

namespace {

const std::string& document() {
  static const std::string doc = [] {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog xmlns:m=\"urn:example:meta\">\n";
    std::uint64_t x = 88172645463325252ULL;
    auto next = [&] {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      return x;
    };
    for (int i = 0; s.size() < 20u * 1000 * 1000; ++i) {
      s += "  <section id=\"s" + std::to_string(i) + "\" kind=\"" + (next() % 2 ? "a" : "b") + "\">\n";
      std::string close;
      for (int d = 0; d < 10; ++d) {  // with catalog and section, twelve levels
        s += std::string(2 * (d + 2), ' ') + "<node level=\"" + std::to_string(d) + "\" m:ref=\"r" +
             std::to_string(next() % 10000) + "\">\n";
        close = std::string(2 * (d + 2), ' ') + "</node>\n" + close;
        if (d % 3 == 0) s += "<!-- note " + std::to_string(next() % 100) + " -->";
        s += "<title lang=\"en\">Item &amp; part " + std::to_string(next() % 100000) + "</title>";
        if (d % 4 == 1) s += "<code><![CDATA[if (a < b) { x(); }]]></code>";
        s += "<price cur=\"EUR\">" + std::to_string(next() % 1000) + ".50</price><flag/>\n";
      }
      s += close + "  </section>\n";
    }
    s += "</catalog>\n";
    return s;
  }();
  return doc;
}

const std::string& documentFile() {
  static const std::string path = [] {
    std::string p = "/tmp/qb-xml-bench-" + std::to_string(getpid()) + ".xml";
    std::ofstream(p, std::ios::binary) << document();
    return p;
  }();
  return path;
}

void inMemory(benchmark::State& state, qb::xml::Mode mode) {
  const std::string& doc = document();
  for (auto _ : state) {
    auto r = qb::xml::formatXml(doc, {mode});
    if (!r) state.SkipWithError(r.failure().message.c_str());
    benchmark::DoNotOptimize(r);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.size()));
}

void BM_Format(benchmark::State& state) { inMemory(state, qb::xml::Mode::Format); }
void BM_Minify(benchmark::State& state) { inMemory(state, qb::xml::Mode::Minify); }
BENCHMARK(BM_Format)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minify)->Unit(benchmark::kMillisecond);

// Runs argv with standard input from `in` (or none) and output to /dev/null; wall seconds and the
// child's peak resident memory in MB.
bool spawn(const std::vector<std::string>& argv, const char* in, double& seconds, double& peakMb) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (in) posix_spawn_file_actions_addopen(&fa, 0, in, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  peakMb = double(usage.ru_maxrss) / 1024.0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void process(benchmark::State& state, const std::vector<std::string>& argv, bool stdinFile) {
  const std::string& file = documentFile();
  double peak = 0;
  for (auto _ : state) {
    double seconds = 0;
    if (!spawn(argv, stdinFile ? file.c_str() : nullptr, seconds, peak)) {
      state.SkipWithError("the process failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(document().size()));
  state.counters["peak_MB"] = peak;
  state.counters["input_MB"] = double(document().size()) / (1024.0 * 1024.0);
}

void BM_Xmllint(benchmark::State& state) { process(state, {"xmllint", "--format", documentFile()}, false); }
BENCHMARK(BM_Xmllint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

#ifdef QB_CLI_PATH
void BM_CliFormat(benchmark::State& state) { process(state, {QB_CLI_PATH, "xml-format", "--mode=format"}, true); }
void BM_CliMinify(benchmark::State& state) { process(state, {QB_CLI_PATH, "xml-format", "--mode=minify"}, true); }
BENCHMARK(BM_CliFormat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CliMinify)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
#endif

}  // namespace
