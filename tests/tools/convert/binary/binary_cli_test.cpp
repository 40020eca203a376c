// `quillbench-cli binary` as a whole process: the view's result on standard output, the en-US error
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

TEST(BinaryCli, RunsTheEngineAsTheViewDoes) {
  const Row rows[] = {
      {{"binary"}, "255", 0, "Binary BIN\t11111111\nOctal OCT\t377\nDecimal DEC\t255\nHexadecimal HEX\tFF\n", ""},
      {{"binary", "--source-base=16"}, "0xff\n", 0, "Binary BIN\t11111111\nOctal OCT\t377\nDecimal DEC\t255\nHexadecimal HEX\tFF\n", ""},
      {{"binary", "--source-base=2"}, "12", 1, "", "Invalid number\n"},
      {{"binary"}, "", 0, "Binary BIN\t\nOctal OCT\t\nDecimal DEC\t\nHexadecimal HEX\t\n", ""},
      {{"binary", "--source-base=3"}, "1", 2, "", ""},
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
