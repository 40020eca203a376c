// Conversions per second of the timestamp engine, and what building its ICU objects costs (the
// view builds one Converter and keeps it; this shows why).

#include <benchmark/benchmark.h>

#include "tools/convert/timestamp/timestamp_engine.h"

namespace ts = qb::timestamp;

namespace {

constexpr std::int64_t kNow = 1728451200123;

// One keystroke in card 2: the text read and its four forms.
void BM_TimestampToFourForms(benchmark::State& state) {
  const ts::Converter conv("Europe/Berlin");
  std::int64_t i = 0;
  for (auto _ : state) {
    const std::string text = std::to_string(1728451200 + (i++ % 100000));
    const ts::Parsed p = ts::parseTimestamp(text);
    benchmark::DoNotOptimize(conv.localText(p.ms));
    benchmark::DoNotOptimize(ts::utcText(p.ms));
    benchmark::DoNotOptimize(ts::isoText(p.ms));
    benchmark::DoNotOptimize(conv.relativeText(p.ms, kNow, "en-US"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TimestampToFourForms);

void BM_LocalText(benchmark::State& state) {
  const ts::Converter conv("Europe/Berlin");
  std::int64_t ms = kNow;
  for (auto _ : state) benchmark::DoNotOptimize(conv.localText(ms += 997));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LocalText);

void BM_UtcAndIso(benchmark::State& state) {
  std::int64_t ms = kNow;
  for (auto _ : state) {
    ms += 997;
    benchmark::DoNotOptimize(ts::utcText(ms));
    benchmark::DoNotOptimize(ts::isoText(ms));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UtcAndIso);

void BM_RelativeText(benchmark::State& state) {
  const ts::Converter conv("Europe/Berlin");
  std::int64_t delta = 0;
  for (auto _ : state) benchmark::DoNotOptimize(conv.relativeText(kNow + (delta += 7919) % 10'000'000'000, kNow, "de-DE"));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RelativeText);

// One keystroke in card 3.
void BM_DatetimeToInstant(benchmark::State& state) {
  const ts::Converter conv("Europe/Berlin");
  const char* texts[] = {"2024-10-09 13:20:00", "2024-02-30", "2024-03-31 02:30", "2024-99-99 99:99:99"};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(conv.parseDatetime(texts[i++ % 4]));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DatetimeToInstant);

// One change in card 4.
void BM_Arithmetic(benchmark::State& state) {
  const ts::Converter conv("Europe/Berlin");
  const ts::Duration d{1, 2, 3, 4, 5, 6};
  for (auto _ : state) benchmark::DoNotOptimize(conv.shift(kNow, d, ts::Direction::Sub));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Arithmetic);

// Building a Converter and its first relative-time formatter: the cost a view pays once.
void BM_ConstructConverterAndFormatter(benchmark::State& state) {
  for (auto _ : state) {
    const ts::Converter conv("Europe/Berlin");
    benchmark::DoNotOptimize(conv.relativeText(kNow, kNow, "en-US"));
  }
}
BENCHMARK(BM_ConstructConverterAndFormatter);

}  // namespace
