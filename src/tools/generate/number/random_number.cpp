// The checks, the two draws and the number texts; see random_number.h.
#include "tools/generate/number/random_number.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace qb::random_number {

namespace {

constexpr double kTwo32 = 4294967296.0;

int wholeCount(std::optional<double> value, int max) {
  if (!value || std::isnan(*value) || *value < 1) return 0;
  if (*value >= max) return max;
  return static_cast<int>(std::trunc(*value));
}

// Decimals as the generator takes it: none stays none; otherwise truncated and kept within 0..10.
std::optional<int> decimalPlaces(std::optional<double> value) {
  if (!value || std::isnan(*value)) return std::nullopt;
  if (*value <= kMinDecimals) return kMinDecimals;
  if (*value >= kMaxDecimals) return kMaxDecimals;
  return static_cast<int>(std::trunc(*value));
}

// Draws 32-bit values one at a time from the source.
class Words {
 public:
  explicit Words(const qb::random::RandomSource& source) : source_(source) {}
  bool next(std::uint32_t* v) {
    if (at_ == buffer_.size()) {
      if (!qb::random::fillWords(source_, buffer_)) return false;
      at_ = 0;
    }
    *v = buffer_[at_++];
    return true;
  }

 private:
  const qb::random::RandomSource& source_;
  std::vector<std::uint32_t> buffer_ = std::vector<std::uint32_t>(64);
  std::size_t at_ = 64;
};

// A uniform offset in [0, n) for 1 <= n <= 2^32, rejecting the top remainder.
bool uniformOffset(Words& words, std::uint64_t n, std::uint64_t* offset) {
  const std::uint64_t limit = (std::uint64_t{1} << 32) / n * n;
  std::uint32_t v = 0;
  do {
    if (!words.next(&v)) return false;
  } while (v >= limit);
  *offset = v % n;
  return true;
}

}  // namespace

namespace {

// Whole numbers from 2^53 on are not all doubles: "lo + offset" in doubles would round, so that two
// offsets give the same number. Such ranges are counted in 128-bit integers (a range of at most 2^32
// whole numbers between doubles ends below 2^85, where a double converts exactly).
constexpr double kExactLimit = 9007199254740992.0;  // 2^53
__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;

std::string wideText(Wide v) {
  const bool negative = v < 0;
  UWide u = negative ? static_cast<UWide>(-(v + 1)) + 1 : static_cast<UWide>(v);
  std::string digits;
  do {
    digits.push_back(static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  } while (u != 0);
  if (negative) digits.push_back('-');
  return std::string(digits.rbegin(), digits.rend());
}

// The whole number lo + offset as text: in doubles where they are exact (keeping the shortest form),
// in 128-bit integers beyond.
std::string wholeText(double lo, double hi, std::uint64_t offset) {
  if (std::fabs(lo) < kExactLimit && std::fabs(hi) < kExactLimit) return shortestText(lo + static_cast<double>(offset));
  return wideText(static_cast<Wide>(lo) + static_cast<Wide>(offset));
}

}  // namespace

const char* problemKey(Problem problem) {
  switch (problem) {
    case Problem::None: return nullptr;
    case Problem::InvalidRange: return "tools.random-number.invalidRange";
    case Problem::InsufficientRange: return "tools.random-number.insufficientRange";
    case Problem::NoWholeNumber: return "tools.random-number.noWholeNumber";
    case Problem::RangeTooLarge: return "tools.random-number.rangeTooLarge";
  }
  return nullptr;
}

Problem check(const Options& options) {
  const double min = options.min.value_or(0), max = options.max.value_or(0);
  if (std::isnan(min) || std::isnan(max) || !(max > min)) return Problem::InvalidRange;
  const std::optional<int> places = decimalPlaces(options.decimals);
  if (!std::isfinite(min) || !std::isfinite(max)) return Problem::RangeTooLarge;
  if (places != 0) return Problem::None;
  const double lo = std::ceil(min), hi = std::floor(max);
  const double wholeNumbers = hi < lo ? 0 : hi - lo + 1;
  if (options.unique && wholeCount(options.count, kMaxCount) > wholeNumbers) return Problem::InsufficientRange;
  if (wholeNumbers == 0) return Problem::NoWholeNumber;
  if (wholeNumbers > kTwo32) return Problem::RangeTooLarge;
  return Problem::None;
}

Batch generate(const Options& options, const qb::random::RandomSource& source) {
  Batch batch;
  batch.problem = check(options);
  const int count = wholeCount(options.count, kMaxCount);
  if (batch.problem != Problem::None || count == 0) return batch;

  const double min = options.min.value_or(0), max = options.max.value_or(0);
  const std::optional<int> places = decimalPlaces(options.decimals);
  Words words(source);
  batch.numbers.reserve(static_cast<std::size_t>(count));

  if (places == 0) {
    const double lo = std::ceil(min);
    const auto n = static_cast<std::uint64_t>(std::floor(max) - lo + 1);
    if (options.unique) {
      // Partial Fisher-Yates over the offsets 0..n-1: slot i holds offset i until a swap moves it.
      std::unordered_map<std::uint64_t, std::uint64_t> moved;
      const auto at = [&](std::uint64_t i) {
        const auto it = moved.find(i);
        return it == moved.end() ? i : it->second;
      };
      for (std::uint64_t i = 0; i < static_cast<std::uint64_t>(count); ++i) {
        std::uint64_t r = 0;
        if (!uniformOffset(words, n - i, &r)) {
          batch.randomFailed = true;
          break;
        }
        const std::uint64_t j = i + r;
        const std::uint64_t picked = at(j);
        moved[j] = at(i);
        batch.numbers.push_back(wholeText(lo, std::floor(max), picked));
      }
      return batch;
    }
    for (int i = 0; i < count; ++i) {
      std::uint64_t r = 0;
      if (!uniformOffset(words, n, &r)) {
        batch.randomFailed = true;
        break;
      }
      batch.numbers.push_back(wholeText(lo, std::floor(max), r));
    }
    return batch;
  }

  const int d = places.value_or(0);
  for (int i = 0; i < count; ++i) {
    std::uint32_t v = 0;
    if (!words.next(&v)) {
      batch.randomFailed = true;
      break;
    }
    const double u = static_cast<double>(v) / kTwo32;
    // With ends near the largest doubles the span itself overflows; the weighted form does not.
    const double span = max - min;
    const double x = std::isfinite(span) ? min + u * span : min * (1 - u) + max * u;
    batch.numbers.push_back(shortestText(roundToPlaces(x, d)));
  }
  return batch;
}

std::string batchText(const std::vector<std::string>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i) out += ", ";
    out += numbers[i];
  }
  return out;
}

