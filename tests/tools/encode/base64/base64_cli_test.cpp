// `quillbench-cli base64` as a whole process: the view's result on standard output, the en-US error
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

TEST(Base64Cli, RunsTheEngineAsTheViewDoes) {
  const Row rows[] = {
      {{"base64"}, "Hello", 0, "SGVsbG8=", ""},
      {{"base64", "--url-safe=on"}, "???", 0, "Pz8_", ""},
      {{"base64", "--direction=decode"}, " SGVsbG8 \n", 0, "Hello", ""},
      {{"base64", "--direction=decode"}, "/w==", 1, "", "Invalid Base64 input\n"},
      {{"base64", "--direction=decode"}, "  ", 0, "", ""},
      {{"base64", "--url-safe=yes"}, "x", 2, "", ""},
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
