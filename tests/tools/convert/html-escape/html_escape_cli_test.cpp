// `quillbench-cli html-escape` rows: the view's result on standard output, the en-US error line on
// standard error with status 1, misuse with status 2.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlEscapeCli, RunsTheEngineAsTheViewDoes) {
  qb::testkit::expectRows({
      {"row 1", {"html-escape"}, "It's <b>", 0, "It&#39;s &lt;b&gt;", ""},
      {"row 2", {"html-escape", "--direction=unescape"}, "<template>t</template>u", 0, "u", ""},
      {"row 3", {"html-escape", "--direction=unescape"}, "", 0, "", ""},
      {"row 4", {"html-escape", "--direction=both"}, "x", 2, "", qb::testkit::kAnyText},
  });
}

}  // namespace
