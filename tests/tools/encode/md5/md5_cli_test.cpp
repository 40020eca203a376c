// `quillbench-cli md5` as in-process CLI rows: the four labelled rows.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

// Feeds text to the md5 command in process and checks the exit status and the tab-separated rows
// it prints.
qb::cli::Outcome runCli(const std::vector<std::string>& args, const std::string& input) {
  return qb::testkit::runCli(args, input).outcome;
}

TEST(Md5Cli, PrintsTheFourRows) {
  const auto run = runCli({"md5"}, "hello world");
  EXPECT_EQ(run.status, 0) << run.err;
  // The 16-digit value is the 32-digit one without its first and last eight digits: 5eb63bbb and
  // 8f5acdc3 drop away and e01eeed093cb22bb is left.
  EXPECT_EQ(run.out,
            "MD5 \u00B7 32 digits \u00B7 Uppercase\t5EB63BBBE01EEED093CB22BB8F5ACDC3\n"
            "MD5 \u00B7 32 digits\t5eb63bbbe01eeed093cb22bb8f5acdc3\n"
            "MD5 \u00B7 16 digits \u00B7 Uppercase\tE01EEED093CB22BB\n"
            "MD5 \u00B7 16 digits\te01eeed093cb22bb\n");
}

TEST(Md5Cli, ChineseTextAsUtf8AndEmptyText) {
  // The tab and the newline around the digest make the search match a whole value, not a part of
  // one.
  EXPECT_NE(runCli({"md5"}, "\xE4\xBD\xA0\xE5\xA5\xBD").out.find("\t7eca689f0d3389d9dea66ae112e5cfd7\n"),
            std::string::npos);
  EXPECT_NE(runCli({"md5"}, "").out.find("MD5 \u00B7 16 digits\t8f00b204e9800998\n"), std::string::npos);
}

}  // namespace
