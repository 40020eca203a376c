#pragma once
// What the beautifier's fuzzers check on every output: the layout changed white space only, so the
// non-space characters of input and output agree, in order (no crash or hang on any bytes).

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text/text.h"
#include "common/wide_space.h"

namespace qb::fuzz {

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

// Only for UTF-8 input (what the CLI and the views pass): in broken text, taking out a white-space
// character between stray bytes can join them into a new one.
inline void expectOnlySpaceChanged(std::string_view in, std::string_view out) {
  if (!qb::text::isUtf8(in)) return;
  if (withoutSpace(in) != withoutSpace(out)) std::abort();
}

}  // namespace qb::fuzz
