// Variable-name engine: the splitting rules and the eight styles with full case mapping.
#include "tools/convert/variable-name/naming.h"

#include "common/text/case_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(VariableName, SplitsIntoWords) {
  const std::pair<const char*, Words> rows[] = {
      {"user profile name", {"user", "profile", "name"}},
      {"user_profile_name", {"user", "profile", "name"}},
      {"user-profile-name", {"user", "profile", "name"}},
      {"userProfileName", {"user", "profile", "name"}},
      {"UserProfileName", {"user", "profile", "name"}},
      {"XMLParserFactory", {"xml", "parser", "factory"}},
      {"getJSONResponseCode", {"get", "json", "response", "code"}},
      {"userID", {"user", "id"}},
      {"HTML5Parser", {"html5", "parser"}},
      {"a1B2C", {"a1", "b2", "c"}},
      {"__a--b  c", {"a", "b", "c"}},
      {"user.profile", {"user.profile"}},
      {"\xC3\x84pfelBaum", {"\xC3\xA4pfel", "baum"}},
      {"foo\xC3\x89tat", {"foo\xC3\xA9tat"}},
      {"ABC", {"abc"}},
      {"aBCDef", {"a", "bc", "def"}},
      {"a\xE3\x80\x80" "b\xC2\xA0" "c", {"a", "b", "c"}},
      {"   ", {}},
      {"_-_", {}},
      {"", {}},
  };
  for (const auto& [text, words] : rows) EXPECT_EQ(qb::varname::splitWords(text), words) << text;
}

TEST(VariableName, WritesTheEightStyles) {
  const qb::varname::Styles s = qb::varname::styles("userProfileName");
  const std::array<std::string, 8> expected = {"userProfileName",   "UserProfileName",   "user_profile_name",
                                               "USER_PROFILE_NAME", "user-profile-name", "user.profile.name",
                                               "user/profile/name", "User Profile Name"};
  EXPECT_EQ(s.values, expected);

  const qb::varname::Styles dotted = qb::varname::styles("user.profile");
  EXPECT_EQ(dotted.values[0], "user.profile");
  EXPECT_EQ(dotted.values[1], "User.profile");
  EXPECT_EQ(dotted.values[3], "USER.PROFILE");

  EXPECT_EQ(qb::varname::styles("__a--b  c").values[0], "aBC");
  EXPECT_EQ(qb::varname::styles("userID").values[0], "userId");
}

TEST(VariableName, FullCaseMapping) {
  // A leading sharp s capitalises to SS; CONSTANT_CASE upper-cases the whole text.
  const qb::varname::Styles s = qb::varname::styles("stra\xC3\x9F" "e \xC3\x9F" "ig");
  EXPECT_EQ(s.values[0], "stra\xC3\x9F" "eSSig");
  EXPECT_EQ(s.values[3], "STRASSE_SSIG");
  EXPECT_EQ(s.values[7], "Stra\xC3\x9F" "e SSig");
  // Non-ASCII capitals lower-case (full mapping: dotted I gives i and a combining dot).
  EXPECT_EQ(qb::varname::splitWords("\xC4\xB0" "X"), (Words{"i\xCC\x87x"}));
}

// Styles are written in pieces of tens of kilobytes; a text far larger than one piece, with
// non-ASCII words upper-cased piece by piece, gives the same values as joining the words whole.
TEST(VariableName, LongTextWrittenInPiecesMatchesTheWholeValues) {
  std::string text;
  while (text.size() < 300000) text += "stra\xC3\x9F" "e getHTTPCode \xC3\x9F" "ig-name_x ";
  const std::vector<std::string> words = qb::varname::splitWords(text);
  ASSERT_EQ(words.size() % 7, 0u);
  std::string snake, title;
  for (std::size_t i = 0; i < words.size(); ++i) {
    snake += (i ? "_" : "") + words[i];
    title += (i ? " " : "") + qb::text::capitalizeFull(words[i]);
  }
  const qb::varname::Styles s = qb::varname::styles(text);
  EXPECT_EQ(s.values[2], snake);
  EXPECT_EQ(s.values[3], qb::text::toUpperFull(snake));
  EXPECT_EQ(s.values[7], title);
  int pieces = 0;
  qb::varname::writeStyle(s.words, 3, [&](std::string_view) { ++pieces; });
  EXPECT_GT(pieces, 1);
}

TEST(VariableName, NoWordsNoStyles) {
  EXPECT_TRUE(qb::varname::styles(" _ - ").empty());
  EXPECT_TRUE(qb::varname::styles("").empty());
}

}  // namespace
