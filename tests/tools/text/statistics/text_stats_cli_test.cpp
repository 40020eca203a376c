// `quillbench-cli text-stats` as a whole process: the nine labelled lines, in the view's order.
#include "tools/encode/hash/cli_runner.h"

#include <gtest/gtest.h>

namespace {

using qb::testing::runCli;

const std::string kCli = QB_CLI_PATH;

TEST(TextStatsCli, PrintsNineLabelledCounts) {
  const auto run = runCli(kCli, {"text-stats"}, "你好world\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Characters\t8\nChars (no spaces)\t7\nWords\t3\nCJK characters\t2\nSentences\t1\n"
            "Paragraphs\t1\nLines\t2\nNon-empty lines\t1\nUTF-8 bytes\t12\n");
  EXPECT_EQ(run.err, "");
}

TEST(TextStatsCli, EmptyInputCountsZero) {
  const auto run = runCli(kCli, {"text-stats"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "Characters\t0\nChars (no spaces)\t0\nWords\t0\nCJK characters\t0\nSentences\t0\n"
            "Paragraphs\t0\nLines\t0\nNon-empty lines\t0\nUTF-8 bytes\t0\n");
}

TEST(TextStatsCli, RejectsOptionsAndNonUtf8) {
  EXPECT_EQ(runCli(kCli, {"text-stats", "--mode=x"}, "a").status, 2);
  EXPECT_EQ(runCli(kCli, {"text-stats"}, "\xff").status, 2);
}

}  // namespace
