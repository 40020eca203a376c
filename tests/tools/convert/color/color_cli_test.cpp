// `quillbench-cli color` as a whole process: the view's result on standard output, the en-US error
// line on standard error with status 1, misuse with status 2.
#include "tools/encode/hash/cli_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out;
  std::string err;
};

TEST(ColorCli, RunsTheEngineAsTheViewDoes) {
  const Row rows[] = {
      {{"color"}, "#18a058\n", 0, "HEX\t#18A058\nRGB\trgb(24, 160, 88)\nHSL\thsl(148, 74%, 36%)\nHSV\thsv(148, 85%, 63%)\n", ""},
      {{"color"}, "  ", 0, "HEX\t\nRGB\t\nHSL\t\nHSV\t\n", ""},
      {{"color"}, "##18A058", 1, "", "Invalid color value\n"},
      {{"color", "--mode=x"}, "1A8", 2, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.input);
    const auto run = qb::testing::runCli(QB_CLI_PATH, r.args, r.input);
    EXPECT_EQ(run.status, r.status) << run.err;
    EXPECT_EQ(run.out, r.out);
    if (r.status != 2) {
      EXPECT_EQ(run.err, r.err);
    }
  }
}

}  // namespace
