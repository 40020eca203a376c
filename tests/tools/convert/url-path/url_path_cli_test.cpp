// `quillbench-cli url-path` rows: the view's result on standard output, the en-US error line on
// standard error with status 1, misuse with status 2.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlPathCli, RunsTheEngineAsTheViewDoes) {
  qb::testkit::expectRows({
      {"row 1", {"url-path"}, "My First Blog Post!", 0, "my-first-blog-post", ""},
      {"row 2", {"url-path", "--separator=underscore", "--lowercase=off"}, "My First Blog Post!", 0, "My_First_Blog_Post", ""},
      {"row 3", {"url-path"}, "!!!", 0, "", ""},
      {"row 4", {"url-path", "--lowercase=maybe"}, "x", 2, "", qb::testkit::kAnyText},
  });
}

}  // namespace
