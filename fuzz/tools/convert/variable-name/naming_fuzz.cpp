// libFuzzer target: any text through the word splitter and the eight styles. Checks: no empty word,
// no word holding a separator, snake_case split again gives the same words, the joined styles are
// the words with their separator, and CONSTANT_CASE is snake_case upper-cased.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text/case_map.h"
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
  // The plain styles are the words joined by their separator, and CONSTANT_CASE is snake_case
  // upper-cased whole (the engine upper-cases piece by piece).
  const auto joined = [&s](std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < s.words.size(); ++i) {
      if (i) out.append(separator);
      out.append(s.words[i]);
    }
    return out;
  };
  if (s.values[2] != joined("_") || s.values[4] != joined("-") || s.values[5] != joined(".") ||
      s.values[6] != joined("/"))
    std::abort();
  if (s.values[3] != qb::text::toUpperFull(s.values[2])) std::abort();
  return 0;
}
