// Splitting works in three stages over the (W)UTF-8 text: mark the ASCII case boundaries, split at
// separator runs, lower-case each piece. The boundary marks are positions, not inserted spaces, so
// the passes stay linear.
#include "tools/convert/variable-name/naming.h"

#include "common/text/case_map.h"
#include "common/text/text.h"

namespace qb::varname {

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }

std::string join(const std::vector<std::string>& words, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i) out.append(sep);
    out.append(words[i]);
  }
  return out;
}

}  // namespace

std::vector<std::string> splitWords(std::string_view text) {
  const std::size_t n = text.size();
  // breakBefore[i]: a word boundary sits before byte i. ASCII bytes never occur inside a multi-byte
  // sequence, so testing single bytes is exact.
  std::vector<char> breakBefore(n + 1, 0);
  // Rule 1: lower-case letter or digit, then an upper-case letter. Matches cannot overlap in a way
  // that hides one: each needs only its own two characters.
  for (std::size_t i = 1; i < n; ++i)
    if (isLowerOrDigit(text[i - 1]) && isUpper(text[i])) breakBefore[i] = 1;
  // Rule 2 (on the text as rule 1 left it: a space inserted there stands between): a run of capitals
  // followed by a capital and a lower-case letter; the break goes before that last capital.
  for (std::size_t i = 1; i + 1 < n; ++i)
    if (isUpper(text[i - 1]) && !breakBefore[i] && isUpper(text[i]) && isLower(text[i + 1])) breakBefore[i] = 1;

  std::vector<std::string> words;
  std::string piece;
  auto flush = [&] {
    if (!piece.empty()) words.push_back(qb::text::toLowerFull(piece));
    piece.clear();
  };
  std::size_t i = 0;
  while (i < n) {
    if (breakBefore[i]) flush();
    const qb::text::Decoded d = qb::text::decodeAt(text, i);
    if (d.cp == '_' || d.cp == '-' || qb::isWideSpace(d.cp)) {
      flush();
    } else {
      piece.append(text.substr(i, d.len));
    }
    i += d.len;
  }
  flush();
  return words;
}

Styles styles(std::string_view text) {
  Styles s;
  s.words = splitWords(text);
  if (s.words.empty()) return s;
  std::vector<std::string> capitalised;
  capitalised.reserve(s.words.size());
  for (const std::string& w : s.words) capitalised.push_back(qb::text::capitalizeFull(w));
  std::string camel = s.words[0];
  for (std::size_t i = 1; i < capitalised.size(); ++i) camel += capitalised[i];
  const std::string snake = join(s.words, "_");
  s.values = {camel,
              join(capitalised, ""),
              snake,
              qb::text::toUpperFull(snake),
              join(s.words, "-"),
              join(s.words, "."),
              join(s.words, "/"),
              join(capitalised, " ")};
  return s;
}

}  // namespace qb::varname
