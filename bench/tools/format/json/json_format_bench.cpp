// JSON formatter throughput on a 20 MB document of mixed content: parse and print with indent 2,
// minify, and key sorting; the same through a sink as the command line prints. Rates are per input
// byte.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/format/json/json_engine.h"

namespace {

// Records with every kind of value: integers, decimals, exponents, plain, escaped and non-ASCII
// strings, literals, nested objects and arrays; keys out of order so that sorting has work to do.
const std::string& document() {
  // Generated once, on first use, and shared by the benchmarks below.
  static const std::string doc = [] {
    std::string s = "[";
    // Fixed start value of a xorshift generator, so every run gets the same document. It must not
    // be zero, because shifts and XORs of zero stay zero.
    std::uint64_t x = 88172645463325252ULL;
    auto next = [&] {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      return x;
    };
    // The size is checked before each record, so the text ends slightly above 20,000,000 bytes,
    // with the last record complete.
    for (int i = 0; s.size() < 20u * 1000 * 1000; ++i) {
      if (i) s += ",";
      s += "{\"id\":" + std::to_string(i);
      s += ",\"title\":\"Record number " + std::to_string(next() % 100000) + " of the sample set\"";
      s += ",\"price\":" + std::to_string(next() % 100000) + "." + std::to_string(next() % 100);
      // std::to_string writes six decimals, so a draw of 1 gives 0.142857.
      s += ",\"ratio\":" + std::to_string(double(next() % 1000000) / 7.0);
      // Exponents run from -20 to 19. The cast to int comes before the subtraction, which would
      // otherwise wrap around in unsigned arithmetic.
      s += ",\"big\":" + std::to_string(next() % 1000) + "e" + std::to_string(int(next() % 40) - 20);
      s += ",\"active\":" + std::string(next() % 2 ? "true" : "false");
      s += ",\"note\":null";
      // The doubled backslashes leave JSON escapes in the text (\\, \t and \n), so the parser has
      // escapes to decode here.
      s += ",\"path\":\"C:\\\\data\\\\file\\t" + std::to_string(i) + "\\n\"";
      s += ",\"city\":\"Z\xc3\xbcrich \xe6\x9d\xb1\xe4\xba\xac \\u00e9\"";
      s += ",\"tags\":[\"alpha\",\"beta\",\"gamma\"]";
      s += ",\"Owner\":{\"name\":\"user" + std::to_string(next() % 1000) +
           "\",\"email\":\"someone@example.org\",\"age\":" + std::to_string(next() % 90) + "}";
      s += ",\"2\":[" + std::to_string(next() % 10) + "," + std::to_string(next() % 100) + ",-3.25,0]";
      // Closes three levels: the empty object, _meta and the record itself.
      s += ",\"_meta\":{\"z\":1,\"a\":{}}}";
    }
    s += "]";
    return s;
  }();
  return doc;
}

// The one-shot path: each iteration makes and destroys its own result, so allocating and freeing
// the output is timed too. runReused is the counterpart that keeps its objects.
void run(benchmark::State& state, const qb::json::Options& options) {
  const std::string& doc = document();
  for (auto _ : state) {
    auto result = qb::json::formatJson(doc, options);
    if (!result.valid) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.output.data());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(doc.size()));
  // The counter is scaled by the iteration count and divided by the time: 20 MB at 100 ms per
  // iteration shows as 200. It uses decimal megabytes.
  state.counters["MB/s"] = benchmark::Counter(double(doc.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FormatIndent2(benchmark::State& state) { run(state, {}); }

void BM_Minify(benchmark::State& state) {
  qb::json::Options o;
  o.mode = qb::json::Mode::Minify;
  run(state, o);
}

void BM_FormatSortKeys(benchmark::State& state) {
  qb::json::Options o;
  o.sortKeys = true;
  // BM_MinifySortKeys leaves this at its default, so those two benchmarks differ in collation
  // setting as well as in mode.
  o.collationLocale = "en_US";
  run(state, o);
}

void BM_MinifySortKeys(benchmark::State& state) {
  qb::json::Options o;
  o.mode = qb::json::Mode::Minify;
  o.sortKeys = true;
  run(state, o);
}

// The formatted text as input: mostly indentation and line feeds to skip.
void BM_MinifyFormattedInput(benchmark::State& state) {
  // Static, because the library may call this function several times while it looks for an
  // iteration count, and the formatting should happen only once.
  static const std::string formatted = qb::json::formatJson(document(), {}).output;
  qb::json::Options o;
  o.mode = qb::json::Mode::Minify;
  for (auto _ : state) {
    auto result = qb::json::formatJson(formatted, o);
    benchmark::DoNotOptimize(result.output.data());
  }
  // The rate is per byte of the formatted text, not of document(), so compare times rather than
  // MB/s with BM_Minify.
  state.counters["MB/s"] =
      benchmark::Counter(double(formatted.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_FormatIndent2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minify)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatSortKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinifySortKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinifyFormattedInput)->Unit(benchmark::kMillisecond);

namespace {

// As the view runs it: one formatter whose buffers (tree and output text) serve every keystroke.
void runReused(benchmark::State& state, const qb::json::Options& options) {
  const std::string& doc = document();
  // Formatter and result live outside the loop, so the first iteration pays for growing the
  // buffers and later ones can use them again.
  qb::json::Formatter formatter;
  qb::json::Result result;
  for (auto _ : state) {
    formatter.format(doc, options, result);
    if (!result.valid) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.output.data());
  }
  // Same formula and document as in run(), so the gap between a Reused benchmark and its plain
  // namesake shows what keeping the objects saves.
  state.counters["MB/s"] = benchmark::Counter(double(doc.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Reused_FormatIndent2(benchmark::State& state) { runReused(state, {}); }
void BM_Reused_Minify(benchmark::State& state) {
  qb::json::Options o;
  o.mode = qb::json::Mode::Minify;
  runReused(state, o);
}
void BM_Reused_FormatSortKeys(benchmark::State& state) {
  qb::json::Options o;
  o.sortKeys = true;
  // Same locale as in BM_FormatSortKeys, which keeps the pair comparable; change both together.
  o.collationLocale = "en_US";
  runReused(state, o);
}

}  // namespace

BENCHMARK(BM_Reused_FormatIndent2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reused_Minify)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reused_FormatSortKeys)->Unit(benchmark::kMillisecond);

namespace {

// As the command line runs it: prepare() checks (or parses) the whole text, then printTo() hands the
// printed text to a sink, here one that only counts it. The document's integer key "2" makes every
// record print in a different order than written, which takes the tree; renamed, the records print
// in input order and go without one. Counters: the two steps' times.
void runStreamed(benchmark::State& state, const qb::json::Options& options, bool integerKeys) {
  static const std::string renamed = [] {
    std::string s = document();
    for (std::size_t at = 0; (at = s.find("\"2\":", at)) != std::string::npos; at += 4) s[at + 1] = 'n';
    return s;
  }();
  const std::string& doc = integerKeys ? document() : renamed;
  qb::json::Formatter formatter;
  qb::json::Result result;
  double checkS = 0, printS = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!formatter.prepare(doc, options, result)) state.SkipWithError(result.error.c_str());
    const auto t1 = std::chrono::steady_clock::now();
    std::size_t printed = 0;
    formatter.printTo([&](std::string_view piece) { printed += piece.size(); });
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(printed);
    checkS += std::chrono::duration<double>(t1 - t0).count();
    printS += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = double(state.iterations());
  state.counters["prepare_ms"] = 1000 * checkS / n;
  state.counters["print_ms"] = 1000 * printS / n;
  state.counters["MB/s"] = benchmark::Counter(double(doc.size()) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Streamed_FormatIndent2(benchmark::State& state) { runStreamed(state, {}, false); }
void BM_Streamed_Minify(benchmark::State& state) {
  qb::json::Options o;
  o.mode = qb::json::Mode::Minify;
  runStreamed(state, o, false);
}
void BM_Streamed_FormatIndent2_IntegerKeys(benchmark::State& state) { runStreamed(state, {}, true); }

}  // namespace

BENCHMARK(BM_Streamed_FormatIndent2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Streamed_Minify)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Streamed_FormatIndent2_IntegerKeys)->Unit(benchmark::kMillisecond);
