// `quillbench-cli html-format` rows, in-process through the CLI core.

#include <gtest/gtest.h>

#include "tools/support/cli_rows.h"

namespace {

using qb::testkit::kAnyText;

// Runs each row's arguments and input through the CLI core and compares exit status, output and
// error text. An unknown mode and undecodable bytes both end with status 2 and print no output.
// Added line breaks follow the input's CRLF.
TEST(HtmlFormatCli, Rows) {
  qb::testkit::expectRows({
      {"default mode lays out", {"html-format"}, "<div><p>x</p></div>", 0, "<div>\n  <p>x</p>\n</div>", ""},
      {"crlf kept", {"html-format", "--mode=format"}, "<div>\r\n<p>x</p></div>", 0, "<div>\r\n  <p>x</p>\r\n</div>", ""},
      {"minify", {"html-format", "--mode=minify"}, "<div>\n  <p>x</p>\n</div>\n", 0, "<div><p>x</p></div>", ""},
      {"blank input", {"html-format"}, " \n\t", 0, "", ""},
      {"bad mode", {"html-format", "--mode=pretty"}, "<a>", 2, "", kAnyText},
      {"not UTF-8", {"html-format"}, "<p>\xff</p>", 2, "", "input is not UTF-8 text\n"},
  });
}

}  // namespace
