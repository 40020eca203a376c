// `quillbench-cli text-diff` in-process: both formats, the notices as results, and misuse. The two
// operands are files under the test's private root.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Writes the operand files, then checks what the tool returns for them. The helper puts each file
// under QB_TEST_ROOT, or the current folder when that is unset, and returns its path for the
// argument list. The stream is a temporary that closes at the end of its statement, so the content
// is on disk before the tool opens it. A name used again overwrites the earlier file.
std::string file(const std::string& name, const std::string& content) {
  const char* root = std::getenv("QB_TEST_ROOT");
  const std::string path = std::string(root ? root : ".") + "/" + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

TEST(TextDiffCli, Rows) {
  const std::string a = file("a", "x\ny\nz\n"), b = file("b", "x\nY\nz\n");
  // The quote, backslash, tab and control character each need a JSON escape, while hi and ho are
  // the one differing word, so the escapes fall in the common runs around it.
  const std::string q1 = file("q1", "say \"hi\"\\\t\x01"), q2 = file("q2", "say \"ho\"\\\t\x01");
  const std::string same1 = file("same1", "same\n"), same2 = file("same2", "same\n\n");
  const std::string e1 = file("e1", ""), e2 = file("e2", ""), bad = file("bad", "\xff");
  // This path is not created, so the row reaches the read failure with status 3 rather than misuse
  // with status 2.
  const std::string missing = a + ".missing";
  qb::testkit::expectRows({
      {"rowsSignEachRow", {"text-diff", a, b}, "", 0, " x\n-y\n+Y\n z\n", ""},
      {"jsonEscapesText", {"text-diff", "--mode=word", "--format=json", q1, q2}, "", 0,
       R"([["ctx","say \""],["del","hi"],["add","ho"],["ctx","\"\\\t\u0001"]])", ""},
      {"identicalIsAResult", {"text-diff", "--format=json", same1, same2}, "", 0, "The two texts are identical", ""},
      {"emptyIsAResult", {"text-diff", e1, e2}, "", 0, "Type here…", ""},
      {"oneOperand", {"text-diff", a}, "", 2, "", qb::testkit::kAnyText},
      {"badMode", {"text-diff", "--mode=char", a, a}, "", 2, "", qb::testkit::kAnyText},
      {"badFormat", {"text-diff", "--format=html", a, a}, "", 2, "", qb::testkit::kAnyText},
      {"notUtf8", {"text-diff", a, bad}, "", 2, "", "input is not UTF-8 text\n"},
      {"unreadableFile", {"text-diff", a, missing}, "", 3, "", qb::testkit::kAnyText},
  });
}

TEST(TextDiffCli, NeverReadsStandardInput) {
  const std::string a = file("a", "x\n");
  // The input is there to be taken: readInput would turn true if the tool asked for it.
  EXPECT_FALSE(qb::testkit::runCli({"text-diff", a, a}, "ignored").readInput);
}

}  // namespace
