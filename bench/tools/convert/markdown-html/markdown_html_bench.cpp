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

#include "tools/convert/markdown-html/markdown_engine.h"

namespace {

const std::string& markdown(std::size_t bytes) {
  static std::string docs[2];
  std::string& doc = docs[bytes > 2'000'000 ? 1 : 0];
  if (!doc.empty()) return doc;
  for (int i = 0; doc.size() < bytes; ++i) {
    const std::string n = std::to_string(i);
    doc += "## Section " + n + "\n\nThis *package* does **useful** things with `code " + n +
           "`, see [the docs](https://example.org/docs/" + n + "?a=1&b=2 \"Docs\") or www.example.com.\n"
           "A second line of the paragraph with ~~old~~ text & an entity &copy; and <kbd>raw</kbd> HTML.\n\n"
           "- item one\n- item two with _emphasis_\n  - nested item\n- [x] done task\n- [ ] open task\n\n"
           "1. first\n2. second\n\n> A quote with **bold** text\n> over two lines.\n\n"
           "| Option | Type | Default |\n|:-------|:----:|--------:|\n| `name" + n + "` | string | `\"x\"` |\n"
           "| size | number | 42 |\n\n```js\nconst x = require('x');\nx(" + n + ");\n```\n\n"
           "![logo](https://example.org/logo.png)\n\n---\n\n";
  }
  return doc;
}

const std::string& html(std::size_t bytes) {
  static std::string docs[2];
  std::string& doc = docs[bytes > 2'000'000 ? 1 : 0];
  if (doc.empty()) doc = qb::markdown::markdownToHtml(markdown(bytes)).value();
  return doc;
}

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
void append(const MD_CHAR* text, MD_SIZE size, void* user) { static_cast<std::string*>(user)->append(text, size); }
void BM_Md4cOwnRenderer(benchmark::State& state) {
  const std::string& doc = markdown(std::size_t(state.range(0)));
  for (auto _ : state) {
    std::string out;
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
    gumbo_destroy_output(&kGumboDefaultOptions, out);
  }
  setBytes(state, doc.size());
}
BENCHMARK(BM_GumboParseAlone)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
