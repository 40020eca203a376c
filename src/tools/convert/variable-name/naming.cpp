// Splitting is one pass over the (W)UTF-8 text: a word ends at a separator run or at an ASCII case
// boundary (each decided from the two or three bytes around it), and each word is lower-cased into
// the shared letter string. The styles are written from the word list piece by piece; upper-casing
// a piece at a time gives the same text as upper-casing the whole, since root-locale upper-casing
// looks at no context.
#include "tools/convert/variable-name/naming.h"

#include "common/text/case_map.h"
#include "common/text/text.h"

namespace qb::varname {

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether a word boundary sits before byte i (0 < i < size). ASCII bytes never occur inside a
// multi-byte sequence, so testing single bytes is exact.
//   1. a lower-case letter or digit, then an upper-case letter (userName, a1B);
//   2. a capital, then a capital followed by a lower-case letter: the break goes before that last
//      capital (XMLParser). Rule 1 cannot hold at the same place, as it needs a lower-case letter
//      or digit before.
bool breakBefore(std::string_view t, std::size_t i) {
  if (isUpper(t[i]) && isLowerOrDigit(t[i - 1])) return true;
  return i + 1 < t.size() && isUpper(t[i - 1]) && isUpper(t[i]) && isLower(t[i + 1]);
}

// The piece size at which a style's buffer goes to the sink.
constexpr std::size_t kPiece = 64 * 1024;

// Appends the word with its first code point upper-cased (full mapping).
void appendCapitalised(std::string& out, std::string_view word) {
  if (static_cast<unsigned char>(word[0]) < 0x80) {
    out.push_back(upperAscii(word[0]));
    out.append(word.substr(1));
  } else {
    out.append(qb::text::capitalizeFull(word));
  }
}

}  // namespace

WordList wordsOf(std::string_view text) {
  WordList words;
  words.letters.reserve(text.size());
  std::size_t start = 0;  // first byte of the word being read
  auto flush = [&](std::size_t end) {
    if (end > start) {
      const std::string_view piece = text.substr(start, end - start);
      if (isAscii(piece)) {
        for (const char c : piece) words.letters.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
      } else {
        words.letters.append(qb::text::toLowerFull(piece));
      }
      words.ends.push_back(words.letters.size());
    }
  };
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    if (i > 0 && breakBefore(text, i)) {
      flush(i);
      start = i;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = 1;
    bool separator;
    if (c < 0x80) {
      separator = c == '_' || c == '-' || qb::isWideSpace(c);
    } else {
      const qb::text::Decoded d = qb::text::decodeAt(text, i);
      len = d.len;
      separator = qb::isWideSpace(d.cp);
    }
    if (separator) {
      flush(i);
      start = i + len;
    }
    i += len;
  }
  flush(n);
  words.letters.shrink_to_fit();
  return words;
}

std::vector<std::string> splitWords(std::string_view text) {
  const WordList words = wordsOf(text);
  std::vector<std::string> out;
  out.reserve(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) out.emplace_back(words[i]);
  return out;
}

void writeStyle(const WordList& words, std::size_t style, const Sink& sink) {
  if (words.empty()) return;
  // style: separator, which words are capitalised (none, all, all but the first), upper-cased.
  enum class Caps { None, All, AllButFirst };
  struct Shape {
    std::string_view separator;
    Caps caps;
    bool upper;
  };
  static constexpr Shape kShapes[] = {
      {"", Caps::AllButFirst, false}, {"", Caps::All, false},  {"_", Caps::None, false}, {"_", Caps::None, true},
      {"-", Caps::None, false},       {".", Caps::None, false}, {"/", Caps::None, false}, {" ", Caps::All, false},
  };
  const Shape& shape = kShapes[style];
  std::string buffer;
  buffer.reserve(kPiece + 256);
  auto emit = [&] {
    if (buffer.empty()) return;
    if (shape.upper) {
      const std::string upper = qb::text::toUpperFull(buffer);
      sink(upper);
    } else {
      sink(buffer);
    }
    buffer.clear();
  };
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) buffer.append(shape.separator);
    const std::string_view w = words[i];
    const bool capitalise = shape.caps == Caps::All || (shape.caps == Caps::AllButFirst && i > 0);
    if (capitalise) {
      appendCapitalised(buffer, w);
    } else {
      buffer.append(w);
    }
    if (buffer.size() >= kPiece) emit();
  }
  emit();
}

Styles styles(std::string_view text) {
  Styles s;
  s.words = wordsOf(text);
  for (std::size_t k = 0; k < s.values.size(); ++k)
    writeStyle(s.words, k, [&value = s.values[k]](std::string_view piece) { value.append(piece); });
  return s;
}

}  // namespace qb::varname
