// `quillbench-cli css-format` rows, in-process through the CLI core: the output pane with no line
// break added, the input's line breaks kept, blank input printing nothing, misuse with status 2.

#include <gtest/gtest.h>

#include "tools/support/cli_rows.h"

namespace {

using qb::testkit::kAnyText;

TEST(CssFormatCli, Rows) {
  qb::testkit::expectRows({
      {"default mode lays out", {"css-format"}, "a{b:c}", 0, "a {\n  b: c\n}", ""},
      {"crlf kept", {"css-format", "--mode=format"}, "h1,h2{margin:0}\r\n", 0, "h1,\r\nh2 {\r\n  margin: 0\r\n}", ""},
      {"minify", {"css-format", "--mode=minify"}, "a { color : red ; }\n", 0, "a{color:red}", ""},
      {"blank input", {"css-format"}, " \n\t", 0, "", ""},
      {"empty input minified", {"css-format", "--mode=minify"}, "", 0, "", ""},
      {"bad mode", {"css-format", "--mode=pretty"}, "a{}", 2, "", kAnyText},
      {"no indent option", {"css-format", "--indent=4"}, "a{}", 2, "", kAnyText},
      {"not UTF-8", {"css-format"}, "a{content:\"\xff\"}", 2, "", "input is not UTF-8 text\n"},
  });
}

}  // namespace
