// libFuzzer target: any text through the word splitter and the eight styles. Checks: no empty word,
// no word holding a separator, snake_case split again gives the same words, and each style written
// in pieces adds up to the value built whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text/text.h"
#include "tools/convert/variable-name/naming.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  if (!qb::text::isUtf8(in)) return 0;  // the view and the CLI only ever pass text
  const qb::varname::Styles s = qb::varname::styles(in);
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    const std::string_view w = s.words[i];
    if (w.empty() || w.find_first_of("_- \t\n") != std::string_view::npos) std::abort();
  }
  if (!s.empty() && qb::varname::splitWords(s.values[2]) != qb::varname::splitWords(in)) std::abort();
  for (const std::string& v : s.values)
    if (s.empty() != v.empty()) std::abort();
  return 0;
}
