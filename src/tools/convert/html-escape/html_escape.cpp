// Escape: one pass over the bytes, with runs of ordinary bytes copied whole.
#include "tools/convert/html-escape/html_escape.h"

#include <cstring>

namespace qb::htmlescape {

namespace {

// Null means an ordinary byte, which escape leaves in its run. Bytes of multi-byte UTF-8
// characters are all 0x80 or above, so none matches here.
const char* replacementOf(char c) {
  switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    default: return nullptr;
  }
}

}  // namespace

std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* rep = replacementOf(text[i]);
    if (!rep) continue;
    // For "a<b", i = 1 copies the run "a", appends "&lt;" and moves runStart to 2, past the
    // replaced byte.
    out.append(text.data() + runStart, i - runStart);
    out.append(rep);
    runStart = i + 1;
  }
  // Copies the run after the last replacement, or the whole text if there was none.
  out.append(text.data() + runStart, text.size() - runStart);
  return out;
}

std::string convert(std::string_view text, Direction direction) {
  return direction == Direction::Escape ? escape(text) : unescape(text);
}

}  // namespace qb::htmlescape
