// `quillbench-cli binary` rows: the view's result on standard output, the en-US error line on
// standard error with status 1, misuse with status 2.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(BinaryCli, RunsTheEngineAsTheViewDoes) {
  qb::testkit::expectRows({
      {"row 1", {"binary"}, "255", 0, "Binary BIN\t11111111\nOctal OCT\t377\nDecimal DEC\t255\nHexadecimal HEX\tFF\n", ""},
      {"row 2", {"binary", "--source-base=16"}, "0xff\n", 0, "Binary BIN\t11111111\nOctal OCT\t377\nDecimal DEC\t255\nHexadecimal HEX\tFF\n", ""},
      {"row 3", {"binary", "--source-base=2"}, "12", 1, "", "Invalid number\n"},
      {"row 4", {"binary"}, "", 0, "Binary BIN\t\nOctal OCT\t\nDecimal DEC\t\nHexadecimal HEX\t\n", ""},
      {"row 5", {"binary", "--source-base=3"}, "1", 2, "", qb::testkit::kAnyText},
  });
}

}  // namespace
