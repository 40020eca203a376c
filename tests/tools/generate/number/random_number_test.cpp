// The random number engine: the error rules and their order (with the two messages of our own),
// the shortest number texts, rounding with ties away from zero, whole and decimal draws, the unique
// draw, a scripted rejection, and rough uniformity.
#include "tools/generate/number/random_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace qb::random_number {
namespace {

// Defaults to ten whole numbers that may repeat. A nullopt stands for a field that the user has
// emptied, which is not the same as a field holding 0.
Options range(std::optional<double> min, std::optional<double> max, std::optional<double> count = 10,
              std::optional<double> decimals = 0, bool unique = false) {
  return Options{min, max, count, decimals, unique};
}

struct CheckCase {
  const char* name;
  Options options;
  Problem problem;
};

class Check : public ::testing::TestWithParam<CheckCase> {};

// Tests check() alone, so no numbers are drawn and even the huge ranges cost nothing.
TEST_P(Check, DecidesTheMessage) { EXPECT_EQ(check(GetParam().options), GetParam().problem); }

// Only whole numbers inside the ends count: 0.5 to 3.7 holds 1, 2 and 3, so four unique ones are
// too many, and 1.2 to 1.8 holds none. The range 0 to 4294967295 has exactly 2^32 values and is
// the widest allowed for whole draws; one more is refused. The uniqueness rule applies when
// decimals is 0, not when it is emptied, so 1000 numbers from 1 to 2 pass then.
INSTANTIATE_TEST_SUITE_P(
    Cases, Check,
    ::testing::Values(
        CheckCase{"defaults", Options{}, Problem::None},
        CheckCase{"equalEnds", range(5, 5), Problem::InvalidRange},
        CheckCase{"equalEndsWithDecimals", range(5, 5, 10, 2), Problem::InvalidRange},
        CheckCase{"reversed", range(10, 1), Problem::InvalidRange},
        CheckCase{"emptiedMaxWithMinOne", range(1, std::nullopt), Problem::InvalidRange},
        CheckCase{"emptiedMin", range(std::nullopt, 100), Problem::None},
        CheckCase{"uniqueExactlyEnough", range(1, 10, 10, 0, true), Problem::None},
        CheckCase{"uniqueOneTooMany", range(1, 10, 11, 0, true), Problem::InsufficientRange},
        CheckCase{"uniqueFractionalEnds", range(0.5, 3.7, 4, 0, true), Problem::InsufficientRange},
        CheckCase{"uniqueIgnoredWithDecimals", range(1, 2, 1000, 3, true), Problem::None},
        CheckCase{"uniqueIgnoredWithEmptiedDecimals", range(1, 2, 1000, std::nullopt, true), Problem::None},
        CheckCase{"noWholeNumber", range(1.2, 1.8), Problem::NoWholeNumber},
        CheckCase{"noWholeNumberButDecimals", range(1.2, 1.8, 10, 1), Problem::None},
        CheckCase{"exactlyTwoTo32", range(0, 4294967295.0), Problem::None},
        CheckCase{"beyondTwoTo32", range(0, 4294967296.0), Problem::RangeTooLarge},
        CheckCase{"tenToTheTen", range(0, 1e10), Problem::RangeTooLarge},
        CheckCase{"hugeWithDecimalsIsFine", range(-1e300, 1e300, 10, 2), Problem::None}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(RandomNumber, EveryProblemHasItsCatalogueKey) {
  EXPECT_EQ(problemKey(Problem::None), nullptr);
  // Compares the characters. EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(problemKey(Problem::InvalidRange), "tools.random-number.invalidRange");
  EXPECT_STREQ(problemKey(Problem::InsufficientRange), "tools.random-number.insufficientRange");
  EXPECT_STREQ(problemKey(Problem::NoWholeNumber), "tools.random-number.noWholeNumber");
  EXPECT_STREQ(problemKey(Problem::RangeTooLarge), "tools.random-number.rangeTooLarge");
}

TEST(RandomNumber, ShortestText) {
  struct Case {
    double value;
    const char* text;
  };
  // The cases sit on both sides of the change to exponent form, which comes at the same limits as
  // in JavaScript: 0.000001 is written out but 1e-7 is not, and 21 digits are written out but 1e21
  // is not. Negative zero loses its sign.
  for (const Case& c : {Case{0, "0"}, Case{-0.0, "0"}, Case{2.5, "2.5"}, Case{3, "3"}, Case{-17, "-17"},
                        Case{0.1, "0.1"}, Case{3.2e-7, "3.2e-7"}, Case{0.000001, "0.000001"},
                        Case{1e-7, "1e-7"}, Case{123456789012345680000.0, "123456789012345680000"},
                        Case{1e21, "1e+21"}, Case{-1.5e22, "-1.5e+22"}, Case{4294967295.0, "4294967295"}}) {
    EXPECT_EQ(shortestText(c.value), c.text) << c.value;
  }
}

TEST(RandomNumber, RoundingSendsExactTiesAwayFromZero) {
  struct Case {
    double value;
    int places;
    double rounded;
  };
  // A tie is judged by the value the double really holds. 0.125 is stored exactly, so it is a true
  // tie and goes to 0.13, while 2.675 and 9.995 are stored slightly below and go down.
  for (const Case& c : {Case{2.5, 0, 3}, Case{-2.5, 0, -3}, Case{0.125, 2, 0.13}, Case{-0.125, 2, -0.13},
                        Case{1.005, 2, 1.0},  // stored just below 1.005
                        Case{2.675, 2, 2.67}, Case{9.995, 2, 9.99}, Case{0.5, 0, 1}, Case{99.5, 0, 100},
                        Case{1.23456, 3, 1.235}, Case{7, 10, 7}}) {
    // Exact equality is intended: the result has to be the very double that the expected literal
    // gives, or its shortest text would show extra digits.
    EXPECT_EQ(roundToPlaces(c.value, c.places), c.rounded) << c.value << " " << c.places;
  }
}

TEST(RandomNumber, DefaultsAreTenWholeNumbersFromOneToHundred) {
  const Batch b = generate(Options{});
  ASSERT_EQ(b.numbers.size(), 10u);
  for (const std::string& n : b.numbers) {
    const int v = std::stoi(n);
    // stoi() would also accept "07" or "5.0"; turning the number back into text rules such forms
    // out.
    EXPECT_EQ(std::to_string(v), n);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 100);
  }
  const std::string text = batchText(b.numbers);
  // Ten numbers have nine separators between them and none at the end.
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 9);
  // Both searches begin just after the first comma and must meet at the same place, which shows
  // that the next comma is followed by a space as well.
  EXPECT_EQ(text.find(",", text.find(", ") + 1), text.find(", ", text.find(", ") + 1));
}

TEST(RandomNumber, FractionalEndsDrawOnlyTheWholeNumbersInside) {
  std::set<std::string> seen;
  // With 1000 draws the chance of missing one of three values is negligible. A 0 or a 4 in the set
  // would mean that the ends had been rounded outwards.
  for (const std::string& n : generate(range(0.5, 3.7, 1000)).numbers) seen.insert(n);
  EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3"}));
}

TEST(RandomNumber, DecimalsHaveAtMostTheirPlacesAndNoTrailingZero) {
  const Batch b = generate(range(0, 1, 1000, 2));
  ASSERT_EQ(b.numbers.size(), 1000u);
  for (const std::string& n : b.numbers) {
    const double v = std::stod(n);
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
    const std::size_t dot = n.find('.');
    // Whole results such as "1" have no point and nothing to check after it.
    if (dot != std::string::npos) {
      // The digits after the point: for "0.25" that is 4 - 1 - 1 = 2.
      EXPECT_LE(n.size() - dot - 1, 2u) << n;
      EXPECT_NE(n.back(), '0') << n;
    }
  }
}

TEST(RandomNumber, EmptiedDecimalsRoundToWholeNumbersAndIgnoreUnique) {
  std::set<std::string> seen;
  // With decimals at 0 this request would be refused, as three values cannot give 1000 unique
  // ones. Emptied decimals must leave the batch full, with repeats.
  const Batch b = generate(range(0, 2, 1000, std::nullopt, true));
  ASSERT_EQ(b.problem, Problem::None);
  ASSERT_EQ(b.numbers.size(), 1000u);
  for (const std::string& n : b.numbers) seen.insert(n);
  EXPECT_EQ(seen, (std::set<std::string>{"0", "1", "2"}));
}

TEST(RandomNumber, UniqueDrawIsAPermutationOfTheWholeRange) {
  for (int round = 0; round < 20; ++round) {
    // Asking for all ten values leaves no room for a repeat: a single one would make the set
    // smaller than ten. It is done twenty times because one lucky draw proves little.
    const Batch b = generate(range(1, 10, 10, 0, true));
    std::set<std::string> seen(b.numbers.begin(), b.numbers.end());
    EXPECT_EQ(seen.size(), 10u);
    // The set is ordered as text, where "1" comes before "10" and the rest, and a stray "0" would
    // come before it.
    EXPECT_EQ(*seen.begin(), "1");
  }
  // The widest range allowed, where unique numbers have to be found among 2^32 values.
  const Batch wide = generate(range(0, 4294967295.0, 1000, 0, true));
  EXPECT_EQ(std::set<std::string>(wide.numbers.begin(), wide.numbers.end()).size(), 1000u);
}

// Found by the fuzzer: above 2^53 not every whole number is a double, so offsets added in doubles
// rounded together and a unique batch repeated numbers. Such ranges are counted exactly.
TEST(RandomNumber, WholeNumbersBeyondTwoToThe53AreExactAndUnique) {
  // At 2^80 the next double is 2^28 further on: the range between them holds 2^28 + 1 whole numbers.
  const std::pair<double, double> ranges[] = {{9007199254740992.0, 9007199254741100.0},
                                              {-9007199254741100.0, -9007199254740992.0},
                                              {1208925819614629174706176.0, 1208925819614629443141632.0}};
  for (const auto& [lo, hi] : ranges) {
    // The first range holds 9007199254741100 - 9007199254740992 + 1 = 109 whole numbers and the
    // second is its mirror below zero, so both must give every value once.
    const Batch b = generate(range(lo, hi, 109, 0, true));
    ASSERT_EQ(b.numbers.size(), 109u) << lo;
    const std::set<std::string> distinct(b.numbers.begin(), b.numbers.end());
    EXPECT_EQ(distinct.size(), 109u) << lo;
  }
  const Batch b = generate(range(9007199254740992.0, 9007199254740994.0, 3, 0, true));
  const std::set<std::string> got(b.numbers.begin(), b.numbers.end());
  // The middle number is 2^53 + 1, which no double can hold, so it can appear only if the offset
  // is added in exact arithmetic.
  EXPECT_EQ(got, (std::set<std::string>{"9007199254740992", "9007199254740993", "9007199254740994"}));
}

TEST(RandomNumber, ProblemsAndEmptiedCountGiveAnEmptyBatch) {
  EXPECT_TRUE(generate(range(5, 5)).numbers.empty());
  EXPECT_TRUE(generate(range(1.2, 1.8)).numbers.empty());
  // An emptied count is not an error: the batch is empty and no problem is reported.
  const Batch b = generate(range(1, 100, std::nullopt));
  EXPECT_EQ(b.problem, Problem::None);
  EXPECT_TRUE(b.numbers.empty());
}

// A scripted source: for [0, 2] (n = 3) the limit is floor(2^32 / 3) * 3 = 4294967295, so the value
// 4294967295 is rejected and drawn again; 4 mod 3 = 1.
TEST(RandomNumber, WholeDrawRejectsTheTopRemainder) {
  // After the rejected word, 4 gives 1 and 5 gives 5 mod 3 = 2. Taking the first word as well
  // would put a 0 at the front.
  std::vector<std::uint32_t> script = {4294967295u, 4, 5};
  std::size_t at = 0;
  const Batch b = generate(range(0, 2, 2), [&](std::span<std::uint8_t> out) {
    std::vector<std::uint32_t> words(out.size() / 4);
    // The engine may ask for more words at once than the script has, so the rest is filled with
    // zeros.
    for (auto& w : words) w = at < script.size() ? script[at++] : 0;
    // The words are copied in the machine's own byte order. The request has to be a whole number
    // of 32-bit words for the sizes to match.
    std::memcpy(out.data(), words.data(), out.size());
    return true;
  });
  EXPECT_EQ(b.numbers, (std::vector<std::string>{"1", "2"}));
}

TEST(RandomNumber, AFailingSourceIsReported) {
  const Batch b = generate(Options{}, [](std::span<std::uint8_t>) { return false; });
  // A failing source has its own flag beside the problem, because the options themselves are fine.
  EXPECT_TRUE(b.randomFailed);
  EXPECT_TRUE(b.numbers.empty());
}

// 10 batches of 1000 from 1 to 10: each value near its expected 1000 (the band is over six standard
// deviations wide); the ends come up as often as the middle.
TEST(RandomNumber, WholeDrawsAreRoughlyUniform) {
  std::map<std::string, int> seen;
  for (int i = 0; i < 10; ++i)
    for (const std::string& n : generate(range(1, 10, 1000)).numbers) ++seen[n];
  // Exactly ten different texts means that no value is missing and none lies outside the range.
  ASSERT_EQ(seen.size(), 10u);
  for (const auto& [n, count] : seen) {
    // With 10000 draws and a chance of 1 in 10, the standard deviation is the root of 10000 * 0.1
    // * 0.9 = 900, which is 30, so the 200 allowed on each side is about 6.7 of them.
    EXPECT_GT(count, 800) << n;
    EXPECT_LT(count, 1200) << n;
  }
}

}  // namespace
}  // namespace qb::random_number
