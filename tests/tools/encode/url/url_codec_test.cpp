// URL codec engine: the two safe sets, upper-case hex, lone surrogates, strict UTF-8 decoding and the
// reserved escapes that mode `uri` keeps as typed.
#include "tools/encode/url/url_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qb::urlcodec::Mode;

// Runs encode and decode over tables of byte strings, each row once in Component and once in Uri
// mode. A Row holds one input and the text each mode must give; a null component means that
// neither mode may return a value. The last two tests leave the tables: one checks how convert
// reports failure and output, the other that decoding undoes encoding.
struct Row {
  std::string in;
  const char* component;  // nullptr: a failure
  const char* uri;
};

TEST(UrlCodec, Encodes) {
  // Escapes are made byte by byte, so U+00E9, stored as C3 A9, becomes %C3%A9. The last two rows
  // sit on the edge of the surrogate range: ED BF BF would be U+DFFF and fails, while ED 9F BF is
  // U+D7FF and passes.
  const Row rows[] = {
      {"a b&c=d/\xC3\xA9", "a%20b%26c%3Dd%2F%C3%A9", "a%20b&c=d/%C3%A9"},
      {"a+b", "a%2Bb", "a+b"},
      {"%20", "%2520", "%2520"},
      {"100%", "100%25", "100%25"},
      {"[x]", "%5Bx%5D", "%5Bx%5D"},
      {"-._~!*'()", "-._~!*'()", "-._~!*'()"},
      {";,/?:@&=+$#", "%3B%2C%2F%3F%3A%40%26%3D%2B%24%23", ";,/?:@&=+$#"},
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80", "%F0%9F%98%80"},
      {std::string("\0\x7F", 2), "%00%7F", "%00%7F"},
      {std::string(qb::urlcodec::kSample),
       "https%3A%2F%2Fexample.com%2Fsearch%3Fq%3D%E5%BC%80%E5%8F%91%E8%80%85%20%E5%B7%A5%E5%85%B7%26page%3D1",
       "https://example.com/search?q=%E5%BC%80%E5%8F%91%E8%80%85%20%E5%B7%A5%E5%85%B7&page=1"},
      // Lone surrogates (WTF-8 from the interface) fail; a real pair arrives as one code point.
      {"a\xED\xA0\x80", nullptr, nullptr},
      {"\xED\xBF\xBF", nullptr, nullptr},
      {"\xED\x9F\xBF", "%ED%9F%BF", "%ED%9F%BF"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.in);
    const auto c = qb::urlcodec::encode(r.in, Mode::Component);
    const auto u = qb::urlcodec::encode(r.in, Mode::Uri);
    if (r.component) {
      // Both results are dereferenced next, so a missing one has to end the test here.
      ASSERT_TRUE(c && u);
      EXPECT_EQ(*c, r.component);
      EXPECT_EQ(*u, r.uri);
    } else {
      EXPECT_FALSE(c);
      EXPECT_FALSE(u);
    }
  }
}

TEST(UrlCodec, Decodes) {
  // Uri mode keeps reserved escapes in the letter case they came in: of %2f%3A%23%25 only %25 is
  // decoded, which gives %2f%3A%23%. A plus sign stays a plus in both modes and is not read as a
  // space.
  const Row rows[] = {
      {"%2F%20", "/ ", "%2F "},
      {"%2f%3A%23%25", "/:#%", "%2f%3A%23%"},
      {"%e4%bd%a0", "\xE4\xBD\xA0", "\xE4\xBD\xA0"},
      {"a b+c", "a b+c", "a b+c"},
      {"%41%7e", "A~", "A~"},
      {"%F0%9F%98%80", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      {"%F4%8F%BF%BF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"%00", std::string("\0", 1).c_str(), nullptr},
      {"100%", nullptr, nullptr},
      {"%", nullptr, nullptr},
      {"%Z1", nullptr, nullptr},
      {"%ZZ", nullptr, nullptr},
      {"%4", nullptr, nullptr},
      {"%E4%B8", nullptr, nullptr},           // truncated
      {"%E4%B8x", nullptr, nullptr},
      {"%E4\xB8\xAD", nullptr, nullptr},      // the rest not as escapes
      {"%C0%AF", nullptr, nullptr},           // overlong
      {"%E0%80%AF", nullptr, nullptr},        // overlong
      {"%ED%A0%80", nullptr, nullptr},        // surrogate
      {"%F4%90%80%80", nullptr, nullptr},     // above U+10FFFF
      {"%F5%80%80%80", nullptr, nullptr},
      {"%80", nullptr, nullptr},              // lone continuation
      {"%C3%A9%A9", nullptr, nullptr},
      {"%C3%28", nullptr, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.in);
    const auto c = qb::urlcodec::decode(r.in, Mode::Component);
    const auto u = qb::urlcodec::decode(r.in, Mode::Uri);
    if (r.component) {
      ASSERT_TRUE(c && u);
      // A measured length stops at the first NUL and would be 0 for the %00 row, so that row
      // passes its length of 1 by hand.
      EXPECT_EQ(*c, std::string(r.component, r.in == "%00" ? 1 : std::char_traits<char>::length(r.component)));
      // A null uri beside a non-null component means only that the Uri text is not compared; that
      // decoding succeeded was already asserted.
      if (r.uri) {
        EXPECT_EQ(*u, r.uri);
      }
    } else {
      EXPECT_FALSE(c);
      EXPECT_FALSE(u);
    }
  }
}

TEST(UrlCodec, OutcomeOfTheView) {
  EXPECT_FALSE(qb::urlcodec::convert("", qb::urlcodec::Direction::Decode, Mode::Uri).failed);
  EXPECT_EQ(qb::urlcodec::convert("", qb::urlcodec::Direction::Encode, Mode::Uri).output, "");
  EXPECT_TRUE(qb::urlcodec::convert("%", qb::urlcodec::Direction::Decode, Mode::Component).failed);
  EXPECT_EQ(qb::urlcodec::convert(" ", qb::urlcodec::Direction::Encode, Mode::Component).output, "%20");
}

TEST(UrlCodec, RoundTripsEveryCodePointClass) {
  // After the ASCII part come the first and last code points of each longer UTF-8 length: U+0080
  // and U+07FF, U+0800 and U+FFFF, U+10000 and U+10FFFF.
  const std::string text = "aZ09 \x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF;/?#%[]";
  for (const Mode m : {Mode::Component, Mode::Uri}) {
    const auto encoded = qb::urlcodec::encode(text, m);
    ASSERT_TRUE(encoded);
    // Component mode decodes the output of both encoders. Uri mode would leave the %2F that
    // Component encoding writes for a slash as it is.
    EXPECT_EQ(qb::urlcodec::decode(*encoded, Mode::Component), text);
  }
}

}  // namespace
