// `quillbench-cli xml-format`: both modes, the error line on standard error, blank input.
#include <gtest/gtest.h>

#include "tools/support/cli_rows.h"

TEST(XmlFormatCli, Rows) {
  qb::testkit::expectRows({
      {"format", {"xml-format"}, "<a><b>x</b></a>", 0, "<a>\n  <b>x</b>\n</a>", ""},
      {"minify", {"xml-format", "--mode=minify"}, "<a>\n  <b/>\n</a>", 0, "<a><b/></a>", ""},
      {"invalid", {"xml-format"}, "<a><b></a>", 1, "",
       "Invalid XML: Opening and ending tag mismatch: b line 1 and a at line 1, column 11\n"},
      {"blank", {"xml-format"}, " \n ", 0, "", ""},
      {"bad mode", {"xml-format", "--mode=pretty"}, "", 2, "", qb::testkit::kAnyText},
  });
}

TEST(XmlFormatCli, ParserDiagnosticsNeverReachStandardError) {
  // Leading NUL characters make libxml2 guess a four-byte encoding; its own report must stay inside.
  qb::testkit::expectRows({
      {"nul start", {"xml-format"}, std::string("\0\0\0<a/>", 7), 1, "",
       "Invalid XML: StartTag: invalid element name at line 1, column 2\n"},
  });
}
