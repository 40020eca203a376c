// `quillbench-cli cron` calls (in-process, with the real registry): the description line and five
// run lines in the TZ zone, the locale, the one error text, and runs across a daylight-saving change.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs the cron command in-process against a table of arguments, input and time zone, and checks
// the exit status and both output streams. Each case sets TZ for its own run and puts the old
// value back afterwards. The cases tell two failures apart: a bad expression gives status 1 with
// one fixed line, while a bad option gives status 2.
struct CliCase {
  const char* name;
  std::vector<std::string> args;
  const char* input;
  const char* tz;
  int status;
  const char* out;
  const char* err;
};

class CronCli : public ::testing::TestWithParam<CliCase> {};

TEST_P(CronCli, PrintsTheDescriptionAndRuns) {
  const CliCase& c = GetParam();
  std::vector<std::string> args = {"cron"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const char* saved = std::getenv("TZ");
  // Copied before setenv runs, because the pointer from getenv may no longer be valid once the
  // variable changes.
  const std::string before = saved ? saved : "";
  setenv("TZ", c.tz, 1);
  const auto run = qb::testkit::runCli(args, c.input).outcome;
  // TZ belongs to the whole process, so later tests would inherit it. An unset variable is removed
  // again instead of being left empty, which is a different setting.
  if (saved) setenv("TZ", before.c_str(), 1);
  else unsetenv("TZ");
  EXPECT_EQ(run.status, c.status) << run.err;
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
}

// The starting time is fixed wherever run times are printed; refused expressions print none and
// can do without it. In the German case the start is 21:00 on Saturday in Tokyo, so the local runs
// equal those of the UTC case, and its input also shows that a final line break is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, CronCli,
    ::testing::Values(
        // 2025-01-04 12:00 UTC, a Saturday.
        CliCase{"weekdays", {"--now=1735992000000"}, "0 9 * * 1-5", "UTC", 0,
                "At 09:00 AM, Monday through Friday\n2025-01-06 09:00:00\n2025-01-07 09:00:00\n2025-01-08 09:00:00\n"
                "2025-01-09 09:00:00\n2025-01-10 09:00:00\n",
                ""},
        CliCase{"german", {"--now=1735992000000", "--locale=de-DE"}, "0 9 * * 1-5\n", "Asia/Tokyo", 0,
                "Um 09:00, Montag bis Freitag\n2025-01-06 09:00:00\n2025-01-07 09:00:00\n2025-01-08 09:00:00\n"
                "2025-01-09 09:00:00\n2025-01-10 09:00:00\n",
                ""},
        CliCase{"noRuns", {"--now=1735992000000"}, "0 0 31 4,6 *", "UTC", 0,
                "At 12:00 AM, on day 31 of the month, only in April and June\n", ""},
        CliCase{"sixFields", {"--now=1735992000000"}, "0 9 * * 1-5 2025", "UTC", 1, "", "Invalid cron expression\n"},
        CliCase{"macro", {}, "@daily", "UTC", 1, "", "Invalid cron expression\n"},
        CliCase{"tabBetweenFields", {}, "0\t9 * * *", "UTC", 1, "", "Invalid cron expression\n"},
        CliCase{"empty", {}, "", "UTC", 1, "", "Invalid cron expression\n"},
        // Berlin jumps from 02:00 to 03:00 on 2025-03-30: the skipped 02:30 runs at 03:30.
        CliCase{"springForward", {"--now=1743069600000"}, "30 2 * * *", "Europe/Berlin", 0,
                "At 02:30 AM\n2025-03-28 02:30:00\n2025-03-29 02:30:00\n2025-03-30 03:30:00\n2025-03-31 02:30:00\n"
                "2025-04-01 02:30:00\n",
                ""}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(CronCli, BadLocaleOrNowIsMisuse) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"cron", "--locale=xx"},
                                               {"cron", "--now=soon"},
                                               {"cron", "--colour=red"}}) {
    // The expression is valid, so only the option can cause the failure.
    const auto run = qb::testkit::runCli(args, "* * * * *").outcome;
    EXPECT_EQ(run.status, 2) << args[1];
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
