// The diff tool's engine: tokens of both modes, rows and counts for the view's cases, the notices,
// and the memory budget.
#include "tools/text/diff/text_diff.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qb::diff;

// Checks the diff engine from the bottom up: how a text is cut into tokens, which rows and counts
// a pair of texts gives, and how a search ends early. Tables of cases feed the first two groups,
// and show() flattens rows into one string so that kinds, texts and order are compared together.
// The two constants below are a sample pair used in both modes, so the expected rows show how the
// same change reads by line and by word.
const std::string kOriginal = "function greet(name) {\n  return 'hi ' + name;\n}\n";
const std::string kModified = "function greet(name, greeting = 'hi') {\n  return `${greeting} ${name}`;\n}\n";

// Writes each row as its kind and its text in brackets, such as del[a]add[a]; a break inside a
// word-mode row stays as it is.
std::string show(const std::vector<Row>& rows) {
  std::string out;
  for (const Row& r : rows) out += std::string(kindId(r.kind)) + "[" + r.text + "]";
  return out;
}

// The name becomes the end of the gtest name, so it must be unique in its table and hold letters,
// digits or underscores alone.
struct TokenCase {
  const char* name;
  Mode mode;
  std::string text;
  std::vector<std::string> tokens;
};

class Tokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokens, CutAsTheModeSays) {
  const TokenCase& c = GetParam();
  std::vector<std::string> got;
  for (std::string_view t : tokenize(c.text, c.mode)) got.emplace_back(t);
  EXPECT_EQ(got, c.tokens);
}

