// `quillbench-cli random-string` and `random-number` calls (in-process, with the real registry): the
// form of the batch, the option bounds, emptied fields, and the error texts (the catalogue's own).
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// Passes command lines to qb::testkit::runCli and checks the exit status and both output streams.
// Each CliCase row becomes one GeneratorCli test; as the draws are random, a successful row is
// held to a regular expression instead of a fixed text. Two separate tests cover an argument
// refused with status 2 and the rule that neither tool asks for standard input.
struct CliCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  const char* pattern;  // the whole standard output, or the error text when status is 1
};

// The plain tests further down can use the same suite name, because GoogleTest registers the table
// under Cases/GeneratorCli.
class GeneratorCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(GeneratorCli, Output) {
  const CliCase& c = GetParam();
  const auto run = qb::testkit::runCli(c.args).outcome;
  // A wrong status ends the test here, as the checks below depend on which stream should hold the
  // text.
  ASSERT_EQ(run.status, c.status) << run.err;
  if (c.status == 0) {
    EXPECT_EQ(run.err, "");
    // regex_match has to consume the whole output, so the row count, the separators and the lack
    // of a final line break are checked too.
    EXPECT_TRUE(std::regex_match(run.out, std::regex(c.pattern))) << run.out;
  } else {
    EXPECT_EQ(run.out, "");
    // On failure the pattern is plain text, compared exactly, with the single line break that ends
    // the message.
    EXPECT_EQ(run.err, std::string(c.pattern) + "\n");
  }
}

// Counts are truncated and then clamped: 2.5 gives two rows, 0 gives one, and a length of 999
// becomes 256. The extra characters "01" leave an empty pool because ambiguous characters are
// excluded by default. Decimals drop trailing zeros, so 0.5 and 0.05 fit the pattern but 0.50 does
// not. An emptied min counts as 0, hence draws of 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneratorCli,
    ::testing::Values(
        CliCase{"stringDefaults", {"random-string"}, 0,
                "([a-km-np-zA-HJ-NP-Z2-9]{16}\n){4}[a-km-np-zA-HJ-NP-Z2-9]{16}"},
        CliCase{"stringDigitsOnly", {"random-string", "--lowercase=off", "--uppercase=off", "--count=2.5", "--length=3"},
                0, "[2-9]{3}\n[2-9]{3}"},
        CliCase{"stringClamped", {"random-string", "--length=999", "--count=0"}, 0, "[a-zA-Z2-9]{256}"},
        CliCase{"stringExtraOnly",
                {"random-string", "--lowercase=off", "--uppercase=off", "--digits=off", "--extra-characters=aab"}, 0,
                "([ab]{16}\n){4}[ab]{16}"},
        CliCase{"stringEmptiedCount", {"random-string", "--count="}, 0, ""},
        CliCase{"stringEmptyPool",
                {"random-string", "--lowercase=off", "--uppercase=off", "--digits=off", "--extra-characters=01"}, 1,
                "Error"},
        CliCase{"numberDefaults", {"random-number"}, 0, "([1-9][0-9]?|100)(, ([1-9][0-9]?|100)){9}"},
        CliCase{"numberDecimals", {"random-number", "--min=0", "--max=1", "--decimals=2", "--count=50"}, 0,
                "(0|1|0\\.[0-9]?[1-9])(, (0|1|0\\.[0-9]?[1-9])){49}"},
        CliCase{"numberUnique", {"random-number", "--min=1", "--max=3", "--count=3", "--unique=on"}, 0,
                "[1-3], [1-3], [1-3]"},
        CliCase{"numberEmptiedMin", {"random-number", "--min=", "--max=1", "--count=3"}, 0, "[01], [01], [01]"},
        CliCase{"numberEqualEnds", {"random-number", "--min=5", "--max=5"}, 1, "Max must be greater than min"},
        CliCase{"numberEmptiedMax", {"random-number", "--max="}, 1, "Max must be greater than min"},
        CliCase{"numberNotEnough", {"random-number", "--min=1", "--max=10", "--count=11", "--unique=on"}, 1,
                "Not enough integers in range for 11 unique numbers"},
        CliCase{"numberNoWhole", {"random-number", "--min=1.2", "--max=1.8"}, 1,
                "The range holds no whole number"},
        CliCase{"numberTooWide", {"random-number", "--min=0", "--max=1e10"}, 1,
                "The range holds more than 4294967296 whole numbers"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// An argument carrying a lone surrogate (WTF-8 bytes) is refused as a whole, not drawn from.
TEST(GeneratorCli, ExtraCharactersThatAreNotUtf8AreRefused) {
  const auto run = qb::testkit::runCli({"random-string", "--extra-characters=a\xED\xA0\x80"}).outcome;
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("--extra-characters is not UTF-8 text"), std::string::npos) << run.err;
}

TEST(GeneratorCli, NeverReadStandardInput) {
  for (const char* tool : {"random-string", "random-number"}) {
    // The text "x" is on offer, and readInput turns true only if the tool calls the reader.
    const auto call = qb::testkit::runCli({tool, "--count=1"}, "x");
    EXPECT_EQ(call.outcome.status, 0) << tool << call.outcome.err;
    EXPECT_FALSE(call.readInput) << tool;
  }
}

}  // namespace
