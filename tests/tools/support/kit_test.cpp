// The test kit itself: the golden harness on a toy formatter, and the CLI rows over properties that
// hold for every registered entry (each is a catalogue tool; tools without input never read it).
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "shell/catalogue/catalogue.h"
#include "tools/support/cli_rows.h"
#include "tools/support/golden.h"

namespace {

// Joins words by one space and ends with a line feed; fails on "x".
qb::Result<std::string> squeeze(std::string_view in) {
  if (in.find('x') != std::string_view::npos) return qb::Failure::plain("no x allowed");
  std::string out;
  for (const std::string& w : qb::testkit::whitespaceTokens(in)) out += (out.empty() ? "" : " ") + w;
  return out + "\n";
}

TEST(GoldenHarness, RunsEveryCaseWithTheThreeChecks) {
  EXPECT_EQ(qb::testkit::expectGoldenCases(QB_TEST_DATA_DIR "/golden", squeeze, qb::testkit::whitespaceTokens), 2);
}

TEST(GoldenHarness, CatchesAFormatterThatIsNotStable) {
  // Adds a line feed every time: the "formatting again changes nothing" check must fail.
  auto unstable = [](std::string_view in) -> qb::Result<std::string> { return std::string(in) + "\n"; };
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter capture(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                      &failures);
    qb::testkit::expectGoldenCases(QB_TEST_DATA_DIR "/golden", unstable);
  }
  bool unstableSeen = false;
  for (int i = 0; i < failures.size(); ++i)
    unstableSeen |= std::string(failures.GetTestPartResult(i).message()).find("formatting again changed") != std::string::npos;
  EXPECT_TRUE(unstableSeen);
}

TEST(CliRows, EveryRegisteredEntryIsACatalogueToolAndHasHelp) {
  const auto tools = qb::cli::registeredTools();
  ASSERT_FALSE(tools.empty());
  for (const qb::cli::Tool& t : tools) {
    SCOPED_TRACE(t.id);
    EXPECT_NE(qb::catalogue::byId(QString::fromStdString(t.id)), nullptr);
    const auto call = qb::testkit::runCli({t.id, "--help"});
    EXPECT_EQ(call.outcome.status, 0);
    EXPECT_FALSE(call.readInput);
  }
}

TEST(CliRows, ToolsWithoutInputTextNeverReadStandardInput) {
  EXPECT_FALSE(qb::testkit::runCli({"uuid"}, "\xff").readInput);
  EXPECT_FALSE(qb::testkit::runCli({"timestamp", "--card=calc", "--now=0"}, "\xff").readInput);
  EXPECT_TRUE(qb::testkit::runCli({"timestamp", "--now=0"}, "1").readInput);
}

TEST(CliRows, RowsCheckStatusAndStreams) {
  qb::testkit::expectRows({
      {"unknown tool", {"no-such-tool"}, "", 2, "", qb::testkit::kAnyText},
      {"not UTF-8", {"md5"}, "\xff", 2, "", "input is not UTF-8 text\n"},
  });
}

}  // namespace