// In line mode a token keeps its "\n" or "\r\n", and a lone "\r" stays inside the line; in word
// mode each of the three breaks is a token of its own. Runs of letters and digits join, as do runs
// of spaces, including the no-break and ideographic ones. Punctuation, CJK characters and emoji
// stand alone, one token per character rather than per byte. The multiplication sign lies among
// the accented Latin letters by code point, yet must split "a×b".
INSTANTIATE_TEST_SUITE_P(
    Modes, Tokens,
    ::testing::Values(
        TokenCase{"lineKeepsItsBreak", Mode::Line, "a\nb\r\nc", {"a\n", "b\r\n", "c"}},
        TokenCase{"noTokenAfterAFinalBreak", Mode::Line, "a\n\n", {"a\n", "\n"}},
        TokenCase{"loneCrIsNoLineBreak", Mode::Line, "a\rb\n", {"a\rb\n"}},
        TokenCase{"emptyTextNoTokens", Mode::Word, "", {}},
        TokenCase{"wordsSpacesPunctuation", Mode::Word, "the  cat, sat", {"the", "  ", "cat", ",", " ", "sat"}},
        TokenCase{"breaksAreTokensOfTheirOwn", Mode::Word, "a\r\n\nb\rc", {"a", "\r\n", "\n", "b", "\r", "c"}},
        TokenCase{"latinLettersAndSoftHyphenJoin", Mode::Word, "na\u00efve_x\u00ad1 \u1E9E", {"na\u00efve_x\u00ad1", " ", "\u1E9E"}},
        TokenCase{"multiplicationSignAndCjkStandAlone", Mode::Word, "a\u00d7b中文", {"a", "\u00d7", "b", "中", "文"}},
        TokenCase{"wideSpaceRunsTogether", Mode::Word, "a\t\u00a0\u3000b", {"a", "\t\u00a0\u3000", "b"}},
        TokenCase{"astralCharacterIsOneToken", Mode::Word, "\U0001F600\U0001F600", {"\U0001F600", "\U0001F600"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The counts are numbers of rows, so in word mode a run of several words adds one.
struct RowsCase {
  const char* name;
  Mode mode;
  std::string original, modified;
  Outcome outcome;
  std::string rows;  // show() of the expected rows
  std::size_t added, removed;
};

class Rows : public ::testing::TestWithParam<RowsCase> {};

TEST_P(Rows, MatchTheEditScript) {
  const RowsCase& c = GetParam();
  const Diff diff = diffTexts(c.original, c.modified, c.mode);
  EXPECT_EQ(diff.outcome, c.outcome);
  // A notice has no rows to compare, but its counts are still checked below and must be 0.
  if (c.outcome == Outcome::Rows) {
    EXPECT_EQ(show(diff.rows), c.rows);
  }
  EXPECT_EQ(diff.added, c.added);
  EXPECT_EQ(diff.removed, c.removed);
}

// Blank lines yield no row and no count: "x\n\ny\n" against an empty text gives 2 additions, not
// 3. In swappedLastLines, "line3" without a break doesn't match "line3\n", so nothing after the
// first line is common. In wordCountsRunsNotWords, the space between x and y matches one of the
// original, which splits the insertion into "x" and "y " and gives 2 additions.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rows,
    ::testing::Values(
        RowsCase{"samplesByLine", Mode::Line, kOriginal, kModified, Outcome::Rows,
                 "del[function greet(name) {]del[  return 'hi ' + name;]"
                 "add[function greet(name, greeting = 'hi') {]add[  return `${greeting} ${name}`;]ctx[}]",
                 2, 2},
        RowsCase{"samplesByWord", Mode::Word, kOriginal, kModified, Outcome::Rows,
                 "ctx[function greet(name]add[, greeting = 'hi']ctx[) {\n  return ]del['hi]add[`${greeting}]"
                 "ctx[ ]del[' + ]add[${]ctx[name]add[}`]ctx[;\n}\n]",
                 4, 2},
        RowsCase{"equalTexts", Mode::Line, "same\n", "same\n", Outcome::Identical, "", 0, 0},
        RowsCase{"finalBreakMatters", Mode::Line, "a", "a\n", Outcome::Rows, "del[a]add[a]", 1, 1},
        RowsCase{"bothEmpty", Mode::Line, "", "", Outcome::Empty, "", 0, 0},
        RowsCase{"bothEmptyWordMode", Mode::Word, "", "", Outcome::Empty, "", 0, 0},
        RowsCase{"originalEmpty", Mode::Line, "", "x\n\ny\n", Outcome::Rows, "add[x]add[y]", 2, 0},
        RowsCase{"modifiedEmpty", Mode::Word, "x y", "", Outcome::Rows, "del[x y]", 0, 1},
        RowsCase{"onlyABlankLineAdded", Mode::Line, "a\nb\n", "a\n\nb\n", Outcome::Identical, "", 0, 0},
        RowsCase{"blankAgainstNothing", Mode::Line, "", "\n\n", Outcome::Empty, "", 0, 0},
        RowsCase{"wordsTheCatSat", Mode::Word, "the cat sat", "the dog sat", Outcome::Rows,
                 "ctx[the ]del[cat]add[dog]ctx[ sat]", 1, 1},
        RowsCase{"crlfLinesShowWithoutBreaks", Mode::Line, "a\r\nb\r\n", "a\r\nc\r\n", Outcome::Rows,
                 "ctx[a]del[b]add[c]", 1, 1},
        RowsCase{"swappedLastLines", Mode::Line, "line1\nline2\nline3", "line1\nline3\nline2", Outcome::Rows,
                 "ctx[line1]del[line2]del[line3]add[line3]add[line2]", 2, 2},
        RowsCase{"removalsComeBeforeInsertions", Mode::Line, "a\nb\nc\n", "a\nx\nc\n", Outcome::Rows,
                 "ctx[a]del[b]add[x]ctx[c]", 1, 1},
        RowsCase{"wordCountsRunsNotWords", Mode::Word, "a b c", "a x y c", Outcome::Rows,
                 "ctx[a ]del[b]add[x]ctx[ ]add[y ]ctx[c]", 2, 1}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(DiffChanges, CommonTextComesFromTheModifiedAndChangesCoverBothTexts) {
  const std::string a = "one\ntwo\nthree\nfour\n", b = "zero\none\nthree\nfour\nfive\n";
  const Changes found = changes(a, b, Mode::Line);
  ASSERT_EQ(found.status, SearchStatus::Done);
  std::string rebuiltA, rebuiltB;
  for (const Change& c : found.changes) {
    // Common text belongs to both sides, so it goes into both rebuilt strings; a piece lost,
    // repeated or out of order would break one of the equalities below.
    if (c.kind != Kind::Add) rebuiltA += c.text;
    if (c.kind != Kind::Del) rebuiltB += c.text;
    if (c.kind == Kind::Ctx) {
      // Common text is equal in both inputs, so its content can't tell which one it views; the
      // address can.
      EXPECT_TRUE(c.text.data() >= b.data() && c.text.data() < b.data() + b.size());
    }
  }
  EXPECT_EQ(rebuiltA, a);
  EXPECT_EQ(rebuiltB, b);
}

TEST(DiffBudget, TextsSharingNothingGiveTheNoticeInsteadOfExhaustingMemory) {
  std::string a, b;
  for (int i = 0; i < 3000; ++i) {
    a += "a" + std::to_string(i) + "\n";
    b += "b" + std::to_string(i) + "\n";
  }
  // With no shared line the script needs all 6000 edits, and the search must give up within 1 MiB.
  // The same texts then finish under the default budget, so the notice comes from the budget and
  // not from the input.
  EXPECT_EQ(diffTexts(a, b, Mode::Line, std::size_t{1} << 20).outcome, Outcome::TooDifferent);
  const Diff full = diffTexts(a, b, Mode::Line);
  EXPECT_EQ(full.outcome, Outcome::Rows);
  EXPECT_EQ(full.removed, 3000u);
  EXPECT_EQ(full.added, 3000u);
}

TEST(DiffBudget, AStopRequestEndsTheSearch) {
  std::stop_source source;
  // The stop is requested before the call, which makes the outcome independent of timing; the
  // texts share no line, so there is a search to end.
  source.request_stop();
  EXPECT_EQ(diffTexts("a\nb\n", "c\nd\n", Mode::Line, kDefaultMemoryBudget, source.get_token()).outcome,
            Outcome::Stopped);
}

}  // namespace
