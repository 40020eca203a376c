// `quillbench-cli markdown-html`: both directions and blank input.
#include <gtest/gtest.h>

#include "tools/support/cli_rows.h"

// Feeds text to the command on standard input in both directions and checks exit status and
// output; blank input succeeds with empty output, an unknown direction exits with 2.
TEST(MarkdownHtmlCli, Rows) {
  qb::testkit::expectRows({
      {"to html", {"markdown-html"}, "# Hello\n\n- a\n- b\n", 0, "<h1>Hello</h1>\n<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n", ""},
      {"to markdown", {"markdown-html", "--direction=toMd"}, "<p>a * b</p>", 0, "a \\* b", ""},
      {"blank", {"markdown-html", "--direction=toMd"}, " \t\n", 0, "", ""},
      {"bad direction", {"markdown-html", "--direction=sideways"}, "", 2, "", qb::testkit::kAnyText},
  });
}
