// HTML unescape against gumbo's own parse of the same 6 MB document (default options, then the tree
// freed), measured in the same run; the target is at most 1.2 times gumbo's time. The same parse with
// its memory in a GumboArena shows what the arena saves over malloc. Also escaping, and
// the growth with size (unescape of 1, 2 and 4 MB) to show it stays linear on ordinary markup.
#include "common/html/gumbo_arena.h"
#include "tools/convert/html-escape/html_escape.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <string>

namespace {

std::string document(std::size_t bytes) {
  std::string s = "<!doctype html><html><head><title>T</title><style>p { color: red }</style></head><body>";
  int i = 0;
  while (s.size() < bytes) {
    s += "<div class=\"row\"><p>Item " + std::to_string(i++) +
         " &amp; more &lt;text&gt; caf&eacute; &#x4F60;&#22909; <a href=\"/x?a=1&b=2\">link</a></p>"
         "<ul><li>one</li><li>two &copy 2024</li></ul><!-- note --></div>\n";
  }
  return s + "</body></html>";
}

void BM_Unescape(benchmark::State& state) {
  const std::string doc = document(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qb::htmlescape::unescape(doc));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}

void BM_GumboParse(benchmark::State& state) {
  const std::string doc = document(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, doc.data(), doc.size());
    benchmark::DoNotOptimize(out);
    gumbo_destroy_output(&kGumboDefaultOptions, out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}

void BM_GumboParseInArena(benchmark::State& state) {
  const std::string doc = document(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    qb::html::GumboArena arena;
    GumboOptions options = kGumboDefaultOptions;
    arena.install(options);
    benchmark::DoNotOptimize(gumbo_parse_with_options(&options, doc.data(), doc.size()));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}

void BM_Escape(benchmark::State& state) {
  const std::string doc = document(6'000'000);
  for (auto _ : state) benchmark::DoNotOptimize(qb::htmlescape::escape(doc));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}

}  // namespace

BENCHMARK(BM_GumboParse)->Arg(6'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GumboParseInArena)->Arg(6'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unescape)->Arg(6'000'000)->Arg(1'000'000)->Arg(2'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Escape)->Unit(benchmark::kMillisecond);
