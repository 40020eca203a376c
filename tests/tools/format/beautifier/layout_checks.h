#pragma once
// Checks shared by the layout tests: the non-space characters of input and output agree in order
// (a layout only changes white space).

#include <string>
#include <vector>

#include "common/text/text.h"
#include "common/wide_space.h"

namespace qb::beautify::test {

// Decodes on its own (not with the layouts' byte test), so that a fault there shows.
inline std::string withoutSpace(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const qb::text::Decoded d = qb::text::decodeAt(s, i);
    if (!(d.valid && qb::isWideSpace(d.cp))) out.append(s.substr(i, d.len));
    i += d.len;
  }
  return out;
}

inline bool sameSignificant(std::string_view in, std::string_view out) { return withoutSpace(in) == withoutSpace(out); }

// For the golden harness: the non-space characters as one token, so that "no significant token
// lost" means the layout moved white space only.
inline std::vector<std::string> significantCharacters(std::string_view s) { return {withoutSpace(s)}; }

}  // namespace qb::beautify::test
