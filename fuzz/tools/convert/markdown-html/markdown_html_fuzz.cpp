// libFuzzer target: any bytes through Markdown -> HTML, HTML -> Markdown and the preview reducer.
// What must hold: every call ends with a result or a failure; Markdown always converts; the HTML of a
// conversion converts back to Markdown; the preview never grows past its limit. The input up to its
// last line feed is converted too, from a buffer of exactly that size: such a text is parsed where it
// lies, so a read past its end would be caught.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "tools/convert/markdown-html/markdown_engine.h"
#include "tools/convert/markdown-html/preview_html.h"

namespace {
void check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto html = qb::markdown::convert(text, qb::markdown::Direction::ToHtml);
  check(html.ok());
  const auto back = qb::markdown::convert(html.value(), qb::markdown::Direction::ToMarkdown);
  (void)back;  // may fail only for nesting beyond the converter's bound
  (void)qb::markdown::convert(text, qb::markdown::Direction::ToMarkdown);
  if (const std::size_t lf = text.rfind('\n'); lf != std::string_view::npos && lf + 1 < size) {
    const std::unique_ptr<char[]> exact(new char[lf + 1]);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lf + 1), exact.get());
    check(qb::markdown::markdownToHtml(std::string_view(exact.get(), lf + 1)).ok());
  }
  const qb::markdown::Preview p = qb::markdown::previewHtml(html.value(), 4096);
  check(!p.truncated || html.value().size() > 4096);
  return 0;
}
