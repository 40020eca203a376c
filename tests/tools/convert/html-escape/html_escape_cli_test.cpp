// `quillbench-cli html-escape` as a whole process: the view's result on standard output, the en-US error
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

TEST(HtmlEscapeCli, RunsTheEngineAsTheViewDoes) {
  const Row rows[] = {
      {{"html-escape"}, "It's <b>", 0, "It&#39;s &lt;b&gt;", ""},
      {{"html-escape", "--direction=unescape"}, "<template>t</template>u", 0, "u", ""},
      {{"html-escape", "--direction=unescape"}, "", 0, "", ""},
      {{"html-escape", "--direction=both"}, "x", 2, "", ""},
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
