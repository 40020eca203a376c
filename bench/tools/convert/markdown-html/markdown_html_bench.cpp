// Markdown -> HTML against md4c's own HTML renderer, and HTML -> Markdown against gumbo's parse alone,
// on generated README-like documents of 1 MB and 10 MB (the two sizes show that the cost is linear).
// Targets: Markdown -> HTML at most 1.3 times md4c's renderer; HTML -> Markdown at most 1.5 times
// gumbo's parse.

#include <benchmark/benchmark.h>
#include <gumbo.h>
#ifdef QB_HAVE_MD4C_HTML
#include <md4c-html.h>
#endif

#include <cstdint>
#include <string>

#include "readme_sample.h"
#include "tools/convert/markdown-html/markdown_engine.h"

namespace {

// The benchmark library may call a benchmark function several times while it settles the iteration
// count, so each document is built once and kept. The slot depends only on the 2,000,000
// threshold: 1'000'000 uses slot 0, 10'000'000 slot 1. A second size on the same side would get
// the text already stored there.
const std::string& markdown(std::size_t bytes) {
  static std::string docs[2];
  std::string& doc = docs[bytes > 2'000'000 ? 1 : 0];
  if (doc.empty()) doc = qb::markdown::bench::readme(bytes);
  return doc;
}

// Here bytes is the size of the Markdown source, so the HTML returned has a different length.
const std::string& html(std::size_t bytes) {
  static std::string docs[2];
  std::string& doc = docs[bytes > 2'000'000 ? 1 : 0];
  if (doc.empty()) doc = qb::markdown::markdownToHtml(markdown(bytes)).value();
  return doc;
}

// Call after the timing loop, when iterations() holds the final count. Widening both factors first
// keeps the product in 64 bits.
void setBytes(benchmark::State& state, std::size_t size) {
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}

void BM_MarkdownToHtml(benchmark::State& state) {
  const std::string& doc = markdown(std::size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qb::markdown::markdownToHtml(doc));
  setBytes(state, doc.size());
}
BENCHMARK(BM_MarkdownToHtml)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

#ifdef QB_HAVE_MD4C_HTML
// md4c delivers its output in pieces with explicit lengths; user is the string passed to md_html.
void append(const MD_CHAR* text, MD_SIZE size, void* user) { static_cast<std::string*>(user)->append(text, size); }
void BM_Md4cOwnRenderer(benchmark::State& state) {
  const std::string& doc = markdown(std::size_t(state.range(0)));
  for (auto _ : state) {
    std::string out;
    // Room for a quarter more than the input, 1.25 MB for 1 MB, limits regrowth inside the timing.
    out.reserve(doc.size() + doc.size() / 4);
    md_html(doc.data(), MD_SIZE(doc.size()), append, &out, MD_DIALECT_GITHUB, 0);
    benchmark::DoNotOptimize(out);
  }
  setBytes(state, doc.size());
}
BENCHMARK(BM_Md4cOwnRenderer)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
#endif

void BM_HtmlToMarkdown(benchmark::State& state) {
  const std::string& doc = html(std::size_t(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(qb::markdown::htmlToMarkdown(doc));
  setBytes(state, doc.size());
}
BENCHMARK(BM_HtmlToMarkdown)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

void BM_GumboParseAlone(benchmark::State& state) {
  const std::string& doc = html(std::size_t(state.range(0)));
  for (auto _ : state) {
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, doc.data(), doc.size());
    benchmark::DoNotOptimize(out);
    // Freeing the tree is part of the measured time.
    gumbo_destroy_output(&kGumboDefaultOptions, out);
  }
  setBytes(state, doc.size());
}
BENCHMARK(BM_GumboParseAlone)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
