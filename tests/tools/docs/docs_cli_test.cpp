// `quillbench-cli doc-*`: tab-separated lines of the entries left by --search, the empty state as a
// notice, and no reading of standard input.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(DocsCli, Rows) {
  qb::testkit::expectRows({
      {"search404", {"doc-http", "--search=404"}, "", 0,
       "4xx 客户端错误\t404 Not Found\t请求的资源不存在。\n4xx 客户端错误\t410 Gone\t资源已永久消失,区别于 404。\n", ""},
      {"nothingLeft", {"doc-git", "--search=xyz"}, "", 0, "", "No matching entries\n"},
      {"unknownOption", {"doc-sql", "--mode=x"}, "", 2, "", qb::testkit::kAnyText},
  });
}

TEST(DocsCli, WholeSheetWithoutSearchAndNoInputRead) {
  const auto call = qb::testkit::runCli({"doc-markdown"}, "ignored");
  EXPECT_FALSE(call.readInput);
  EXPECT_EQ(call.outcome.status, 0);
  EXPECT_EQ(std::count(call.outcome.out.begin(), call.outcome.out.end(), '\n'), 23);
  EXPECT_EQ(call.outcome.out.substr(0, call.outcome.out.find('\n')), "标题与段落\t# ~ ######\t一到六个 # 加空格表示一到六级标题。");
}

}  // namespace
