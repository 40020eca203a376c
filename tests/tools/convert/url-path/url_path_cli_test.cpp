// `quillbench-cli url-path` as a whole process: the view's result on standard output, the en-US error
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

TEST(UrlPathCli, RunsTheEngineAsTheViewDoes) {
  const Row rows[] = {
      {{"url-path"}, "My First Blog Post!", 0, "my-first-blog-post", ""},
      {{"url-path", "--separator=underscore", "--lowercase=off"}, "My First Blog Post!", 0, "My_First_Blog_Post", ""},
      {{"url-path"}, "!!!", 0, "", ""},
      {{"url-path", "--lowercase=maybe"}, "x", 2, "", ""},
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
