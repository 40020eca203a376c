// One pass, one state: each code point is reduced to a handful of class bits (white space, word
// character, LF, CR, sentence terminator, CJK), and `step` advances every count from those bits.
#include "tools/text/statistics/text_stats.h"

#include "common/text/text.h"
#include "common/wide_space.h"

#include <array>

namespace qb::textstats {

namespace {

enum : unsigned char {
  kSpace = 1,   // the wide white-space set
  kWord = 2,    // A-Z a-z 0-9 ' U+2019 -
  kLf = 4,
  kCr = 8,
  kTerm = 16,   // "。" ! ? .
  kCjk = 32,
};

constexpr std::array<unsigned char, 128> asciiClasses() {
  std::array<unsigned char, 128> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[c] = kWord;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = kWord;
  for (int c = '0'; c <= '9'; ++c) t[c] = kWord;
  t['\''] = kWord;
  t['-'] = kWord;
  t['!'] = t['?'] = t['.'] = kTerm;
  t[' '] = t['\t'] = t['\v'] = t['\f'] = kSpace;
  t['\n'] = kSpace | kLf;
  t['\r'] = kSpace | kCr;
  return t;
}
constexpr std::array<unsigned char, 128> kAscii = asciiClasses();

unsigned char classOf(char32_t cp) {
  if (isWideSpace(cp)) return kSpace;
  if ((cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF))
    return kCjk;
  if (cp == 0x2019) return kWord;
  if (cp == 0x3002) return kTerm;
  return 0;
}

struct State {
  Counts counts;
  std::uint64_t breaks = 0;  // line breaks seen; lines = breaks + 1 for a non-empty text
  unsigned lfRun = 2;        // LFs since the last non-space character; starts as after a paragraph break
  bool prevCr = false;       // the last character was CR, so an LF now completes CR LF
  bool lineHasContent = false;
  bool inWord = false;
  bool inSentence = false;

  void step(unsigned char f) {
    ++counts.characters;
    if (f & kSpace) {
      inWord = false;
      if (f & kLf) {
        if (!prevCr) ++breaks;
        ++lfRun;
        lineHasContent = false;
        prevCr = false;
      } else if (f & kCr) {
        ++breaks;
        lineHasContent = false;
        prevCr = true;
      } else {
        prevCr = false;
      }
      return;
    }
    prevCr = false;
    ++counts.charactersNoSpaces;
    if (!lineHasContent) {
      ++counts.nonEmptyLines;
      lineHasContent = true;
    }
    if (lfRun >= 2) ++counts.paragraphs;
    lfRun = 0;
    if (f & kTerm) {
      inSentence = false;
    } else if (!inSentence) {
      ++counts.sentences;
      inSentence = true;
    }
    if (f & kWord) {
      if (!inWord) ++counts.words;
      inWord = true;
    } else {
      inWord = false;
    }
    if (f & kCjk) ++counts.cjkChars;
  }
};

}  // namespace

Counts count(std::string_view text) {
  State s;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::uint64_t extraBytes = 0;  // U+FFFD stands for each invalid byte: two bytes more than it
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      s.step(kAscii[b]);
      ++i;
      continue;
    }
    const qb::text::Decoded d = qb::text::decodeAt(text, i);
    s.step(classOf(d.cp));
    if (!d.valid) extraBytes += 3 - d.len;
    i += d.len;
  }
  Counts c = s.counts;
  c.words += c.cjkChars;
  c.lines = n == 0 ? 0 : s.breaks + 1;
  c.bytes = n + extraBytes;
  return c;
}

}  // namespace qb::textstats
