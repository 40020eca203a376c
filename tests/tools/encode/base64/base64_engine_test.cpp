// Base64 engine: both alphabets, the decode steps (trim, padding restored, forgiving decode, strict
// UTF-8, byte-order mark), and the codec against a plain reference on every length and byte value.
#include "tools/encode/base64/base64_codec.h"
#include "tools/encode/base64/base64_engine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using qb::base64::decodeText;
using qb::base64::encodeText;

TEST(Base64, Encodes) {
  const std::tuple<std::string, const char*, const char*> rows[] = {
      {"Hello", "SGVsbG8=", "SGVsbG8"},
      {"???", "Pz8/", "Pz8_"},
      {"~~", "fn4=", "fn4"},
      {"\xE4\xBD\xA0\xE5\xA5\xBD", "5L2g5aW9", "5L2g5aW9"},
      {" ", "IA==", "IA"},
      {"\n a \n", "CiBhIAo=", "CiBhIAo"},
      {std::string(qb::base64::kSample), "5L2g5aW9LFF1aWxsYmVuY2gh", "5L2g5aW9LFF1aWxsYmVuY2gh"},
      {"", "", ""},
      // A lone surrogate from the interface is encoded as U+FFFD.
      {"a\xED\xA0\x80", "Ye+/vQ==", "Ye-_vQ"},
  };
  for (const auto& [text, standard, urlSafe] : rows) {
    EXPECT_EQ(encodeText(text, false), standard) << text;
    EXPECT_EQ(encodeText(text, true), urlSafe) << text;
  }
}

TEST(Base64, Decodes) {
  const std::pair<const char*, const char*> rows[] = {
      {"SGVsbG8", "Hello"},
      {"SGVsbG8=", "Hello"},
      {"  SGVsbG8=\n", "Hello"},
      {"\xE3\x80\x80SGVsbG8=\xC2\xA0", "Hello"},
      {"Pz8_", "???"},
      {"Pz8/", "???"},
      {"SGl=", "Hi"},            // leftover bits ignored
      {"SGk", "Hi"},
      {"77u/SGk=", "Hi"},        // byte-order mark dropped
      {"SGVs\nbG8=", "Hello"},   // inner line break removed
      {"SGVs bG8", "Hello"},
      {"5L2g\r\n5aW9", "\xE4\xBD\xA0\xE5\xA5\xBD"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [in, out] : rows) {
    const auto r = decodeText(in);
    ASSERT_TRUE(r) << in;
    EXPECT_EQ(*r, out) << in;
  }
  // Mixed alphabets in one text.
  EXPECT_EQ(decodeText("Pz8_Pz8/"), "??????");
}

TEST(Base64, RejectsWhatIsNotBase64OrNotText) {
  for (const char* in : {"SGVsb", "SGk=SGk=", "/w==", "SGVsbG8===", "S===", "SG\xC2\xA0Vs", "SGVs*bG8", "=", "A",
                         "SGVsbG8==A", "wA=="}) {
    EXPECT_FALSE(decodeText(in)) << in;
  }
}

TEST(Base64, OutcomeOfTheView) {
  using qb::base64::Direction;
  EXPECT_EQ(qb::base64::convert("   ", Direction::Decode, false).output, "");
  EXPECT_FALSE(qb::base64::convert("   ", Direction::Decode, false).failed);
  EXPECT_EQ(qb::base64::convert(" ", Direction::Encode, false).output, "IA==");
  EXPECT_TRUE(qb::base64::convert("SGVsb", Direction::Decode, true).failed);
}

// A plain bit-by-bit Base64 to check the table-driven codec against.
std::string referenceEncode(const std::string& bytes) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (const unsigned char c : bytes) {
    buffer = (buffer << 8) | c;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out.push_back(a[(buffer >> bits) & 63]);
    }
  }
  if (bits > 0) out.push_back(a[(buffer << (6 - bits)) & 63]);
  while (out.size() % 4) out.push_back('=');
  return out;
}

TEST(Base64Codec, MatchesAReferenceOnEveryLengthAndByte) {
  std::mt19937 rng(7);
  for (std::size_t len = 0; len < 200; ++len) {
    std::string bytes(len, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
    const std::string encoded = qb::base64::encodeBytes(bytes, false);
    ASSERT_EQ(encoded, referenceEncode(bytes)) << len;
    std::string unpadded = encoded;
    while (!unpadded.empty() && unpadded.back() == '=') unpadded.pop_back();
    ASSERT_EQ(qb::base64::decodeUnpadded(unpadded), bytes) << len;
  }
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(qb::base64::decodeUnpadded(qb::base64::encodeBytes(all, true)), all);
}

// Long inputs take the vector path (24 bytes a step) and, from a few MB on, several threads; both
// alphabets must match the reference exactly, whatever the offset at which a step starts.
TEST(Base64Codec, LongInputsMatchTheReferenceInBothAlphabets) {
  std::mt19937 rng(11);
  for (const std::size_t len : {std::size_t{1000}, std::size_t{4099}, std::size_t{5u << 20}}) {
    std::string bytes(len, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
    const std::string expected = referenceEncode(bytes);
    ASSERT_EQ(qb::base64::encodeBytes(bytes, false), expected) << len;
    std::string urlSafe = expected;
    for (char& c : urlSafe) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!urlSafe.empty() && urlSafe.back() == '=') urlSafe.pop_back();
    ASSERT_EQ(qb::base64::encodeBytes(bytes, true), urlSafe) << len;
    ASSERT_EQ(qb::base64::decodeUnpadded(urlSafe), bytes) << len;
  }
}

TEST(Base64Codec, StrictUtf8) {
  for (const char* ok : {"", "abc", "\xC2\x80", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xF0\x90\x80\x80",
                         "\xF4\x8F\xBF\xBF", "0123456789abcdef\xE4\xBD\xA0"})
    EXPECT_TRUE(qb::base64::isStrictUtf8(ok)) << ok;
  for (const char* bad : {"\x80", "\xC0\xAF", "\xC1\xBF", "\xE0\x9F\xBF", "\xED\xA0\x80", "\xF0\x8F\xBF\xBF",
                          "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "\xE4\xBD", "0123456789abcdef\xE4\xBD",
                          "\xC3\x28"})
    EXPECT_FALSE(qb::base64::isStrictUtf8(bad)) << bad;
}

}  // namespace
