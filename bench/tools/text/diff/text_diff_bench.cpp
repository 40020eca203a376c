// The worst cases of the diff tool, with GNU diff on the same files in the same run:
//   - two 50,000-line texts with 1% of the lines changed (500 lines replaced at random places);
//   - two 5,000-line texts that share no line (the search runs to D = 10,000).
// Each reports the step record's size (record_MiB) and the frontier's, the memory the search holds
// beyond the two token lists.
#include "tools/text/diff/myers.h"
#include "tools/text/diff/text_diff.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unordered_map>
#include <unistd.h>

namespace {

struct Pair {
  std::string a, b;
};

const Pair& changedPercent() {
  static const Pair p = [] {
    std::mt19937 rng(11);
    Pair out;
    std::vector<std::string> lines;
    for (int i = 0; i < 50000; ++i)
      lines.push_back("    value_" + std::to_string(i) + " = compute(" + std::to_string(rng() % 1000) + ");\n");
    for (const auto& l : lines) out.a += l;
    for (int i = 0; i < 500; ++i) lines[rng() % lines.size()] = "    changed_" + std::to_string(i) + "();\n";
    for (const auto& l : lines) out.b += l;
    return out;
  }();
  return p;
}

const Pair& nothingShared() {
  static const Pair p = [] {
    Pair out;
    for (int i = 0; i < 5000; ++i) {
      out.a += "left line " + std::to_string(i) + "\n";
      out.b += "right line " + std::to_string(i) + "\n";
    }
    return out;
  }();
  return p;
}

// The record and frontier of the search on the pair's lines (numbered here as the engine does).
void reportMemory(benchmark::State& state, const Pair& pair) {
  std::unordered_map<std::string_view, std::uint32_t> ids;
  auto number = [&](const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::string_view t : qb::diff::tokenize(text, qb::diff::Mode::Line))
      out.push_back(ids.try_emplace(t, static_cast<std::uint32_t>(ids.size())).first->second);
    return out;
  };
  const auto a = number(pair.a), b = number(pair.b);
  const qb::diff::Search s = qb::diff::shortestEdit(a, b);
  state.counters["edits"] = static_cast<double>(s.editLength);
  state.counters["record_MiB"] = static_cast<double>(s.recordBytes) / (1 << 20);
  state.counters["frontier_MiB"] = static_cast<double>((a.size() + b.size() + 5) * 4) / (1 << 20);
}

void BM_Diff50kLines1Percent(benchmark::State& state) {
  const Pair& p = changedPercent();
  for (auto _ : state) benchmark::DoNotOptimize(qb::diff::diffTexts(p.a, p.b, qb::diff::Mode::Line));
  reportMemory(state, p);
}
BENCHMARK(BM_Diff50kLines1Percent)->Unit(benchmark::kMillisecond);

void BM_Diff5kLinesNothingShared(benchmark::State& state) {
  const Pair& p = nothingShared();
  for (auto _ : state) benchmark::DoNotOptimize(qb::diff::diffTexts(p.a, p.b, qb::diff::Mode::Line));
  reportMemory(state, p);
}
BENCHMARK(BM_Diff5kLinesNothingShared)->Unit(benchmark::kMillisecond);

void gnuDiff(benchmark::State& state, const Pair& p) {
  char pa[] = "/tmp/qb-diff-bench-a-XXXXXX", pb[] = "/tmp/qb-diff-bench-b-XXXXXX";
  const int fa = mkstemp(pa), fb = mkstemp(pb);
  if (fa < 0 || fb < 0) {
    state.SkipWithError("no temporary file");
    return;
  }
  close(fa);
  close(fb);
  std::ofstream(pa, std::ios::binary) << p.a;
  std::ofstream(pb, std::ios::binary) << p.b;
  const std::string command = std::string("diff ") + pa + " " + pb + " > /dev/null";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int rc = std::system(command.c_str());
    if (rc == -1) state.SkipWithError("diff failed");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::remove(pa);
  std::remove(pb);
}

void BM_GnuDiff50kLines1Percent(benchmark::State& state) { gnuDiff(state, changedPercent()); }
BENCHMARK(BM_GnuDiff50kLines1Percent)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GnuDiff5kLinesNothingShared(benchmark::State& state) { gnuDiff(state, nothingShared()); }
BENCHMARK(BM_GnuDiff5kLinesNothingShared)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
