#pragma once
// What every layout does to its input first: pick the output line ending, turn every input line break
// into a line feed, and take the base indent. Also the white-space test the layouts share (the wide
// set, on UTF-8 bytes).

#include <cstddef>
#include <string>
#include <string_view>

namespace qb::beautify {

struct Source {
  // The input with every line break as a line feed: the input itself when it has only line feeds
  // (no copy), else `normalised`. Valid while the input and this Source live (not to be copied).
  std::string_view text;
  std::string normalised;
  std::string eol;         // the first line break of the input, else a line feed
  std::string baseIndent;  // spaces and tabs at the very start of the input

  Source() = default;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
};

// `jsSeparators`: U+2028 and U+2029 count as line breaks too (JavaScript).
void prepareSource(std::string_view input, bool jsSeparators, Source& src);

// Byte length of the white-space character (wide set) starting at `pos`, or 0.
inline std::size_t spaceAt(std::string_view s, std::size_t pos) {
  const unsigned char c = static_cast<unsigned char>(s[pos]);
  if (c < 0x80) return (c == ' ' || (c >= 0x09 && c <= 0x0D)) ? 1 : 0;
  if (c < 0xC2 || c > 0xEF) return 0;
  const std::size_t left = s.size() - pos;
  if (c == 0xC2) return left >= 2 && static_cast<unsigned char>(s[pos + 1]) == 0xA0 ? 2 : 0;
  if (left < 3) return 0;
  const unsigned char b = static_cast<unsigned char>(s[pos + 1]);
  const unsigned char d = static_cast<unsigned char>(s[pos + 2]);
  switch (c) {
    case 0xE1: return b == 0x9A && d == 0x80 ? 3 : 0;
    case 0xE2:
      if (b == 0x80) return ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) ? 3 : 0;
      return b == 0x81 && d == 0x9F ? 3 : 0;
    case 0xE3: return b == 0x80 && d == 0x80 ? 3 : 0;
    case 0xEF: return b == 0xBB && d == 0xBF ? 3 : 0;
    default: return 0;
  }
}

// Byte length of the UTF-8 character starting at `pos`: 1 for a stray byte, and for a lead byte
// whose continuation bytes are missing (broken text is then walked byte by byte, never split
// inside a sequence that a later test would read as one character).
inline std::size_t charLength(std::string_view s, std::size_t pos) {
  const unsigned char c = static_cast<unsigned char>(s[pos]);
  const std::size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  if (n == 1 || pos + n > s.size()) return 1;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(s[pos + i]) & 0xC0) != 0x80) return 1;
  return n;
}

}  // namespace qb::beautify
