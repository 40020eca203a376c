// CSS formatter engine: the minify steps, each a single pass over the text; the mode dispatch and the
// failure handling are the shared formatOrMinify (beautifier/format_or_minify.h).

#include "tools/format/css/css_engine.h"

#include "tools/format/beautifier/beautifier.h"
#include "tools/format/beautifier/format_or_minify.h"
#include "tools/format/beautifier/source.h"

namespace qb::css {

namespace {

bool isTight(char c) {
  switch (c) {
    case '{': case '}': case ':': case ';': case ',': case '>': case '~': case '+':
      return true;
    default:
      return false;
  }
}

// Step 1: every `/*` up to the nearest following `*/` goes; an unclosed `/*` stays with its text.
std::string dropComments(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t p = 0;
  while (p < s.size()) {
    const std::size_t open = s.find("/*", p);
    if (open == std::string_view::npos) break;
    const std::size_t close = s.find("*/", open + 2);
    if (close == std::string_view::npos) break;
    out.append(s.substr(p, open - p));
    p = close + 2;
  }
  out.append(s.substr(p));
  return out;
}

// Step 2: every run of wide white space becomes one space.
std::string squeezeSpace(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t p = 0; p < s.size();) {
    std::size_t len = qb::beautify::spaceAt(s, p);
    if (!len) {
      out.push_back(s[p++]);
      continue;
    }
    while (p < s.size() && (len = qb::beautify::spaceAt(s, p)) != 0) p += len;
    out.push_back(' ');
  }
  return out;
}

}  // namespace

std::string minifyCss(std::string_view text) {
  const std::string squeezed = squeezeSpace(dropComments(text));
  // Step 3: after step 2 every white space is a single space.
  std::string tight;
  tight.reserve(squeezed.size());
  for (std::size_t i = 0; i < squeezed.size(); ++i) {
    const char c = squeezed[i];
    if (c == ' ' && ((i + 1 < squeezed.size() && isTight(squeezed[i + 1])) || (!tight.empty() && isTight(tight.back()))))
      continue;
    tight.push_back(c);
  }
  // Step 4: `;}` becomes `}`, one `;` per occurrence.
  std::string out;
  out.reserve(tight.size());
  for (std::size_t i = 0; i < tight.size(); ++i) {
    if (tight[i] == ';' && i + 1 < tight.size() && tight[i + 1] == '}') {
      out.push_back('}');
      ++i;
      continue;
    }
    out.push_back(tight[i]);
  }
  // Step 5: only single spaces remain at the ends.
  if (!out.empty() && out.back() == ' ') out.pop_back();
  if (!out.empty() && out.front() == ' ') return out.substr(1);
  return out;
}

Result formatCss(std::string_view text, Mode mode) {
  return qb::beautify::formatOrMinify(text, mode, qb::beautify::beautifyCss, minifyCss);
}

}  // namespace qb::css
