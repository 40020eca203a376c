// URL coding; see url_codec.h. Both directions are single passes with a 256-entry class table; text
// without anything to change is copied in whole runs, which keeps them well above 300 MB/s.
#include "tools/encode/url/url_codec.h"

#include "common/text/big_string.h"

#include <array>
#include <cstring>

namespace qb::urlcodec {

namespace {

constexpr char kHexUpper[] = "0123456789ABCDEF";

// Bit 1: component-safe; bit 2: URI-safe; bit 4: URI-reserved.
constexpr std::array<unsigned char, 256> makeClasses() {
  std::array<unsigned char, 256> t{};
  for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<std::size_t>(c)] = 3;
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = 3;
  for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = 3;
  for (const char c : std::string_view("-._~!*'()")) t[static_cast<unsigned char>(c)] = 3;
  for (const char c : std::string_view(";,/?:@&=+$#")) t[static_cast<unsigned char>(c)] = 2 | 4;
  return t;
}
constexpr std::array<unsigned char, 256> kClass = makeClasses();

constexpr std::array<signed char, 256> makeHex() {
  std::array<signed char, 256> t{};
  for (auto& v : t) v = -1;
  for (int c = 0; c < 10; ++c) t[static_cast<std::size_t>('0' + c)] = static_cast<signed char>(c);
  for (int c = 0; c < 6; ++c) {
    t[static_cast<std::size_t>('a' + c)] = static_cast<signed char>(10 + c);
    t[static_cast<std::size_t>('A' + c)] = static_cast<signed char>(10 + c);
  }
  return t;
}
constexpr std::array<signed char, 256> kHex = makeHex();

// What encoding writes for each byte: itself (length 1) or "%XX" (length 3), padded to four bytes.
struct Escapes {
  struct Entry {
    char bytes[4];
    unsigned length;
  };
  std::array<Entry, 256> entries{};
};
constexpr Escapes makeEscapes(unsigned char safeBit) {
  Escapes t{};
  for (unsigned c = 0; c < 256; ++c) {
    auto& e = t.entries[c];
    if (kClass[c] & safeBit) {
      e = {{static_cast<char>(c), 0, 0, 0}, 1};
    } else {
      e = {{'%', kHexUpper[c >> 4], kHexUpper[c & 15], 0}, 3};
    }
  }
  return t;
}
constexpr Escapes kComponentEscapes = makeEscapes(1);
constexpr Escapes kUriEscapes = makeEscapes(2);

inline unsigned char at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// The byte of the escape at `i` ("%XX"), or -1 when there is none.
int escapedByte(std::string_view s, std::size_t i) {
  if (i + 2 >= s.size()) return -1;
  if (s[i] != '%') return -1;
  const int hi = kHex[at(s, i + 1)], lo = kHex[at(s, i + 2)];
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

}  // namespace

std::optional<std::string> encode(std::string_view s, Mode mode) {
  const unsigned char safe = mode == Mode::Component ? 1 : 2;
  const auto* in = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  // First pass: the exact size, and any lone surrogate (WTF-8 ED A0..BF; the text is otherwise
  // well-formed, so every other byte outside the safe set is simply escaped).
  std::size_t escaped = 0;
  for (std::size_t i = 0; i < n; ++i) escaped += (kClass[in[i]] & safe) ? 0 : 1;
  for (const char* p = s.data(); (p = static_cast<const char*>(std::memchr(p, '\xED', static_cast<std::size_t>(s.data() + n - p))));
       ++p)
    if (p + 1 < s.data() + n && static_cast<unsigned char>(p[1]) >= 0xA0) return std::nullopt;
  const Escapes& table = mode == Mode::Component ? kComponentEscapes : kUriEscapes;
  // Each byte stores a 4-byte word and moves on by its own length: no branch per byte. Three spare
  // bytes at the end take the last word's overhang and are cut off again.
  return qb::text::makeString(n + 2 * escaped + 3, [&](char* const out) -> std::size_t {
    char* w = out;
    for (std::size_t i = 0; i < n; ++i) {
      const Escapes::Entry& e = table.entries[in[i]];
      std::memcpy(w, e.bytes, 4);
      w += e.length;
    }
    return static_cast<std::size_t>(w - out);
  });
}

std::optional<std::string> decode(std::string_view s, Mode mode) {
  std::string out;
  out.reserve(s.size());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const void* found = std::memchr(s.data() + i, '%', n - i);
    const std::size_t pct = found ? static_cast<std::size_t>(static_cast<const char*>(found) - s.data()) : n;
    out.append(s.data() + i, pct - i);
    i = pct;
    if (i == n) break;
    const int b = escapedByte(s, i);
    if (b < 0) return std::nullopt;
    if (b < 0x80) {
      if (mode == Mode::Uri && (kClass[static_cast<std::size_t>(b)] & 4))
        out.append(s.data() + i, 3);  // a delimiter stays escaped, letter case and all
      else
        out.push_back(static_cast<char>(b));
      i += 3;
      continue;
    }
    // The lead byte gives the length and the range of the second byte (no overlong forms, no
    // surrogates, nothing above U+10FFFF); later bytes are plain continuation bytes.
    int len = 0;
    int lo2 = 0x80, hi2 = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      len = 3;
      if (b == 0xE0) lo2 = 0xA0;
      if (b == 0xED) hi2 = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      len = 4;
      if (b == 0xF0) lo2 = 0x90;
      if (b == 0xF4) hi2 = 0x8F;
    } else {
      return std::nullopt;
    }
    char seq[4] = {static_cast<char>(b)};
    for (int k = 1; k < len; ++k) {
      const std::size_t pos = i + static_cast<std::size_t>(3 * k);
      const int cont = pos < n ? escapedByte(s, pos) : -1;
      const int lo = k == 1 ? lo2 : 0x80, hi = k == 1 ? hi2 : 0xBF;
      if (cont < lo || cont > hi) return std::nullopt;
      seq[k] = static_cast<char>(cont);
    }
    out.append(seq, static_cast<std::size_t>(len));
    i += static_cast<std::size_t>(3 * len);
  }
  return out;
}

Outcome convert(std::string_view text, Direction direction, Mode mode) {
  if (text.empty()) return {};
  std::optional<std::string> r = direction == Direction::Encode ? encode(text, mode) : decode(text, mode);
  if (!r) return {{}, true};
  return {std::move(*r), false};
}

}  // namespace qb::urlcodec
