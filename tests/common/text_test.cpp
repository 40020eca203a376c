// The shared text layer: strict UTF-8, WTF-8 round trips, wide trim and positions.
#include <gtest/gtest.h>

#include "common/failure.h"
#include "common/text/script_number.h"
#include "common/text/text.h"

namespace {

using qb::text::isUtf8;

// The refused rows sit just past a rule: C0 AF and E0 80 AF both spell U+002F, which fits in one
// byte, ED A0 80 spells U+D800, and F4 90 80 80 spells U+110000, one above the limit.
TEST(Utf8, ValidationTable) {
  struct Row {
    std::string bytes;
    bool ok;
  } rows[] = {
      {"", true},
      {"plain", true},
      {"\xC3\xA9", true},              // é
      {"\xF0\x9F\x98\x80", true},      // U+1F600
      {"\xC0\xAF", false},             // overlong
      {"\xE0\x80\xAF", false},         // overlong, three bytes
      {"\xED\xA0\x80", false},         // surrogate
      {"\xF4\x90\x80\x80", false},     // above U+10FFFF
      {"\xC3", false},                 // truncated
      {"\xFF", false},
  };
  for (const Row& r : rows) EXPECT_EQ(isUtf8(r.bytes), r.ok) << r.bytes;
}

TEST(Wtf8, LoneSurrogatesSurviveBothWays) {
  // D800 is followed by a letter and DC00 comes after a finished pair, so both stand alone and
  // take three bytes each; D83D DE00 is a real pair and becomes one four-byte character.
  const std::u16string in = {u'a', 0xD800, u'b', 0xD83D, 0xDE00, 0xDC00};
  const std::string w = qb::text::wtf8FromUtf16(in.data(), in.size());
  // The literal is split before the b because a hex escape takes in every hex digit that follows,
  // and b is one.
  EXPECT_EQ(w, std::string("a\xED\xA0\x80" "b\xF0\x9F\x98\x80\xED\xB0\x80"));
  EXPECT_FALSE(isUtf8(w));
  EXPECT_EQ(qb::text::utf16FromWtf8(w), in);
}

// The decoder takes ASCII eight bytes at a time: runs of every length around that block size, next
// to each kind of multi-byte form and a broken byte, must decode as the pieces do one by one.
TEST(Wtf8, AsciiRunsOfEveryLengthBetweenOtherForms) {
  const std::pair<std::string, std::u16string> forms[] = {
      {"\xC3\xA9", u"\u00E9"},
      {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"\xED\xA0\x80", {0xD800}},
      {"\xFF", u"\uFFFD"},
  };
  // Runs of 0 to 17 cover no block, one and two whole blocks, and one byte less or more than each.
  for (std::size_t run = 0; run <= 17; ++run) {
    std::string bytes;
    std::u16string expected;
    for (const auto& [form, units] : forms) {
      for (std::size_t k = 0; k < run; ++k) {
        // Letters differ within a run, so a dropped or swapped unit shows.
        bytes += static_cast<char>('a' + k);
        expected += static_cast<char16_t>('a' + k);
      }
      bytes += form;
      expected += units;
    }
    // The closing run has no form after it, so the decoder also meets the end of input inside, at
    // and just past a block.
    bytes += std::string(run, 'z');
    expected += std::u16string(run, u'z');
    EXPECT_EQ(qb::text::utf16FromWtf8(bytes), expected) << run;
  }
}

TEST(Trim, WideSetAtBothEndsOnly) {
  EXPECT_EQ(qb::text::trimWide("\xEF\xBB\xBF \t a b \xE3\x80\x80\n"), "a b");
  EXPECT_EQ(qb::text::trimWide("\xC2\xA0x\xE2\x80\xA9"), "x");
  EXPECT_TRUE(qb::text::isBlank(" \xE2\x80\x8A\r\n"));
  EXPECT_FALSE(qb::text::isBlank("\xE2\x80\x8B"));  // zero-width space is not white space
  EXPECT_EQ(qb::text::trimWide("\xFF "), "\xFF");   // a broken byte is kept
}

TEST(Position, LinesAndColumns) {
  // Byte offsets: CR LF at 2 and 3, the two-byte character at 4, the four-byte one at 6, x at 10,
  // a lone CR at 11, y at 12. Offset 10 is column 3 in code points but 4 in UTF-16, where the
  // four-byte character counts twice.
  const std::string t = "ab\r\n\xC3\xA9\xF0\x9F\x98\x80x\ry";
  auto at = [&](std::size_t off, qb::text::Unit u = qb::text::Unit::CodePoint) {
    const auto lc = qb::text::lineColumn(t, off, u);
    return std::pair{lc.line, lc.column};
  };
  EXPECT_EQ(at(0), std::pair(1, 1));
  EXPECT_EQ(at(2), std::pair(1, 3));
  EXPECT_EQ(at(4), std::pair(2, 1));
  EXPECT_EQ(at(10), std::pair(2, 3));
  EXPECT_EQ(at(10, qb::text::Unit::Utf16), std::pair(2, 4));
  EXPECT_EQ(at(12), std::pair(3, 1));
}

TEST(Failure, CarriesAnOptionalPosition) {
  qb::Result<std::string> ok = std::string("x");
  qb::Result<std::string> bad = qb::Failure::atPosition("Unexpected", 2, 5);
  EXPECT_TRUE(ok.ok());
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.failure().at->column, 5);
  EXPECT_FALSE(qb::Failure::plain("m").at.has_value());
}

// Plain digits run up to but not including 1e21 and down to 1e-6. 9007199254740993 is 2^53 + 1,
// which a double can't hold, so the literal itself already rounds to ...992.
TEST(ScriptNumber, WrittenAsAScriptWritesThem) {
  struct Row {
    double value;
    const char* text;
  } rows[] = {
      {0, "0"},          {-0.0, "0"},
      {0.1, "0.1"},      {1.1, "1.1"},
      {-2.5, "-2.5"},    {123456789012345680000.0, "123456789012345680000"},
      {1e21, "1e+21"},   {1.5e300, "1.5e+300"},
      {1e-6, "0.000001"}, {1e-7, "1e-7"},
      {9007199254740993.0, "9007199254740992"},
      {5e-324, "5e-324"},
  };
  for (const Row& r : rows) EXPECT_EQ(qb::text::scriptNumber(r.value), r.text) << r.text;
  EXPECT_EQ(qb::text::scriptNumber(1.0 / 0.0), "Infinity");
  EXPECT_EQ(qb::text::scriptNumber(-1.0 / 0.0), "-Infinity");
  EXPECT_EQ(qb::text::scriptNumber(0.0 / 0.0), "NaN");
}

}  // namespace
