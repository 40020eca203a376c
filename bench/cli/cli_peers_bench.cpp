// Whole processes against the programs a user would otherwise run, on the same input file in the same
// run: `quillbench-cli md5` against md5sum, `hash` against five `openssl dgst` in turn, `json-format`
// against `jq .`, and the process against the same tool called in memory (qb::cli::run), which is
// the cost of reading, checking and writing. Each iteration runs ours and the peer back to back, so
// both see the same machine state; the counters are per-iteration means and the ratio ours / peer.
// Peak memory is the child's maximum resident set (wait4), reported as a multiple of the input.
//
// The CLI measured is the one built beside this benchmark; QB_BENCH_CLI names another (for example
// a build of an older revision, for before-and-after figures in one run). The inputs are generated
// into a private temporary folder, removed at exit, or into QB_BENCH_DIR, kept there (to compare
// outputs of two builds).
#include "cli/core.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string cliPath() {
  const char* over = std::getenv("QB_BENCH_CLI");
  return over && *over ? over : QB_CLI_PATH;
}

const fs::path& workDir() {
  static const fs::path dir = [] {
    if (const char* kept = std::getenv("QB_BENCH_DIR"); kept && *kept) {
      fs::create_directories(kept);
      return fs::path(kept);
    }
    char pattern[] = "/tmp/qb-cli-bench.XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    std::atexit([] { std::error_code ec; fs::remove_all(workDir(), ec); });
    return fs::path(made);
  }();
  return dir;
}

