// `quillbench-cli color` rows: the view's result on standard output, the en-US error line on
// standard error with status 1, misuse with status 2.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorCli, RunsTheEngineAsTheViewDoes) {
  qb::testkit::expectRows({
      {"row 1", {"color"}, "#18a058\n", 0, "HEX\t#18A058\nRGB\trgb(24, 160, 88)\nHSL\thsl(148, 74%, 36%)\nHSV\thsv(148, 85%, 63%)\n", ""},
      {"row 2", {"color"}, "  ", 0, "HEX\t\nRGB\t\nHSL\t\nHSV\t\n", ""},
      {"row 3", {"color"}, "##18A058", 1, "", "Invalid color value\n"},
      {"row 4", {"color", "--mode=x"}, "1A8", 2, "", qb::testkit::kAnyText},
  });
}

}  // namespace
