// Numbers written as a script engine writes them: the shortest digits that read back to the same
// double (from the standard library's round-trip conversion), laid out by the decimal-point and
// exponent rules of a script's number-to-text conversion.
#include "common/text/script_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qb::text {

std::size_t formatScriptNumber(double value, char* out) {
  if (value == 0) {  // also negative zero
    out[0] = '0';
    return 1;
  }
  char* p = out;
  if (value < 0) {
    *p++ = '-';
    value = -value;
  }
  if (value < 9007199254740992.0 && value == std::floor(value)) {
    auto res = std::to_chars(p, p + 24, static_cast<std::uint64_t>(value));
    return std::size_t(res.ptr - out);
  }
  // Shortest round-trip digits d1..dk and exponent, from the scientific form "d.ddde±x".
  char sci[40];
  auto res = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  char digits[24];
  int k = 0;
  const char* s = sci;
  for (; s < res.ptr && *s != 'e'; ++s)
    if (*s != '.') digits[k++] = *s;
  int exp10 = 0;
  std::from_chars(s + 1 + (s[1] == '+' ? 1 : 0), res.ptr, exp10);
  const int n = exp10 + 1;  // value = 0.d1..dk × 10^n
  if (k <= n && n <= 21) {
    std::memcpy(p, digits, std::size_t(k));
    p += k;
    for (int i = k; i < n; ++i) *p++ = '0';
  } else if (0 < n && n <= 21) {
    std::memcpy(p, digits, std::size_t(n));
    p += n;
    *p++ = '.';
    std::memcpy(p, digits + n, std::size_t(k - n));
    p += k - n;
  } else if (-6 < n && n <= 0) {
    *p++ = '0';
    *p++ = '.';
    for (int i = 0; i < -n; ++i) *p++ = '0';
    std::memcpy(p, digits, std::size_t(k));
    p += k;
  } else {
    *p++ = digits[0];
    if (k > 1) {
      *p++ = '.';
      std::memcpy(p, digits + 1, std::size_t(k - 1));
      p += k - 1;
    }
    *p++ = 'e';
    *p++ = n - 1 < 0 ? '-' : '+';
    auto r = std::to_chars(p, p + 8, n - 1 < 0 ? 1 - n : n - 1);
    p = r.ptr;
  }
  return std::size_t(p - out);
}

std::string scriptNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[kScriptNumberMax];
  return std::string(buf, formatScriptNumber(value, buf));
}

}  // namespace qb::text
