// `quillbench-cli base64` rows: the view's result on standard output, the en-US error line on
// standard error with status 1, misuse with status 2.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64Cli, RunsTheEngineAsTheViewDoes) {
  qb::testkit::expectRows({
      {"row 1", {"base64"}, "Hello", 0, "SGVsbG8=", ""},
      {"row 2", {"base64", "--url-safe=on"}, "???", 0, "Pz8_", ""},
      {"row 3", {"base64", "--direction=decode"}, " SGVsbG8 \n", 0, "Hello", ""},
      {"row 4", {"base64", "--direction=decode"}, "/w==", 1, "", "Invalid Base64 input\n"},
      {"row 5", {"base64", "--direction=decode"}, "  ", 0, "", ""},
      {"row 6", {"base64", "--url-safe=yes"}, "x", 2, "", qb::testkit::kAnyText},
  });
}

}  // namespace
