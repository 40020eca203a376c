// The random string engine: pool building (sets, ambiguity filter, extra characters, order and
// de-duplication), the v mod P mapping with a scripted source, whole characters, failures, and the
// rough uniformity of real draws.
#include "tools/generate/string/random_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

#include "common/text/text.h"

namespace qb::random_string {
namespace {

std::string poolText(const Options& o) {
  std::string out;
  for (char32_t c : buildPool(o)) qb::text::appendUtf8(out, c);
  return out;
}

Options only(bool lower, bool upper, bool digits, bool symbols, bool exclude, std::string extra = {}) {
  Options o;
  o.lowercase = lower;
  o.uppercase = upper;
  o.digits = digits;
  o.symbols = symbols;
  o.excludeAmbiguous = exclude;
  o.extra = std::move(extra);
  return o;
}

struct PoolCase {
  const char* name;
  Options options;
  std::string pool;
};

class Pool : public ::testing::TestWithParam<PoolCase> {};

TEST_P(Pool, IsBuiltInOrderWithoutRepeats) { EXPECT_EQ(poolText(GetParam().options), GetParam().pool); }

INSTANTIATE_TEST_SUITE_P(
    Cases, Pool,
    ::testing::Values(
        PoolCase{"defaults", Options{}, "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789"},
        PoolCase{"digitsWithoutAmbiguous", only(false, false, true, false, true), "23456789"},
        PoolCase{"extraRepeatsCollapse", only(false, false, false, false, false, "aab"), "ab"},
        PoolCase{"ambiguousExtraAddsNothing", only(true, false, false, false, true, "lo"), "abcdefghijkmnpqrstuvwxyz"},
        PoolCase{"everythingFilteredOut", only(false, false, false, false, true, "01"), ""},
        PoolCase{"symbols", only(false, false, false, true, false), "!@#$%^&*()-_=+[]{};:,.?/"},
        PoolCase{"extraAfterSetsAndKeptOnce", only(false, false, true, false, false, "9x9é"), "0123456789xé"},
        PoolCase{"emojiIsOneCharacter", only(false, false, false, false, true, "a😀b😀"), "a😀b"},
        // Lone surrogates (WTF-8 from the field) and stray bytes are all the one character U+FFFD.
        PoolCase{"loneSurrogatesAndStrayBytesAreOneReplacement",
                 only(false, false, false, false, false, "a\xED\xA0\x80\xED\xBF\xBF\xFF"), "a\uFFFD"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(RandomString, DefaultsMakeFiveStringsOfSixteenFromThePool) {
  const Batch b = generate(Options{});
  ASSERT_EQ(b.strings.size(), 5u);
  const std::string pool = poolText(Options{});
  for (const std::string& s : b.strings) {
    EXPECT_EQ(s.size(), 16u);
    for (char c : s) EXPECT_NE(pool.find(c), std::string::npos) << s;
  }
  EXPECT_FALSE(b.emptyPool);
  EXPECT_EQ(batchText(b.strings).find('\n'), 16u);
  EXPECT_NE(batchText(b.strings).back(), '\n');
}

TEST(RandomString, SizesAreTruncatedClampedOrEmpty) {
  struct Case {
    std::optional<double> length, count;
    std::size_t strings, chars;
  };
  for (const Case& c : {Case{2.9, 3.7, 3, 2}, Case{1000, 1000, 100, 256}, Case{std::nullopt, 5, 0, 0},
                        Case{5, std::nullopt, 0, 0}, Case{0, 5, 0, 0}, Case{5, -1, 0, 0}}) {
    Options o;
    o.length = c.length;
    o.count = c.count;
    const Batch b = generate(o);
    EXPECT_FALSE(b.emptyPool);
    ASSERT_EQ(b.strings.size(), c.strings);
    for (const std::string& s : b.strings) EXPECT_EQ(s.size(), c.chars);
  }
}

TEST(RandomString, EmptyPoolIsReportedWithoutDrawing) {
  int draws = 0;
  const Batch b = generate(only(false, false, false, false, true, "0O"), [&](std::span<std::uint8_t>) {
    ++draws;
    return true;
  });
  EXPECT_TRUE(b.emptyPool);
  EXPECT_TRUE(b.strings.empty());
  EXPECT_EQ(draws, 0);
}

// A scripted source: each string is one request of `length` words, and word v picks pool[v mod P].
TEST(RandomString, EachWordPicksThePoolCharacterAtItsRemainder) {
  const std::uint32_t words[] = {0, 1, 2, 3, 0xFFFFFFFFu, 7};
  int requests = 0;
  Options o = only(false, false, false, false, false, "abc");
  o.length = 3;
  o.count = 2;
  const Batch b = generate(o, [&](std::span<std::uint8_t> out) {
    EXPECT_EQ(out.size(), 3 * sizeof(std::uint32_t));
    std::memcpy(out.data(), words + 3 * requests, out.size());
    ++requests;
    return true;
  });
  EXPECT_EQ(requests, 2);
  // 0xFFFFFFFF mod 3 = 0, 7 mod 3 = 1.
  EXPECT_EQ(b.strings, (std::vector<std::string>{"abc", "aab"}));
}

TEST(RandomString, AFailingSourceStopsTheBatch) {
  int calls = 0;
  const Batch b = generate(Options{}, [&](std::span<std::uint8_t> out) {
    std::memset(out.data(), 0, out.size());
    return ++calls < 3;
  });
  EXPECT_TRUE(b.randomFailed);
  EXPECT_EQ(b.strings.size(), 2u);
}

TEST(RandomString, ExtraCharactersOutsideTheBasicPlaneComeOutWhole) {
  Options o = only(false, false, false, false, false, "😀é");
  o.length = 256;
  o.count = 10;
  for (const std::string& s : generate(o).strings) {
    ASSERT_TRUE(qb::text::isUtf8(s));
    std::size_t chars = 0;
    for (std::size_t at = 0; at < s.size(); ++chars) {
      const auto d = qb::text::decodeAt(s, at);
      EXPECT_TRUE(d.cp == U'😀' || d.cp == U'é');
      at += d.len;
    }
    EXPECT_EQ(chars, 256u);
  }
}

// 100 x 256 draws from the 56-character default pool: every character turns up, each within a wide
// band around its expected 457 (a stuck or badly biased source falls outside), and symbols never
// bring a character from outside their set.
TEST(RandomString, DrawsAreRoughlyUniform) {
  Options o;
  o.length = 256;
  o.count = 100;
  o.symbols = true;
  std::map<char, int> seen;
  for (const std::string& s : generate(o).strings)
    for (char c : s) ++seen[c];
  const std::string pool = poolText(o);
  EXPECT_EQ(seen.size(), pool.size());
  const double expected = 25600.0 / static_cast<double>(pool.size());
  for (const auto& [c, n] : seen) {
    EXPECT_NE(pool.find(c), std::string::npos) << c;
    EXPECT_GT(n, expected * 0.6) << c;
    EXPECT_LT(n, expected * 1.4) << c;
  }
  for (char c : std::string(" \"'\\<>|~`")) EXPECT_EQ(seen.count(c), 0u) << c;
}

}  // namespace
}  // namespace qb::random_string
