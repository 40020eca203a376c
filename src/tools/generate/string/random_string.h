#pragma once
// Random strings from a character pool. The pool is built from four fixed sets and the user's extra
// characters (whole code points; WTF-8 in, UTF-8 out), filtered for ambiguous characters and
// de-duplicated in first-occurrence order. Each string takes one request of `length` 32-bit values
// from the random source, and value v picks pool[v mod P] (no rejection, so the first 2^32 mod P
// characters are a hair more likely).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/generate/random/random_source.h"

namespace qb::random_string {

inline constexpr std::string_view kLowercase = "abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view kUppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::string_view kDigits = "0123456789";
inline constexpr std::string_view kSymbols = "!@#$%^&*()-_=+[]{};:,.?/";
// l, 1, I, 0, O and o: the option's label names the first five.
inline constexpr std::string_view kAmbiguous = "l1I0Oo";

inline constexpr int kMinLength = 1, kMaxLength = 256;
inline constexpr int kMinCount = 1, kMaxCount = 100;

struct Options {
  std::optional<double> length = 16;  // none: the field was emptied
  std::optional<double> count = 5;
  bool lowercase = true;
  bool uppercase = true;
  bool digits = true;
  bool symbols = false;
  bool excludeAmbiguous = true;
  std::string extra;  // WTF-8; a byte that starts no character, or a lone surrogate, counts as U+FFFD
};

// The pool's characters in order, each distinct.
std::vector<char32_t> buildPool(const Options& options);

struct Batch {
  std::vector<std::string> strings;
  bool emptyPool = false;     // no character to draw from: the view shows its error notice
  bool randomFailed = false;  // the random source failed; strings holds what was made before
};

// Length or count as the generator takes it: truncated toward zero, none or not above 0 gives 0,
// and never more than the input's maximum.
int clampedSize(std::optional<double> value, int max);

Batch generate(const Options& options, const qb::random::RandomSource& source = qb::random::systemRandom());

// The strings joined with "\n", no trailing line break.
std::string batchText(const std::vector<std::string>& strings);

}  // namespace qb::random_string
