// `quillbench-cli text-stats`: the nine labelled lines in the view's order, and misuse.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

// Feeds text through standard input and compares the whole output, a label, a tab and a number per
// line. Empty input is a valid text that still prints all nine lines with zeros, while an unknown
// option and invalid UTF-8 end with status 2.
TEST(TextStatsCli, Rows) {
  qb::testkit::expectRows({
      {"labelledCounts", {"text-stats"}, "你好world\n", 0,
       "Characters\t8\nChars (no spaces)\t7\nWords\t3\nCJK characters\t2\nSentences\t1\n"
       "Paragraphs\t1\nLines\t2\nNon-empty lines\t1\nUTF-8 bytes\t12\n",
       ""},
      {"emptyInput", {"text-stats"}, "", 0,
       "Characters\t0\nChars (no spaces)\t0\nWords\t0\nCJK characters\t0\nSentences\t0\n"
       "Paragraphs\t0\nLines\t0\nNon-empty lines\t0\nUTF-8 bytes\t0\n",
       ""},
      {"noOptions", {"text-stats", "--mode=x"}, "a", 2, "", qb::testkit::kAnyText},
      {"notUtf8", {"text-stats"}, "\xff", 2, "", qb::testkit::kAnyText},
  });
}

}  // namespace
