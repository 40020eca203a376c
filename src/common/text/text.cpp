// Implementation of the shared text layer; see text.h. Every loop is linear and bounds-checked.
#include "common/text/text.h"

#include <cstdint>
#include <cstring>

namespace qb::text {

namespace {
bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
}  // namespace

// Every failure reports length 1, whatever the lead byte promised, so a caller that steps by `len`
// tries again at the very next byte and always moves forward.
Decoded decodeAt(std::string_view s, std::size_t i) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  const unsigned char c = p[i];
  if (c < 0x80) return {c, 1, true};
  std::size_t len;
  char32_t cp;
  // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1Fu;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0Fu;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07u;
  } else {
    return {0xFFFD, 1, false};
  }
  // This check must come before the loop below, which reads the continuation bytes without testing
  // the bound again.
  if (i + len > n) return {0xFFFD, 1, false};
  for (std::size_t k = 1; k < len; ++k) {
    if ((p[i + k] & 0xC0) != 0x80) return {0xFFFD, 1, false};
    cp = (cp << 6) | (p[i + k] & 0x3Fu);
  }
  // The lead byte alone cannot rule out overlong or too large values: E0 80 80 has the right bit
  // pattern but gives 0. Surrogates pass on purpose, as WTF-8 needs them.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return {0xFFFD, 1, false};
  return {cp, len, true};
}

bool isUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t i = 0;
  while (i < s.size()) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const Decoded d = decodeAt(s, i);
    // The flag is tested, not the code point, because U+FFFD may be properly encoded in the text.
    // Surrogates need their own test, since decodeAt accepts them.
    if (!d.valid || isSurrogate(d.cp)) return false;
    i += d.len;
  }
  return true;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string wtf8FromUtf16(const char16_t* text, std::size_t length) {
  std::string out;
  out.reserve(length + length / 4);
  for (std::size_t i = 0; i < length; ++i) {
    char32_t cp = text[i];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    // Only a high surrogate directly followed by a low one is joined: D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = U+1F600. Any other surrogate falls through and is encoded alone in three
    // bytes.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      ++i;
    }
    appendUtf8(out, cp);
  }
  return out;
}

// One unit per input byte is enough room: ASCII and malformed bytes give one unit each, two- and
// three-byte sequences one, and four-byte sequences two.
std::size_t utf16FromWtf8(std::string_view s, char16_t* out) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0, w = 0;
  while (i < n) {
    // Runs of ASCII, the bulk of most text, eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t block;
      std::memcpy(&block, p + i, 8);
      // A high bit in any of the eight bytes ends the fast run. The code below then takes one
      // character, and the outer loop tries eight bytes again.
      if (block & 0x8080808080808080ull) break;
      for (int k = 0; k < 8; ++k) out[w + k] = p[i + k];
      i += 8;
      w += 8;
    }
    if (i >= n) break;
    if (p[i] < 0x80) {
      out[w++] = p[i++];
      continue;
    }
    const Decoded d = decodeAt(s, i);
    i += d.len;
    if (d.cp >= 0x10000) {
      const char32_t v = d.cp - 0x10000;
      out[w++] = static_cast<char16_t>(0xD800 + (v >> 10));
      out[w++] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out[w++] = static_cast<char16_t>(d.cp);
    }
  }
  return w;
}

std::u16string utf16FromWtf8(std::string_view s) {
  std::u16string out(s.size(), u'\0');
  out.resize(utf16FromWtf8(s, out.data()));
  return out;
}

std::string_view trimWideEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    // Step back to the start of the last code point.
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && end - start < 4) --start;
    const Decoded d = decodeAt(text, start);
    // The length test stops the trim when the sequence found does not reach `end`. With a space
    // followed by a stray 80, the step back lands on the space, but 0 + 1 is not 2, so nothing is
    // cut.
    if (!d.valid || start + d.len != end || !qb::isWideSpace(d.cp)) break;
    end = start;
  }
  return text.substr(0, end);
}

std::string_view trimWide(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const Decoded d = decodeAt(text, begin);
    if (!qb::isWideSpace(d.cp) || !d.valid) break;
    begin += d.len;
  }
  return trimWideEnd(text.substr(begin));
}

bool isBlank(std::string_view text) { return trimWide(text).empty(); }

LineColumn lineColumn(std::string_view text, std::size_t offset, Unit unit) {
  LineColumn at;
  if (offset > text.size()) offset = text.size();
  std::size_t i = 0;
  while (i < offset) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < offset && text[i + 1] == '\n') ++i;
      ++at.line;
      at.column = 1;
      ++i;
      continue;
    }
    const Decoded d = decodeAt(text, i);
    // A malformed byte counts as one column. An offset inside a multi-byte character counts that
    // character whole.
    at.column += (unit == Unit::Utf16 && d.cp >= 0x10000) ? 2 : 1;
    i += d.len;
  }
  return at;
}

}  // namespace qb::text
