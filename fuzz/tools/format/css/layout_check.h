#pragma once
// What the beautifier's fuzzers check on every output: the layout changed white space only, so the
// non-space characters of input and output agree, in order.

#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/format/beautifier/source.h"

namespace qb::fuzz {

inline std::string withoutSpace(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t len = qb::beautify::spaceAt(s, i);
    if (len) {
      i += len;
      continue;
    }
    out.push_back(s[i++]);
  }
  return out;
}

inline void expectOnlySpaceChanged(std::string_view in, std::string_view out) {
  if (withoutSpace(in) != withoutSpace(out)) std::abort();
}

}  // namespace qb::fuzz