std::string shortestText(double value) {
  if (value == 0) return "0";  // also -0
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Shortest round-trip digits and the decimal exponent, then the layout of the usual number text.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string s(buf, r.ptr);
  std::string sign;
  if (s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  const std::size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits = s.substr(0, e);
  if (digits.size() > 1) digits.erase(1, 1);  // the point after the first digit
  const int k = static_cast<int>(digits.size());
  const int n = exponent + 1;  // position of the decimal point relative to the digits
  std::string out;
  if (k <= n && n <= 21) {
    out = digits + std::string(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out = digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  } else {
    out = digits.substr(0, 1);
    if (k > 1) out += "." + digits.substr(1);
    out += (n - 1 < 0 ? "e-" : "e+") + std::to_string(std::abs(n - 1));
  }
  return sign + out;
}

double roundToPlaces(double value, int places) {
  if (!std::isfinite(value)) return value;
  // printf rounds the exact binary value correctly but sends exact ties to even. An exact tie at
  // `places` digits means value * 2^(places+1) is an odd whole number; there the text with one more
  // digit (ending in 5) is rounded away from zero by hand.
  const double scaled = std::ldexp(value, places + 1);
  const bool tie = std::fabs(scaled) < 9007199254740992.0 && std::trunc(scaled) == scaled &&
                   std::fmod(std::fabs(scaled), 2.0) == 1.0;
  char buf[400];
  if (!tie) {
    std::snprintf(buf, sizeof buf, "%.*f", places, value);
    return std::strtod(buf, nullptr);
  }
  std::snprintf(buf, sizeof buf, "%.*f", places + 1, value);
  std::string s(buf);
  s.pop_back();  // the final 5
  if (!s.empty() && s.back() == '.') s.pop_back();
  // Add one unit in the last place to the magnitude.
  std::size_t i = s.size();
  while (i > 0) {
    --i;
    if (s[i] == '.' || s[i] == '-') continue;
    if (s[i] == '9') {
      s[i] = '0';
      continue;
    }
    ++s[i];
    return std::strtod(s.c_str(), nullptr);
  }
  // Every digit was a 9: one more digit in front.
  const std::size_t first = (s[0] == '-') ? 1 : 0;
  s.insert(first, "1");
  return std::strtod(s.c_str(), nullptr);
}

}  // namespace qb::random_number
