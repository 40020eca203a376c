// `quillbench-cli url-codec` as a whole process: the view's result on standard output, the en-US error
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

TEST(UrlCodecCli, RunsTheEngineAsTheViewDoes) {
  const Row rows[] = {
      {{"url-codec"}, "a b&c=d/\xC3\xA9", 0, "a%20b%26c%3Dd%2F%C3%A9", ""},
      {{"url-codec", "--mode=uri"}, "a b&c=d/\xC3\xA9", 0, "a%20b&c=d/%C3%A9", ""},
      {{"url-codec", "--direction=decode", "--mode=uri"}, "%2f%3A%23%25", 0, "%2f%3A%23%", ""},
      {{"url-codec", "--direction=decode"}, "%C0%AF", 1, "", "Input is not valid URL encoding\n"},
      {{"url-codec"}, "", 0, "", ""},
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
