#pragma once
// Random numbers in a range: whole numbers (optionally all different) or numbers rounded to a count
// of decimal places, each written in its shortest form.
//
// Whole numbers use one 32-bit value per draw with rejection of the top remainder, so every value of
// [lo, hi] is equally likely; a range of more than 2^32 whole numbers cannot be drawn that way and is
// reported instead. The unique draw is a partial Fisher-Yates shuffle of the range's offsets (kept
// sparse, so a range of 2^32 costs only the draws): it takes exactly `count` draws, always ends, and
// gives the same distribution as drawing until `count` distinct values have come up, listed in the
// order in which they first came up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/generate/random/random_source.h"

namespace qb::random_number {

inline constexpr int kMinCount = 1, kMaxCount = 1000;
inline constexpr int kMinDecimals = 0, kMaxDecimals = 10;

struct Options {
  std::optional<double> min = 1;  // none: the field was emptied (counts as 0)
  std::optional<double> max = 100;
  std::optional<double> count = 10;
  std::optional<double> decimals = 0;  // none: drawn as a decimal number rounded to a whole number
  bool unique = false;
};

enum class Problem {
  None,
  InvalidRange,       // max is not greater than min
  InsufficientRange,  // unique whole numbers: fewer whole numbers in the range than asked for
  NoWholeNumber,      // whole numbers asked for, but none lies in the range
  RangeTooLarge,      // more than 2^32 whole numbers, or an end that is not a finite number
};

// The catalogue key of a problem's message ({n} in InsufficientRange stands for the count); none for
// Problem::None.
const char* problemKey(Problem problem);

Problem check(const Options& options);

struct Batch {
  Problem problem = Problem::None;
  std::vector<std::string> numbers;
  bool randomFailed = false;  // the random source failed; numbers holds what was made before
};

Batch generate(const Options& options, const qb::random::RandomSource& source = qb::random::systemRandom());

// The numbers joined with ", ".
std::string batchText(const std::vector<std::string>& numbers);

// The shortest decimal text that reads back as the same number: no trailing zeros, -0 as "0",
// exponent form below 1e-6 and from 1e21 up ("3.2e-7", "1e+21").
std::string shortestText(double value);

// `value` rounded to `places` decimal places with ties away from zero, decided on the exact binary
// value (so 1.005, which is stored a little below, goes down to 1).
double roundToPlaces(double value, int places);

}  // namespace qb::random_number
