// `quillbench-cli js-format` rows, in-process through the CLI core: --mode is the button pressed,
// --indent the indent of Format; Minify failures carry the tool's prefix.

#include <gtest/gtest.h>

#include "tools/support/cli_rows.h"

namespace {

using qb::testkit::kAnyText;

TEST(JsFormatCli, Rows) {
  qb::testkit::expectRows({
      {"format by default", {"js-format"}, "if(a){b()}", 0, "if (a) {\n  b()\n}", ""},
      {"indent 4, crlf kept", {"js-format", "--mode=format", "--indent=4"}, "if(a){b()}\r\n", 0,
       "if (a) {\r\n    b()\r\n}", ""},
      {"empty input", {"js-format", "--indent=2"}, "", 0, "", ""},
      {"bad mode", {"js-format", "--mode=pretty"}, "a", 2, "", kAnyText},
      {"bad indent", {"js-format", "--indent=3"}, "a", 2, "", kAnyText},
      {"not UTF-8", {"js-format"}, "x=\"\xff\"", 2, "", "input is not UTF-8 text\n"},
  });
}

TEST(JsFormatCli, MinifyFailureHasTheToolsPrefix) {
  const auto call = qb::testkit::runCli({"js-format", "--mode=minify"}, "const x = ;");
  EXPECT_EQ(call.outcome.status, 1);
  EXPECT_EQ(call.outcome.err.rfind("Minify failed, check the syntax: ", 0) == 0 ||
                call.outcome.err == "The JavaScript minifier is not available in this build.\n",
            true)
      << call.outcome.err;
}

}  // namespace
