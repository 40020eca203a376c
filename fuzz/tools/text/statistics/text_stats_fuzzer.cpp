// Any bytes through the counting pass: the counts must keep their relations (no spaces <= characters,
// non-empty lines <= lines, CJK <= words, a text's bytes >= its length), and counting a text cut in
// two at a line feed must add up for the counts that cannot span a line break.
#include "tools/text/statistics/text_stats.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const qb::textstats::Counts c = qb::textstats::count(text);
  if (c.charactersNoSpaces > c.characters || c.characters > size) std::abort();
  if (c.nonEmptyLines > c.lines || c.cjkChars > c.words || c.bytes < size) std::abort();
  if ((size == 0) != (c.lines == 0)) std::abort();
  if (c.paragraphs > c.nonEmptyLines || c.sentences > c.charactersNoSpaces) std::abort();

  const std::size_t lf = text.find('\n');
  if (lf != std::string_view::npos && (lf == 0 || text[lf - 1] != '\r')) {
    const auto head = qb::textstats::count(text.substr(0, lf + 1));
    const auto tail = qb::textstats::count(text.substr(lf + 1));
    if (head.characters + tail.characters != c.characters || head.bytes + tail.bytes != c.bytes) std::abort();
    if (head.nonEmptyLines + tail.nonEmptyLines != c.nonEmptyLines) std::abort();
    if (head.cjkChars + tail.cjkChars != c.cjkChars || head.words + tail.words != c.words) std::abort();
  }
  return 0;
}
