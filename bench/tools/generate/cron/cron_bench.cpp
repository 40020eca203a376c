// What the builder does on every keystroke: parse, describe and find five runs, for a typical
// expression (target: under 50 µs), for the leap-day expression whose runs lie years apart, and for
// the worst case the search allows, a schedule that never fires and so spends the whole bound of
// 9999 steps (target: under 5 ms). The zone is a real one with daylight-saving changes.
#include <benchmark/benchmark.h>

#include "common/zone/zone.h"
#include "tools/generate/cron/builder.h"
#include "tools/generate/cron/schedule.h"

namespace {

const qb::zone::Zone& berlin() {
  static const qb::zone::Zone zone = qb::zone::Zone::named("Europe/Berlin").value_or(qb::zone::Zone::utc());
  return zone;
}

constexpr std::int64_t kNow = 1735992000000;  // 2025-01-04 12:00 UTC

void BM_Evaluate(benchmark::State& state, const char* expression, qb::cron::Language language) {
  for (auto _ : state) {
    auto e = qb::cron::evaluate(expression, language, berlin(), kNow);
    benchmark::DoNotOptimize(e);
  }
}

BENCHMARK_CAPTURE(BM_Evaluate, typical_en, "0 9 * * 1-5", qb::cron::Language::En)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, typical_ru, "0 9 * * 1-5", qb::cron::Language::Ru)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, steps_en, "*/15 9-17 * JAN-MAR MON,FRI", qb::cron::Language::En)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, leap_day_en, "0 0 29 2 *", qb::cron::Language::En)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Evaluate, never_fires_en, "0 0 31 4,6 *", qb::cron::Language::En)->Unit(benchmark::kMicrosecond);

// One next() that spends the whole bound.
void BM_NextAtTheBound(benchmark::State& state) {
  const auto schedule = qb::cron::parseSchedule("0 0 31 2,4 *").value();
  for (auto _ : state) {
    qb::cron::Cursor cursor(schedule, berlin(), kNow);
    benchmark::DoNotOptimize(cursor.next());
  }
}
BENCHMARK(BM_NextAtTheBound)->Unit(benchmark::kMicrosecond);

void BM_DescribeOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qb::cron::describe("0 9 * * 1-5", qb::cron::Language::En));
}
BENCHMARK(BM_DescribeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
