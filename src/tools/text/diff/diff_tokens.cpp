// Line tokens end after each LF. Word tokens come from one left-to-right scan with an ASCII class
// table and a decode for everything else; white space is the wide set without LF and CR.
#include "tools/text/diff/diff_tokens.h"

#include "common/text/text.h"
#include "common/wide_space.h"

namespace qb::diff {

namespace {

bool isWordChar(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  return c == 0xAD || (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2C6) ||
         (c >= 0x2C8 && c <= 0x2D7) || (c >= 0x2DE && c <= 0x2FF) || (c >= 0x1E00 && c <= 0x1EFF);
}

// Leaves out both line break characters, so a run of white space ends at a line break instead of
// swallowing it.
bool isInlineSpace(char32_t c) { return c != '\n' && c != '\r' && isWideSpace(c); }

enum class Class { Break, Word, Space, Other };

struct Char {
  Class cls;
  std::size_t len;
};

// Gives the class and byte length of the character at i, which must be less than text.size().
// "\r\n" counts as one Break of length 2.
Char charAt(std::string_view text, std::size_t i) {
  const unsigned char b = static_cast<unsigned char>(text[i]);
  if (b == '\n') return {Class::Break, 1};
  if (b == '\r') {
    if (i + 1 < text.size() && text[i + 1] == '\n') return {Class::Break, 2};
    return {Class::Other, 1};
  }
  // wordTokens advances by this length, so its loops end only if it is at least 1.
  const qb::text::Decoded d = qb::text::decodeAt(text, i);
  if (isWordChar(d.cp)) return {Class::Word, d.len};
  if (isInlineSpace(d.cp)) return {Class::Space, d.len};
  return {Class::Other, d.len};
}

// "a\nb" gives "a\n" and "b"; an empty text gives no token.
void lineTokens(std::string_view text, std::vector<std::string_view>& out) {
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t lf = text.find('\n', start);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf + 1;
    out.push_back(text.substr(start, end - start));
    start = end;
  }
}

void wordTokens(std::string_view text, std::vector<std::string_view>& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const Char first = charAt(text, i);
    std::size_t end = i + first.len;
    // Only words and white space form runs. "hi  x!!\r\n" gives "hi", two spaces, "x", "!", "!"
    // and "\r\n", and two line feeds give two tokens.
    if (first.cls == Class::Word || first.cls == Class::Space) {
      while (end < text.size()) {
        const Char next = charAt(text, end);
        if (next.cls != first.cls) break;
        end += next.len;
      }
    }
    out.push_back(text.substr(i, end - i));
    i = end;
  }
}

}  // namespace

// The views point into the caller's buffer, which must outlive the returned vector and stay
// unchanged.
std::vector<std::string_view> tokenize(std::string_view text, Mode mode) {
  std::vector<std::string_view> tokens;
  if (mode == Mode::Line) lineTokens(text, tokens);
  else wordTokens(text, tokens);
  return tokens;
}

}  // namespace qb::diff
