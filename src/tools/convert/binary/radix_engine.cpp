// Radix converter engine; see radix_engine.h. Reading: trim, lower-case (full case mapping; an
// all-ASCII text, the usual case, never reaches ICU), drop the source base's one prefix, then every
// character must be a digit of the base. The digits go to GMP as digit values (mpn_set_str), so no
// second copy of the text is made. The power-of-two bases are written straight from the limbs in
// pieces; decimal goes through GMP's quasi-linear conversion, so a 100,000-digit number takes
// milliseconds.
#include "tools/convert/binary/radix_engine.h"

#include <gmp.h>

#include <algorithm>
#include <vector>

#include "common/text/case_map.h"
#include "common/text/text.h"

namespace qb::radix {

struct Number::Value {
  mpz_t v;
  Value() { mpz_init(v); }
  ~Value() { mpz_clear(v); }
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
};

namespace {

// The value of digit character c in base, or -1.
int digitValue(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') d = c - '0';
  else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;  // only reached on the ASCII path, which lower-cases
  return d < base ? d : -1;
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

bool isAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

bool startsWithFolded(std::string_view s, std::string_view lowerPrefix) {
  if (s.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerPrefix[i]) return false;
  }
  return true;
}

constexpr std::size_t kPiece = 64 * 1024;
constexpr char kDigitChars[] = "0123456789ABCDEF";

}  // namespace

Number::Number() : value_(std::make_unique<Value>()) {}
Number::~Number() = default;
Number::Number(Number&&) noexcept = default;
Number& Number::operator=(Number&&) noexcept = default;

void Number::write(Base base, const std::function<void(std::string_view)>& sink) const {
  const mpz_srcptr v = value_->v;
  if (mpz_sgn(v) == 0) {
    sink("0");
    return;
  }
  if (base == Base::Dec) {
    sink(digits(base));
    return;
  }
  const unsigned bits = base == Base::Bin ? 1 : base == Base::Oct ? 3 : 4;
  const std::size_t n = mpz_size(v);
  const mp_limb_t* limbs = mpz_limbs_read(v);
  const std::size_t width = mpz_sizeinbase(v, 2);  // exact for base 2
  const std::size_t count = (width + bits - 1) / bits;
  const mp_limb_t mask = (mp_limb_t(1) << bits) - 1;
  std::string piece;
  piece.reserve(std::min(count, kPiece));
  // Digit k (0 = least significant) holds bits [k * bits, k * bits + bits), which may straddle two limbs.
  for (std::size_t k = count; k-- > 0;) {
    const std::size_t at = k * bits;
    const std::size_t limb = at / GMP_NUMB_BITS;
    const unsigned shift = static_cast<unsigned>(at % GMP_NUMB_BITS);
    mp_limb_t d = limbs[limb] >> shift;
    if (shift + bits > GMP_NUMB_BITS && limb + 1 < n) d |= limbs[limb + 1] << (GMP_NUMB_BITS - shift);
    piece.push_back(kDigitChars[d & mask]);
    if (piece.size() == kPiece) {
      sink(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) sink(piece);
}

std::string Number::digits(Base base) const {
  if (base == Base::Dec) {
    // mpz_sizeinbase may overstate by one; the buffer has room for that and the terminator.
    std::string out(mpz_sizeinbase(value_->v, 10) + 2, '\0');
    mpz_get_str(out.data(), 10, value_->v);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
  }
  std::string out;
  write(base, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

Reading read(std::string_view text, Base source) {
  Reading result;
  const std::string_view trimmed = qb::text::trimWide(text);
  if (trimmed.empty()) return result;
  result.kind = Reading::Kind::Invalid;
  // Non-ASCII text is lower-cased by full case mapping first (no non-ASCII character maps to a digit
  // today, but the rule is the mapping's, not ours); ASCII is folded per byte below.
  std::string lowered;
  std::string_view body = trimmed;
  if (!isAscii(trimmed)) {
    lowered = qb::text::toLowerFull(trimmed);
    body = lowered;
  }
  const std::string_view prefix = prefixOf(source);
  if (!prefix.empty() && startsWithFolded(body, prefix)) body.remove_prefix(prefix.size());
  if (body.empty()) return result;
  const int base = static_cast<int>(source);
  // Leading zeros add nothing and mpn_set_str wants a non-zero first digit.
  std::size_t first = 0;
  while (first < body.size() && body[first] == '0') ++first;
  std::vector<unsigned char> values(body.size() - first);
  for (std::size_t i = 0; i < body.size(); ++i) {
    const int d = digitValue(body[i], base);
    if (d < 0) return result;
    if (i >= first) values[i - first] = static_cast<unsigned char>(d);
  }
  lowered = std::string();
  result.kind = Reading::Kind::Value;
  if (values.empty()) return result;  // zero
  mpz_ptr v = result.number.value_->v;
  // Room for the largest number of that many digits, plus the extra limb mpn_set_str asks for.
  const double bitsPerDigit = source == Base::Bin ? 1 : source == Base::Oct ? 3 : source == Base::Hex ? 4 : 3.33;
  const auto limbs = static_cast<mp_size_t>(static_cast<double>(values.size()) * bitsPerDigit / GMP_NUMB_BITS) + 2;
  mp_limb_t* out = mpz_limbs_write(v, limbs);
  const mp_size_t used = mpn_set_str(out, values.data(), values.size(), base);
  mpz_limbs_finish(v, used);
  return result;
}

Conversion convert(std::string_view text, Base source) {
  Conversion result;
  const Reading r = read(text, source);
  if (r.kind == Reading::Kind::Invalid) result.invalid = true;
  if (r.kind != Reading::Kind::Value) return result;
  for (std::size_t i = 0; i < kOutputBases.size(); ++i) result.digits[i] = r.number.digits(kOutputBases[i]);
  return result;
}

}  // namespace qb::radix