fs::path writeInput(const std::string& name, const std::function<void(std::string&)>& fill) {
  const fs::path path = workDir() / name;
  if (!fs::exists(path)) {
    // Generated in a child process: a child started later inherits its parent's peak resident set
    // in wait4's figure, so the benchmark itself never holds a large input.
    const pid_t pid = fork();
    if (pid == 0) {
      std::string data;
      fill(data);
      std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return path;
}

// 100 MB of text: printable ASCII with a two- or three-byte character now and then, so the UTF-8
// check sees real text rather than only its ASCII fast path.
const fs::path& text100MB() {
  static const fs::path path = writeInput("text-100MB.txt", [](std::string& s) {
    s.reserve(100'000'000);
    std::mt19937_64 rng(42);
    while (s.size() < 100'000'000 - 8) {
      const std::uint64_t v = rng();
      if ((v & 0xFF) == 0) s += (v & 0x100) ? "\xC3\xA9" : "\xE4\xB8\xAD";
      else
        for (int j = 1; j < 8; ++j) s += static_cast<char>(0x20 + ((v >> (8 * j)) & 0x3F));
    }
  });
  return path;
}

// A mixed JSON document of about `bytes`: objects and arrays nested to depth 10, strings with escapes
// and non-ASCII text, integers, fractions and exponents, literals.
void mixedJson(std::string& s, std::size_t bytes) {
  std::mt19937 rng(7);
  const char* words[] = {"alpha", "b\\u00e9ta", "gr\xC3\xBC\xC3\x9F" "e", "\xE4\xB8\x96\xE7\x95\x8C", "line\\nbreak",
                         "quote\\\"d", "tab\\there", "\xF0\x9F\x98\x80 smile", "path\\/to", "plain text here"};
  std::function<void(int)> value = [&](int depth) {
    const unsigned pick = rng() % 10;
    if (depth < 10 && pick < 3) {
      s += '{';
      const unsigned n = 1 + rng() % 5;
      for (unsigned i = 0; i < n; ++i) {
        if (i) s += ',';
        s += "\"key_";
        s += words[rng() % 10];
        s += std::to_string(i);
        s += "\":";
        value(depth + 1);
      }
      s += '}';
    } else if (depth < 10 && pick < 5) {
      s += '[';
      const unsigned n = rng() % 6;
      for (unsigned i = 0; i < n; ++i) {
        if (i) s += ',';
        value(depth + 1);
      }
      s += ']';
    } else if (pick < 7) {
      s += '"';
      s += words[rng() % 10];
      s += '"';
    } else if (pick < 9) {
      switch (rng() % 3) {
        case 0: s += std::to_string(static_cast<int>(rng() % 2000000) - 1000000); break;
        case 1: s += std::to_string(rng() % 1000) + "." + std::to_string(rng() % 100000); break;
        default: s += std::to_string(rng() % 10) + ".5e" + std::to_string(static_cast<int>(rng() % 40) - 20); break;
      }
    } else {
      const char* literals[] = {"true", "false", "null"};
      s += literals[rng() % 3];
    }
  };
  s += '[';
  bool first = true;
  while (s.size() < bytes) {
    if (!first) s += ',';
    first = false;
    value(0);
  }
  s += ']';
}

const fs::path& mixed20MB() {
  static const fs::path path = writeInput("mixed-20MB.json", [](std::string& s) { mixedJson(s, 20'000'000); });
  return path;
}

const fs::path& mixed500MB() {
  static const fs::path path = writeInput("mixed-500MB.json", [](std::string& s) { mixedJson(s, 500'000'000); });
  return path;
}

const fs::path& integers20MB() {
  static const fs::path path = writeInput("integers-20MB.json", [](std::string& s) {
    std::mt19937 rng(3);
    s += '[';
    while (s.size() < 20'000'000) {
      if (s.size() > 1) s += ',';
      s += std::to_string(rng() % 10);
    }
    s += ']';
  });
  return path;
}

struct Run {
  double seconds = 0;
  double peakBytes = 0;
  int status = -1;
};

// Runs argv with standard input from `input` and standard output to `output`; the wall time and the
// child's peak resident set. fork, not posix_spawn: a vfork-style child reports its parent's peak
// as its own, a forked child at most the parent's resident set at the fork (small here).
Run spawn(const std::vector<std::string>& argv, const fs::path& input, const char* output = "/dev/null") {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  Run run;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(input.c_str(), O_RDONLY);
    const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("/dev/null", O_WRONLY);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (pid > 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

Run spawnAll(const std::vector<std::vector<std::string>>& commands, const fs::path& input) {
  Run total;
  total.status = 0;
  for (const auto& argv : commands) {
    const Run r = spawn(argv, input);
    total.seconds += r.seconds;
    total.peakBytes = std::max(total.peakBytes, r.peakBytes);
    if (r.status != 0) total.status = r.status;
  }
  return total;
}

// ours and the peer, back to back in each iteration.
void compare(benchmark::State& state, const fs::path& input, const std::vector<std::string>& ours,
             const std::vector<std::vector<std::string>>& peer) {
  double oursS = 0, peerS = 0, oursPeak = 0, peerPeak = 0;
  for (auto _ : state) {
    const Run a = spawn(ours, input);
    const Run b = spawnAll(peer, input);
    if (a.status != 0 || b.status != 0) {
      state.SkipWithError("a process failed");
      return;
    }
    oursS += a.seconds;
    peerS += b.seconds;
    oursPeak = std::max(oursPeak, a.peakBytes);
    peerPeak = std::max(peerPeak, b.peakBytes);
  }
  const double n = static_cast<double>(state.iterations());
  const double size = static_cast<double>(fs::file_size(input));
  state.counters["ours_s"] = oursS / n;
  state.counters["peer_s"] = peerS / n;
  state.counters["ratio"] = oursS / peerS;
  state.counters["ours_peak_x_input"] = oursPeak / size;
  state.counters["peer_peak_x_input"] = peerPeak / size;
}

// Target: at most 1.1.
void BM_Md5VsMd5sum(benchmark::State& state) {
  compare(state, text100MB(), {cliPath(), "md5"}, {{"md5sum"}});
}

// Target: at most 0.5 on 4 or more cores (1.0 on two).
void BM_HashVsOpensslFiveInTurn(benchmark::State& state) {
  std::vector<std::vector<std::string>> five;
  for (const char* md : {"-md5", "-sha1", "-sha256", "-sha384", "-sha512"}) five.push_back({"openssl", "dgst", md});
  compare(state, text100MB(), {cliPath(), "hash"}, five);
  state.counters["cores"] = std::thread::hardware_concurrency();
}

// Target: at most 0.1; peak memory at most 3 times the input.
void BM_JsonFormatMixedVsJq(benchmark::State& state) {
  compare(state, mixed20MB(), {cliPath(), "json-format"}, {{"jq", "."}});
}

// Target: peak memory at most 10 times the input.
void BM_JsonFormatIntegersVsJq(benchmark::State& state) {
  compare(state, integers20MB(), {cliPath(), "json-format"}, {{"jq", "."}});
}

// A 500 MB mixed document formats (status 0), with its time and peak.
void BM_JsonFormatMixed500MB(benchmark::State& state) {
  double seconds = 0, peak = 0;
  for (auto _ : state) {
    const Run r = spawn({cliPath(), "json-format"}, mixed500MB());
    if (r.status != 0) {
      state.SkipWithError("json-format failed on 500 MB");
      return;
    }
    seconds += r.seconds;
    peak = std::max(peak, r.peakBytes);
  }
  state.counters["ours_s"] = seconds / static_cast<double>(state.iterations());
  state.counters["ours_peak_x_input"] = peak / static_cast<double>(fs::file_size(mixed500MB()));
}

// The process against the same call in memory: reading, checking and writing, per tool. The second
// argument picks the input: 0 the 100 MB text, 1 the 20 MB mixed JSON. Target: at most 1.15.
void BM_ProcessVsInMemory(benchmark::State& state, std::vector<std::string> args, int which) {
  const fs::path& input = which == 0 ? text100MB() : mixed20MB();
  std::ifstream in(input, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::vector<qb::cli::Tool> tools = qb::cli::registeredTools();
  std::vector<std::string> argv = {cliPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  double processS = 0, memoryS = 0;
  for (auto _ : state) {
    const Run r = spawn(argv, input);
    // In memory: the input is a view of the bytes already read (no copy), a streamed output goes
    // to a sink that only counts it. What remains is the tool's own work and the UTF-8 check.
    const auto t0 = std::chrono::steady_clock::now();
    const qb::cli::Outcome o = qb::cli::runOn(args, tools, [&]() -> std::string_view { return text; }, nullptr);
    std::size_t streamed = 0;
    if (o.stream) o.stream([&](std::string_view piece) { streamed += piece.size(); });
    memoryS += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(o.out.data());
    benchmark::DoNotOptimize(streamed);
    if (r.status != o.status) {
      state.SkipWithError("the process and the call in memory disagree");
      return;
    }
    processS += r.seconds;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["process_s"] = processS / n;
  state.counters["in_memory_s"] = memoryS / n;
  state.counters["ratio"] = processS / memoryS;
}

}  // namespace

BENCHMARK(BM_Md5VsMd5sum)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_HashVsOpensslFiveInTurn)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JsonFormatMixedVsJq)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JsonFormatIntegersVsJq)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_JsonFormatMixed500MB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProcessVsInMemory, md5, {"md5"}, 0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ProcessVsInMemory, hash, {"hash"}, 0)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ProcessVsInMemory, text_stats, {"text-stats"}, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ProcessVsInMemory, base64, {"base64"}, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ProcessVsInMemory, html_escape, {"html-escape"}, 0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_ProcessVsInMemory, json_format, {"json-format"}, 1)->Unit(benchmark::kMillisecond)->Iterations(3);
