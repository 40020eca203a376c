// `quillbench-cli url-codec` rows: the view's result on standard output, the en-US error line on
// standard error with status 1, misuse with status 2.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlCodecCli, RunsTheEngineAsTheViewDoes) {
  qb::testkit::expectRows({
      {"row 1", {"url-codec"}, "a b&c=d/\xC3\xA9", 0, "a%20b%26c%3Dd%2F%C3%A9", ""},
      {"row 2", {"url-codec", "--mode=uri"}, "a b&c=d/\xC3\xA9", 0, "a%20b&c=d/%C3%A9", ""},
      {"row 3", {"url-codec", "--direction=decode", "--mode=uri"}, "%2f%3A%23%25", 0, "%2f%3A%23%", ""},
      {"row 4", {"url-codec", "--direction=decode"}, "%C0%AF", 1, "", "Input is not valid URL encoding\n"},
      {"row 5", {"url-codec"}, "", 0, "", ""},
  });
}

}  // namespace
