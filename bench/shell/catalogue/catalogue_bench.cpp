// The tool search runs on every keystroke of the menu and dashboard search boxes, and every visible
// text is a lookup; the first lookup of a locale parses its catalogue, which start-up pays once.

#include <benchmark/benchmark.h>

#include "shell/catalogue/catalogue.h"
#include "shell/i18n/catalogue_data.h"
#include "shell/i18n/localizer.h"

namespace {

void searchQuery(benchmark::State& state, const char* query, const char* locale) {
  const QString q = QString::fromUtf8(query);
  const QString code = QString::fromUtf8(locale);
  qb::catalogue::search(q, code);  // the locale's catalogue is parsed outside the timing
  for (auto _ : state) benchmark::DoNotOptimize(qb::catalogue::search(q, code));
}
BENCHMARK_CAPTURE(searchQuery, blank_en, "", "en-US");
BENCHMARK_CAPTURE(searchQuery, md_en, "md", "en-US");
BENCHMARK_CAPTURE(searchQuery, nomatch_en, "zzzz", "en-US");
BENCHMARK_CAPTURE(searchQuery, format_de, "format", "de-DE");
BENCHMARK_CAPTURE(searchQuery, cjk_zh, "时间", "zh-CN");

void lookup(benchmark::State& state, const char* locale, const char* key) {
  const QString code = QString::fromUtf8(locale);
  const QString k = QString::fromUtf8(key);
  qb::i18n::text(code, k);
  for (auto _ : state) benchmark::DoNotOptimize(qb::i18n::text(code, k));
}
BENCHMARK_CAPTURE(lookup, present_de, "de-DE", "tools.json-format.title");
BENCHMARK_CAPTURE(lookup, missing_key, "de-DE", "tools.no-such.key");

void lookupWithPlaceholder(benchmark::State& state) {
  const QString key = QStringLiteral("tools.random-number.insufficientRange");
  const QHash<QString, QString> n = {{QStringLiteral("n"), QStringLiteral("1000")}};
  for (auto _ : state) benchmark::DoNotOptimize(qb::i18n::text(QStringLiteral("fr-FR"), key, n));
}
BENCHMARK(lookupWithPlaceholder);

// What the first lookup of a locale costs: reading the compiled-in bytes and parsing them.
void parseCatalogue(benchmark::State& state, const char* locale) {
  const QString code = QString::fromUtf8(locale);
  for (auto _ : state) {
    const QByteArray bytes = qb::i18n::detail::compiledCatalogue(code);
    benchmark::DoNotOptimize(qb::i18n::detail::parseCatalogue(bytes));
  }
}
BENCHMARK_CAPTURE(parseCatalogue, en, "en-US")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(parseCatalogue, zh, "zh-CN")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(parseCatalogue, ru, "ru-RU")->Unit(benchmark::kMicrosecond);

}  // namespace
