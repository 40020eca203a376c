// Radix converter engine; see radix_engine.h. Reading: trim, lower-case (full case mapping; an
// all-ASCII text, the usual case, never reaches ICU), drop the source base's one prefix, then every
// character must be a digit of the base. GMP's conversions are quasi-linear, so a 100,000-digit
// number takes milliseconds.
#include "tools/convert/binary/radix_engine.h"

#include <gmp.h>

#include "common/text/case_map.h"
#include "common/text/text.h"

namespace qb::radix {

namespace {

bool isDigitOf(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0' < base;
  return base == 16 && c >= 'a' && c <= 'f';
}

std::string_view prefixOf(Base base) {
  switch (base) {
    case Base::Bin: return "0b";
    case Base::Oct: return "0o";
    case Base::Hex: return "0x";
    case Base::Dec: break;
  }
  return {};
}

// Owns one mpz_t for the length of a conversion.
struct Integer {
  mpz_t v;
  Integer() { mpz_init(v); }
  ~Integer() { mpz_clear(v); }
  Integer(const Integer&) = delete;
  Integer& operator=(const Integer&) = delete;

  std::string digits(int base) const {
    // mpz_sizeinbase may overstate by one; the buffer has room for that and the terminator.
    std::string out(mpz_sizeinbase(v, base < 0 ? -base : base) + 2, '\0');
    mpz_get_str(out.data(), base, v);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
  }
};

}  // namespace

Conversion convert(std::string_view text, Base source) {
  Conversion result;
  const std::string_view trimmed = qb::text::trimWide(text);
  if (trimmed.empty()) return result;
  const std::string lower = qb::text::toLowerFull(trimmed);
  std::string_view body = lower;
  const std::string_view prefix = prefixOf(source);
  if (!prefix.empty() && body.starts_with(prefix)) body.remove_prefix(prefix.size());
  const int base = static_cast<int>(source);
  bool ok = !body.empty();
  for (const char c : body)
    if (!isDigitOf(c, base)) {
      ok = false;
      break;
    }
  if (!ok) {
    result.invalid = true;
    return result;
  }
  Integer value;
  const std::string digits(body);  // mpz_set_str needs a terminated string
  mpz_set_str(value.v, digits.c_str(), base);
  result.digits = {value.digits(2), value.digits(8), value.digits(10), value.digits(-16)};
  return result;
}

}  // namespace qb::radix
