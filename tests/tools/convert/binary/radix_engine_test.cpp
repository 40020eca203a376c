// Radix engine: prefixes per source base, invalid forms, and values beyond 64 bits.
#include "tools/convert/binary/radix_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qb::radix::Base;

// Checks conversion between bases 2, 8, 10 and 16. convert turns text into four digit strings at
// once, ordered binary, octal, decimal, hexadecimal, while read gives a number that is rendered
// one base at a time through digits or write. Tables cover accepted, rejected and blank text; the
// long inputs are checked by round trips and against bits worked out in the test itself.
struct Row {
  const char* text;
  Base base;
  const char* bin;
  const char* oct;
  const char* dec;
  const char* hex;
};

TEST(RadixEngine, ConvertsValidInput) {
  const Row rows[] = {
      {"255", Base::Dec, "11111111", "377", "255", "FF"},
      {"FF", Base::Hex, "11111111", "377", "255", "FF"},
      {"ff", Base::Hex, "11111111", "377", "255", "FF"},
      {"0xFF", Base::Hex, "11111111", "377", "255", "FF"},
      {"0XFF", Base::Hex, "11111111", "377", "255", "FF"},
      {"0b1010", Base::Bin, "1010", "12", "10", "A"},
      {"0B1010", Base::Bin, "1010", "12", "10", "A"},
      {"0o17", Base::Oct, "1111", "17", "15", "F"},
      // Another base's prefix is digits: in base 16, 0b1 is B1.
      {"0b1", Base::Hex, "10110001", "261", "177", "B1"},
      {"00012", Base::Dec, "1100", "14", "12", "C"},
      {"0", Base::Dec, "0", "0", "0", "0"},
      {"0x0", Base::Hex, "0", "0", "0", "0"},
      {"11", Base::Dec, "1011", "13", "11", "B"},
      {"11", Base::Bin, "11", "3", "3", "3"},
      {"  42\n", Base::Dec, "101010", "52", "42", "2A"},
      {"18446744073709551616", Base::Dec, nullptr, "2000000000000000000000", "18446744073709551616",
       "10000000000000000"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const qb::radix::Conversion c = qb::radix::convert(r.text, r.base);
    ASSERT_FALSE(c.invalid);
    // A null column is skipped, so a row can leave out a value too long to write in the table.
    if (r.bin) {
      EXPECT_EQ(c.digits[0], r.bin);
    }
    if (r.oct) {
      EXPECT_EQ(c.digits[1], r.oct);
    }
    EXPECT_EQ(c.digits[2], r.dec);
    EXPECT_EQ(c.digits[3], r.hex);
  }
  // The input is 2 to the power 64, the first value that needs a 65th bit: a one and 64 zeros. Its
  // row above leaves the binary column null.
  EXPECT_EQ(qb::radix::convert("18446744073709551616", Base::Dec).digits[0], "1" + std::string(64, '0'));
}

// A prefix is accepted once, in its own base and with digits after it: 0x10 fails in decimal,
// 0x0xff and a bare 0x fail in hexadecimal.
TEST(RadixEngine, RejectsInvalidInput) {
  const std::pair<const char*, Base> rows[] = {
      {"0x", Base::Hex},    {"0x10", Base::Dec}, {"12", Base::Bin},    {"9", Base::Oct},      {"-5", Base::Dec},
      {"+5", Base::Dec},    {"1_000", Base::Dec}, {"1,000", Base::Dec}, {"1 000", Base::Dec},  {"1.5", Base::Dec},
      {"1e3", Base::Dec},   {"ff0xff", Base::Hex}, {"0x0xff", Base::Hex}, {"g", Base::Hex},   {"0o", Base::Oct},
      {"0b", Base::Bin},    {"\xEF\xBC\x91", Base::Dec},  // a full-width digit one
  };
  for (const auto& [text, base] : rows) {
    SCOPED_TRACE(text);
    const qb::radix::Conversion c = qb::radix::convert(text, base);
    EXPECT_TRUE(c.invalid);
    EXPECT_TRUE(c.empty());
  }
}

TEST(RadixEngine, BlankInputIsNoValueAndNoError) {
  // The last text is an ideographic space in UTF-8, so blank covers more than ASCII white space.
  for (const char* text : {"", "  ", "\xE3\x80\x80"}) {
    const qb::radix::Conversion c = qb::radix::convert(text, Base::Dec);
    EXPECT_FALSE(c.invalid);
    EXPECT_TRUE(c.empty());
  }
}

TEST(RadixEngine, HundredThousandDigitsRoundTrip) {
  std::string big(100000, '7');
  // Makes the two ends of the number differ, so a reversed result could not pass.
  big[0] = '9';
  const qb::radix::Conversion c = qb::radix::convert(big, Base::Dec);
  ASSERT_FALSE(c.invalid);
  EXPECT_EQ(c.digits[2], big);
  const qb::radix::Conversion back = qb::radix::convert(c.digits[3], Base::Hex);
  EXPECT_EQ(back.digits[2], big);
  EXPECT_EQ(back.digits[0], c.digits[0]);
}

// Power-of-two outputs are cut from the limbs digit by digit, across limb boundaries and in pieces:
// check them against a plain re-grouping of the bits of a long hexadecimal input.
TEST(RadixEngine, LongPowerOfTwoOutputsMatchTheBits) {
  std::string hex = "3";
  // 7 shares no factor with 16, so each run of 16 steps uses every hexadecimal digit once, and i /
  // 16 shifts the order from one run to the next.
  for (int i = 0; hex.size() < 70000; ++i) hex += "0123456789ABCDEF"[(i * 7 + i / 16) % 16];
  std::string bits;
  for (const char c : hex) {
    const int v = c <= '9' ? c - '0' : c - 'A' + 10;
    for (int b = 3; b >= 0; --b) bits += (v >> b) & 1 ? '1' : '0';
  }
  // The leading 3 expands to 0011; its two zeros go because digits() writes none in front.
  bits.erase(0, bits.find('1'));
  // Octal groups count from the right, so the padding goes on the left. 70,000 hexadecimal digits
  // leave 279,998 bits, remainder 2, so one zero is added; the outer % 3 adds none when the length
  // already fits.
  std::string padded = std::string((3 - bits.size() % 3) % 3, '0') + bits, octal;
  for (std::size_t i = 0; i < padded.size(); i += 3)
    octal += static_cast<char>('0' + (padded[i] - '0') * 4 + (padded[i + 1] - '0') * 2 + (padded[i + 2] - '0'));

  const qb::radix::Reading r = qb::radix::read("0x" + hex, Base::Hex);
  ASSERT_EQ(r.kind, qb::radix::Reading::Kind::Value);
  EXPECT_EQ(r.number.digits(Base::Bin), bits);
  EXPECT_EQ(r.number.digits(Base::Oct), octal);
  EXPECT_EQ(r.number.digits(Base::Hex), hex);
  int pieces = 0;
  std::string streamed;
  // The pieces must arrive in order, as they are simply appended.
  r.number.write(Base::Bin, [&](std::string_view piece) {
    ++pieces;
    streamed.append(piece);
  });
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(streamed, bits);
  // Decimal and back gives the same bits.
  EXPECT_EQ(qb::radix::read(r.number.digits(Base::Dec), Base::Dec).number.digits(Base::Hex), hex);
}

}  // namespace
