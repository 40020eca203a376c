#pragma once
// Byte-level rules of the JSON grammar shared by the tree parser (json_parse.cpp) and the
// tree-less checker and printer (json_stream_scan.cpp, json_stream_print.cpp): white space, UTF-8
// sequences (WTF-8 surrogates included), hex digits, the value of a number, integer keys and key fingerprints. One copy, so
// that both paths accept exactly the same texts and treat keys alike.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace qb::json::detail {

using uchar = unsigned char;

constexpr bool isSpace(uchar c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
constexpr bool isDigit(uchar c) { return c >= '0' && c <= '9'; }

// Length of the valid UTF-8 (or WTF-8 surrogate) sequence at p, 0 when invalid. Sets `surrogate`
// for a three-byte encoded surrogate code point.
inline int sequenceLength(const uchar* p, const uchar* end, bool& surrogate) {
  surrogate = false;
  uchar c = p[0];
  auto cont = [&](int i) { return p + i < end && (p[i] & 0xC0) == 0x80; };
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xE0 && p[1] < 0xA0) return 0;
    if (c == 0xED && p[1] >= 0xA0) surrogate = true;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xF0 && p[1] < 0x90) return 0;
    if (c == 0xF4 && p[1] > 0x8F) return 0;
    return 4;
  }
  return 0;
}

inline std::uint32_t decodeAt(const uchar* p, int len) {
  switch (len) {
    case 1: return p[0];
    case 2: return (std::uint32_t(p[0] & 0x1F) << 6) | (p[1] & 0x3F);
    case 3: return (std::uint32_t(p[0] & 0x0F) << 12) | (std::uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
    default:
      return (std::uint32_t(p[0] & 0x07) << 18) | (std::uint32_t(p[1] & 0x3F) << 12) |
             (std::uint32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
  }
}

inline int hexValue(uchar c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Canonical decimal form of an integer from 0 to 4294967294: such keys are ordered numerically.
inline bool integerKey(std::string_view s, std::uint32_t& value) {
  if (s.empty() || s.size() > 10 || !isDigit(uchar(s[0])) || (s[0] == '0' && s.size() > 1)) return false;
  std::uint64_t v = 0;
  for (char ch : s) {
    if (!isDigit(uchar(ch))) return false;
    v = v * 10 + std::uint64_t(ch - '0');
  }
  if (v > 4294967294ULL) return false;
  value = std::uint32_t(v);
  return true;
}

// A hash of a key's length and outer bytes (up to eight at each end), mixed by one multiplication:
// equal keys have equal fingerprints, and the top bits spread well enough to tell most keys apart.
inline std::uint64_t fingerprintOf(std::string_view key) {
  const char* d = key.data();
  const std::size_t n = key.size();
  std::uint64_t head = 0, tail = 0;
  if (n >= 8) {
    std::memcpy(&head, d, 8);
    std::memcpy(&tail, d + n - 8, 8);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, d, 4);
    std::memcpy(&b, d + n - 4, 4);
    head = a | (std::uint64_t{b} << 32);
  } else if (n > 0) {
    head = std::uint64_t(uchar(d[0])) | std::uint64_t(uchar(d[n / 2])) << 8 | std::uint64_t(uchar(d[n - 1])) << 16;
  }
  const std::uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ n) * 0xC2B2AE3D27D4EB4FULL;
  return h ^ (h >> 29);
}

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// What reading a number's digits gives, one digit at a time: the first 19 significant digits as an
// integer, how many significant digits there were, and the power of ten of the integer's last digit.
struct NumberDigits {
  std::uint64_t mantissa = 0;
  long significant = 0;  // digits after leading zeros
  long exponent = 0;

  void integerDigit(uchar c) {
    if (significant < 19) mantissa = mantissa * 10 + std::uint64_t(c - '0');
    else ++exponent;
    ++significant;
  }
  void fractionDigit(uchar c) {
    if (significant == 0 && c == '0') {
      --exponent;
    } else if (significant < 19) {
      mantissa = mantissa * 10 + std::uint64_t(c - '0');
      --exponent;
      ++significant;
    } else {
      ++significant;
    }
  }
  // The exponent's digits from p (after its sign): added, or taken away when `negative`.
  const uchar* readExponent(const uchar* p, const uchar* end, bool negative) {
    int e = 0;
    while (p < end && isDigit(*p)) {
      if (e < 100000000) e = e * 10 + (*p - '0');
      ++p;
    }
    exponent += negative ? -e : e;
    return p;
  }
};

// The magnitude of a number from its digits; [first, last) is the number's text without its sign,
// read exactly when the quick form could round. Out of range, too large is infinity and too small
// zero.
inline double composeNumber(const NumberDigits& d, const uchar* first, const uchar* last) {
  const auto [mantissa, significant, exponent] = d;
  if (mantissa == 0) return 0.0;
  if (significant <= 15 && exponent >= -22 && exponent <= 22) {
    // Exact mantissa and power of ten: one correctly rounded operation.
    return exponent >= 0 ? double(mantissa) * kPow10[exponent] : double(mantissa) / kPow10[-exponent];
  }
  double value = 0;
  const auto res = std::from_chars(reinterpret_cast<const char*>(first), reinterpret_cast<const char*>(last), value);
  if (res.ec == std::errc::result_out_of_range) {
    // The magnitude of the leading digit decides.
    const long magnitude = std::min(significant, 19L) + exponent;
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

}  // namespace qb::json::detail
