// Minifier throughput on real libraries as installed by scripts/setup.sh (target: at least 10 MB/s
// on a large one). Counters: input and output bytes and their ratio, so a change that trades size for
// speed shows up here too. The minifier works on a thread of its own (for its large stack), so the
// figures are wall-clock time. LodashParsePrintOnly times the pipeline without compression or renaming.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/format/js/minify/js_minify.h"

namespace {

std::string readLibrary(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void minifyFile(benchmark::State& state, const char* path, bool compress, bool mangle) {
  const std::string src = readLibrary(path);
  if (src.empty()) {
    state.SkipWithError("library missing: run scripts/setup.sh");
    return;
  }
  qb::jsmin::MinifyOptions options;
  options.compress = compress;
  options.mangle = mangle;
  std::size_t outSize = 0;
  for (auto _ : state) {
    auto r = qb::jsmin::minify(src, options);
    if (!r.ok()) {
      state.SkipWithError(r.failure().message.c_str());
      return;
    }
    outSize = r.value().size();
    benchmark::DoNotOptimize(outSize);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * src.size()));
  state.counters["in_bytes"] = static_cast<double>(src.size());
  state.counters["out_bytes"] = static_cast<double>(outSize);
  state.counters["ratio"] = static_cast<double>(outSize) / static_cast<double>(src.size());
}

void Lodash(benchmark::State& s) { minifyFile(s, "/usr/share/javascript/lodash/lodash.js", true, true); }
void JQuery(benchmark::State& s) { minifyFile(s, "/usr/share/javascript/jquery/jquery.js", true, true); }
void Underscore(benchmark::State& s) { minifyFile(s, "/usr/share/javascript/underscore/underscore.js", true, true); }
void LodashParsePrintOnly(benchmark::State& s) { minifyFile(s, "/usr/share/javascript/lodash/lodash.js", false, false); }

}  // namespace

BENCHMARK(Lodash)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(JQuery)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Underscore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LodashParsePrintOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
