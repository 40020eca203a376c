// `quillbench-cli text-diff` as a whole process: both formats, the notices as results, and misuse.
#include "tools/encode/hash/cli_runner.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using qb::testing::runCli;

const std::string kCli = QB_CLI_PATH;

class TextDiffCli : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/qb-diff-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  std::string file(const std::string& name, const std::string& content) {
    const std::string path = dir_ + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  std::string dir_;
};

TEST_F(TextDiffCli, RowsFormatSignsEachRow) {
  const auto run = runCli(kCli, {"text-diff", file("a", "x\ny\nz\n"), file("b", "x\nY\nz\n")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, " x\n-y\n+Y\n z\n");
}

TEST_F(TextDiffCli, JsonFormatEscapesText) {
  const auto run = runCli(kCli, {"text-diff", "--mode=word", "--format=json", file("a", "say \"hi\"\\\t\x01"),
                                 file("b", "say \"ho\"\\\t\x01")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, R"([["ctx","say \""],["del","hi"],["add","ho"],["ctx","\"\\\t\u0001"]])");
}

TEST_F(TextDiffCli, NoticesAreResults) {
  auto run = runCli(kCli, {"text-diff", "--format=json", file("a", "same\n"), file("b", "same\n\n")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "The two texts are identical");
  run = runCli(kCli, {"text-diff", file("e1", ""), file("e2", "")});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Type here…");
}

TEST_F(TextDiffCli, Misuse) {
  const std::string a = file("a", "x");
  EXPECT_EQ(runCli(kCli, {"text-diff", a}).status, 2);
  EXPECT_EQ(runCli(kCli, {"text-diff", "--mode=char", a, a}).status, 2);
  EXPECT_EQ(runCli(kCli, {"text-diff", "--format=html", a, a}).status, 2);
  const auto bad = runCli(kCli, {"text-diff", a, file("bad", "\xff")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "input is not UTF-8 text\n");
  const auto missing = runCli(kCli, {"text-diff", a, dir_ + "/none"});
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.out, "");
}

}  // namespace
