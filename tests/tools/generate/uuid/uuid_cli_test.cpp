// `quillbench-cli uuid`: the form of every row and the option bounds (in-process CLI rows), and the
// distribution of the random bits across several whole processes.
#include "tools/support/cli_process.h"
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

// Checks the text of generated UUIDs at three levels: the form of single rows, the order and
// shared parts within a batch, and the spread of bits over many batches. The runCli wrapper keeps
// just the outcome of an in-process call, and lines splits its output into the rows that the tests
// examine. The bit test uses runProcess instead, so that each batch comes from a process with its
// own random state.
qb::cli::Outcome runCli(const std::vector<std::string>& args) { return qb::testkit::runCli(args).outcome; }

// Keeps whatever follows the last line break, so "a\nb" gives two rows and "a\n" gives "a" and an
// empty row. Empty text returns early, as the loop would otherwise yield one empty row.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t at = 0;
  while (true) {
    const std::size_t nl = text.find('\n', at);
    out.push_back(text.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return out;
}

struct UuidCase {
  const char* name;
  std::vector<std::string> args;
  std::size_t rows;
  const char* pattern;
};

class UuidCli : public ::testing::TestWithParam<UuidCase> {};

TEST_P(UuidCli, BatchHasTheForm) {
  const UuidCase& c = GetParam();
  // The table lists only options, so the tool name is put in front here.
  std::vector<std::string> args = {"uuid"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const auto run = runCli(args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Has to stop the test, since back() on an empty string is undefined.
  ASSERT_FALSE(run.out.empty());
  EXPECT_NE(run.out.back(), '\n');  // no line break after the last row
  const auto rows = lines(run.out);
  EXPECT_EQ(rows.size(), c.rows);
  const std::regex form(c.pattern);
  for (const auto& row : rows) EXPECT_TRUE(std::regex_match(row, form)) << row;
}

// The third group starts with the version digit 4, and the fourth with 8, 9, a or b, whose top two
// bits are 10.
const char* kV4 = "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}";

// In the v1 pattern the second node digit is odd: that is the multicast bit, which marks a node
// that is not a hardware address. Without hyphens the groups run together as 12 + 1 + 3 + 1 + 15 =
// 32 digits.
INSTANTIATE_TEST_SUITE_P(
    Cli, UuidCli,
    ::testing::Values(
        UuidCase{"defaults", {}, 5, kV4},
        UuidCase{"fractionTruncated", {"--count=2.5"}, 2, kV4},
        UuidCase{"belowMinimumClamped", {"--count=0"}, 1, kV4},
        UuidCase{"aboveMaximumClamped", {"--count=1000"}, 100, kV4},
        UuidCase{"v7", {"--version=v7", "--count=100"}, 100,
                 "[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"},
        UuidCase{"v1", {"--version=v1"}, 5,
                 "[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f][13579bdf][0-9a-f]{10}"},
        UuidCase{"upperWithoutHyphens", {"--uppercase=on", "--remove-hyphens=on"}, 5,
                 "[0-9A-F]{12}4[0-9A-F]{3}[89AB][0-9A-F]{15}"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Numbers out of range are clamped, but an unknown version, a count that is no number, a switch
// value of "yes" and an unknown option are refused with status 2.
TEST(UuidCli, BadOptionsAreMisuse) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"uuid", "--version=v5"},
                                               {"uuid", "--count=many"},
                                               {"uuid", "--uppercase=yes"},
                                               {"uuid", "--colour=red"}}) {
    const auto run = runCli(args);
    EXPECT_EQ(run.status, 2) << args[1];
    EXPECT_EQ(run.out, "");
  }
}

TEST(UuidCli, V7BatchIsStrictlyIncreasingAndV1SharesNodeAndClockSequence) {
  const auto v7 = lines(runCli({"uuid", "--version=v7", "--count=100"}).out);
  ASSERT_EQ(v7.size(), 100u);
  // Text order equals numeric order here, because the rows have fixed width and lower-case digits,
  // and v7 begins with its timestamp.
  for (std::size_t i = 1; i < v7.size(); ++i) EXPECT_LT(v7[i - 1], v7[i]);
  const auto v1 = lines(runCli({"uuid", "--version=v1", "--count=100"}).out);
  ASSERT_EQ(v1.size(), 100u);
  // Offset 19 is 8 + 1 + 4 + 1 + 4 + 1, the start of the clock sequence, which the node follows.
  for (const auto& row : v1) EXPECT_EQ(row.substr(19), v1.front().substr(19));
}

// Ten processes of 100 version-4 UUIDs: all 1000 distinct (no process repeats another's random
// stream) and every one of the 122 random bits set in 40 % to 60 % of them (more than six standard
// deviations from one half; a stuck or biased bit falls outside).
TEST(UuidCli, RandomBitsAreUniformAcrossProcesses) {
  std::set<std::string> seen;
  std::array<int, 128> ones{};
  for (int process = 0; process < 10; ++process) {
    const auto run = qb::testkit::runProcess({"uuid", "--count=100", "--remove-hyphens=on"});
    ASSERT_EQ(run.status, 0);
    for (const auto& row : lines(run.out)) {
      ASSERT_EQ(row.size(), 32u);
      seen.insert(row);
      for (std::size_t digit = 0; digit < 32; ++digit) {
        const int v = std::stoi(row.substr(digit, 1), nullptr, 16);
        // Index 0 is the leftmost bit: a digit 4 (0100) at position 12 adds one to index 12 * 4 +
        // 1 = 49 only.
        for (int bit = 0; bit < 4; ++bit) ones[digit * 4 + static_cast<std::size_t>(bit)] += (v >> (3 - bit)) & 1;
      }
    }
  }
  EXPECT_EQ(seen.size(), 1000u);
  for (std::size_t bit = 0; bit < 128; ++bit) {
    // Digit 12 is the version (bits 48 to 51) and digit 16 starts with the two variant bits (64
    // and 65), which leaves 122 random bits.
    const bool fixed = (bit >= 48 && bit < 52) || bit == 64 || bit == 65;
    if (!fixed) {
      EXPECT_GE(ones[bit], 400) << bit;
      EXPECT_LE(ones[bit], 600) << bit;
    }
  }
}

}  // namespace
