// The nine counts on texts that exercise each rule's edges: the CJK ranges, the word-run alphabet,
// line breaks of three kinds, paragraph and sentence splits, and bytes of odd input.
#include "tools/text/statistics/text_stats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using qb::textstats::count;
using qb::textstats::Counts;

// Expected counts; a field left unset is not checked by that row.
struct Expect {
  // The order matters: some rows fill the fields by position, and rows that name them must follow
  // the same order.
  std::optional<std::uint64_t> characters, noSpaces, words, cjk, sentences, paragraphs, lines, nonEmptyLines, bytes;
};

// The name becomes the end of the gtest name, so it must be unique and free of spaces and
// punctuation.
struct StatsCase {
  const char* name;
  std::string text;
  Expect want;
};

// The table's tests register under Rules/Stats, apart from the plain Stats test at the end.
class Stats : public ::testing::TestWithParam<StatsCase> {};

TEST_P(Stats, CountsFollowTheRules) {
  const StatsCase& c = GetParam();
  const Counts got = count(c.text);
  const Expect& w = c.want;
  // This asks whether a value was given, not whether it is non-zero, so an expected 0 is checked
  // like any other number.
  if (w.characters) { EXPECT_EQ(got.characters, *w.characters) << "characters"; }
  if (w.noSpaces) { EXPECT_EQ(got.charactersNoSpaces, *w.noSpaces) << "chars (no spaces)"; }
  if (w.words) { EXPECT_EQ(got.words, *w.words) << "words"; }
  if (w.cjk) { EXPECT_EQ(got.cjkChars, *w.cjk) << "CJK"; }
  if (w.sentences) { EXPECT_EQ(got.sentences, *w.sentences) << "sentences"; }
  if (w.paragraphs) { EXPECT_EQ(got.paragraphs, *w.paragraphs) << "paragraphs"; }
  if (w.lines) { EXPECT_EQ(got.lines, *w.lines) << "lines"; }
  if (w.nonEmptyLines) { EXPECT_EQ(got.nonEmptyLines, *w.nonEmptyLines) << "non-empty lines"; }
  if (w.bytes) { EXPECT_EQ(got.bytes, *w.bytes) << "bytes"; }
}

