// `quillbench-cli sql-format`: the options of the view with their ids and defaults, the output pane
// on standard output, the error line ("Error: " and the message) on standard error with status 1,
// misuse with status 2.

#include <gtest/gtest.h>

#include "tools/support/cli_rows.h"

namespace {

TEST(SqlFormatCli, Rows) {
  qb::testkit::expectRows({
      {"defaults: sql, upper case, format", {"sql-format"}, "select a from t", 0, "SELECT\n  a\nFROM\n  t", ""},
      {"minify, keywords as typed", {"sql-format", "--mode=minify", "--uppercase-keywords=off"}, "select a\nfrom   t",
       0, "select a from t", ""},
      {"dialect", {"sql-format", "--dialect=postgresql"}, "select x::int", 0, "SELECT\n  x::int", ""},
      {"blank input", {"sql-format"}, " \n ", 0, "", ""},
      {"structure failure", {"sql-format"}, "select (1", 1, "",
       "Error: Parse error at token: \u00ab" "EOF" "\u00bb at line 1 column 10\nExpected a closing bracket.\n"},
      {"lexical failure names the dialect", {"sql-format", "--dialect=tsql"}, "select `", 1, "",
       "Error: Parse error: Unexpected \"`\" at line 1 column 8.\nSQL dialect used: \"transactsql\".\n"},
      {"unknown dialect", {"sql-format", "--dialect=oracle"}, "select 1", 2, "", qb::testkit::kAnyText},
      {"no indent option", {"sql-format", "--indent=4"}, "select 1", 2, "", qb::testkit::kAnyText},
  });
}

}  // namespace