// Each CJK character is a word and splits the run around it: "ab中cd" gives 3. An accented letter
// also ends a word, so "naïve" gives 2, and a full stop ends a sentence even in 3.14. Lines are
// breaks plus one, with "\r\n" as one break: "a\rb\nc\r\n\nd" has 4 breaks and 5 lines. Empty text
// is the exception with 0. An invalid byte counts as one character of 3 bytes, so "a\xFF" has 4
// bytes and the two bytes of a cut-off sequence give 6. The range cases take the first and last
// character of each CJK block, then neighbours outside them.
INSTANTIATE_TEST_SUITE_P(
    Rules, Stats,
    ::testing::Values(
        StatsCase{"empty", "", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        StatsCase{"singleLineFeed", "\n", {1, 0, 0, 0, 0, 0, 2, 0, 1}},
        StatsCase{"cjkAndLatin", "你好world", {7, 7, 3, 2, 1, 1, 1, 1, 11}},
        StatsCase{"apostropheAndHyphenStayInWords", "don't state-of-the-art it\u2019s", {.words = 3}},
        StatsCase{"accentedLetterBreaksAWord", "na\u00efve", {.characters = 5, .words = 2}},
        StatsCase{"cyrillicIsNoWord", "привет", {.characters = 6, .words = 0, .cjk = 0, .bytes = 12}},
        StatsCase{"emoji", "\U0001F600", {1, 1, 0, 0, 1, 1, 1, 1, 4}},
        StatsCase{"combiningMarkCountsApart", "e\u0301", {.characters = 2, .bytes = 3}},
        StatsCase{"threeSentences", "Hello. How are you? Fine!", {.words = 5, .sentences = 3}},
        StatsCase{"noTerminatorIsOneSentence", "  just words  ", {.sentences = 1}},
        StatsCase{"fullStopInsideANumberEnds", "pi is 3.14", {.sentences = 2}},
        StatsCase{"ideographicFullStopEnds", "你好。世界。", {.words = 4, .cjk = 4, .sentences = 2}},
        StatsCase{"fullWidthMarksDoNotEnd", "好\uFF01好\uFF1F", {.sentences = 1}},
        StatsCase{"onlyTerminators", "...!?", {.noSpaces = 5, .sentences = 0, .paragraphs = 1}},
        StatsCase{"paragraphsAcrossASpacesLine", "one\n   \ntwo", {.paragraphs = 2, .lines = 3, .nonEmptyLines = 2}},
        StatsCase{"singleBreakKeepsOneParagraph", "one\ntwo", {.paragraphs = 1, .lines = 2}},
        StatsCase{"crlfBlankLineSplitsParagraphs", "one\r\n\r\ntwo", {.paragraphs = 2, .lines = 3}},
        StatsCase{"manyBlankLinesOneSplit", "\n\n a \n\n\n\n b\n", {.paragraphs = 2, .lines = 8, .nonEmptyLines = 2}},
        StatsCase{"crOnlyIsNoParagraphBreak", "a\r\rb", {.paragraphs = 1, .lines = 3}},
        StatsCase{"windowsBreaksCountOnce", "a\r\nb\r\n", {.lines = 3, .nonEmptyLines = 2, .bytes = 6}},
        StatsCase{"mixedBreaks", "a\rb\nc\r\n\nd", {.lines = 5, .nonEmptyLines = 4}},
        StatsCase{"wideSpacesAreNotContent", " \t\u00a0\n\u3000\u2028x\uFEFF", {.characters = 8, .noSpaces = 1, .lines = 2, .nonEmptyLines = 1}},
        StatsCase{"cjkRangeEnds", "\u3400\u4DBF\u4E00\u9FFF\uF900\uFAFF", {.characters = 6, .words = 6, .cjk = 6}},
        StatsCase{"justOutsideTheRanges", "\u33FF\u4DC0\uFB00\u3041\uD55C\U00020000\u3001", {.characters = 7, .words = 0, .cjk = 0}},
        StatsCase{"cjkSplitsAWordRun", "ab中cd", {.words = 3, .cjk = 1}},
        StatsCase{"loneSurrogateFromTheInterface", "a\xED\xA0\x80", {.characters = 2, .noSpaces = 2, .bytes = 4}},
        StatsCase{"invalidByteCountsAsReplacement", "a\xFF", {.characters = 2, .bytes = 4}},
        StatsCase{"truncatedSequence", "\xE4\xB8", {.characters = 2, .bytes = 6}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Stats, LargeTextMatchesTheSumOfItsParagraphs) {
  // A long repetitive text: every count scales with the repetition, so a state kept wrongly across
  // an ASCII / non-ASCII boundary shows up as an off-by-some.
  std::string piece = "Hello, 世界. It's a test!\r\n\r\n";
  // Each piece ends with a blank line, so no word, sentence or paragraph runs on into the next
  // piece; without it the counts would not simply multiply.
  std::string text;
  for (int i = 0; i < 10000; ++i) text += piece;
  const Counts one = count(piece);
  const Counts all = count(text);
  EXPECT_EQ(all.characters, one.characters * 10000);
  EXPECT_EQ(all.words, one.words * 10000);
  EXPECT_EQ(all.cjkChars, 20000u);
  EXPECT_EQ(all.sentences, one.sentences * 10000);
  EXPECT_EQ(all.paragraphs, 10000u);
  // Lines don't scale like the other counts: each piece has 2 breaks, and the one line after the
  // last break is counted once, so 2 * 10000 + 1, not 3 * 10000.
  EXPECT_EQ(all.lines, 20001u);
  EXPECT_EQ(all.nonEmptyLines, 10000u);
  // The text is valid UTF-8, so no byte is replaced and the count equals the size of the string.
  EXPECT_EQ(all.bytes, text.size());
}

}  // namespace
