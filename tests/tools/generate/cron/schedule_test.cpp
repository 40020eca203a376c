// The schedule engine: which expressions parse, the runs they give from chosen start moments (in UTC,
// where wall time is real time), the search bound, and runs across the daylight-saving changes of
// two zones (Berlin and New York change on different dates and New York's repeated hour is 01:00).
#include "tools/generate/cron/schedule.h"

#include <gtest/gtest.h>

#include <ctime>

namespace qb::cron {
namespace {

// Milliseconds of a UTC wall time.
std::int64_t utcMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  // std::tm counts years from 1900 and months from 0, so 2025-01-04 is stored as 125, 0 and 4. The
  // zero initialisation covers the members not set here.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // timegm() reads the fields as UTC whatever the machine's zone is, which mktime() would not do.
  // The cast comes before the multiplication so that the milliseconds are computed in 64 bits.
  return static_cast<std::int64_t>(timegm(&tm)) * 1000;
}

// Gives up to n runs as local texts of the zone. If the search ends early the list is shorter than
// asked for, so the comparison in the caller fails rather than an empty result being read.
std::vector<std::string> runs(const std::string& expression, std::int64_t startMs, int n,
                              const qb::zone::Zone& zone = qb::zone::Zone::utc()) {
  auto schedule = parseSchedule(expression);
  // The ASSERT macros return without a value and can't be used in this function, so the failure is
  // recorded here and the return below keeps the schedule from being read.
  EXPECT_TRUE(schedule.ok()) << expression;
  std::vector<std::string> out;
  if (!schedule) return out;
  Cursor cursor(schedule.value(), zone, startMs);
  // Each call goes on from the run found before, so the order of the texts is the order of the
  // search.
  for (int i = 0; i < n; ++i) {
    const auto run = cursor.next();
    if (!run) break;
    out.push_back(localText(zone, *run));
  }
  return out;
}

// "0 0 30 2 1" parses although February has no 30th, since the Monday still gives runs, and "0 0
// 31 4,6 *" parses although it gives none. A step may be far larger than its field, and names are
// taken in upper, lower or mixed case. Unlike the description engine, this one accepts tabs and
// newlines between the parts.
TEST(CronParse, AcceptsEveryFormOfTheSyntax) {
  for (const char* e : {"* * * * *", "0 9 * * 1-5", "*/15 0-6 * JAN-MAR MON,FRI", "0 0 ? * ?", "0 ? * * *",
                        "0 0 L * *", "0 0 * * 5L", "0 0 * * 7L", "0 0 * * 1#2", "0 0 * * 7#5", "0 0 * * 7",
                        "5-7 * * * 5-7", "1-30/7 * * * *", "3/20 * * * *", "*/90 * * * *", "0 0 29 2 *",
                        "0 0 1,30 2 *", "0 0 30 2 1", "0 0 L,30 2 *", "0 0 31 4,6 *", "  0\t9 *\n* 1-5  ",
                        "0 0 * jan,Feb,MAR sun-sat", "0 0 1,L * *", "0 0 * * 1,5L", "59 23 31 12 6",
                        "*/99999999999999 * * * *"}) {
    EXPECT_TRUE(parseSchedule(e).ok()) << e;
  }
}

// Some of these name a value twice: 5 in "1-10,5", and Sunday in "0,7", as 0 and 7 are the same
// day. The question mark is refused in the minute and the month but taken in the other three
// fields. Day 30 or 31 alone in February is refused at parsing, whereas the accepted list has
// impossible days over two months. The last entry shows that a huge number fails as a value,
// though it passes as a step.
TEST(CronParse, RejectsWhatTheSyntaxDoesNotList) {
  for (const char* e : {"", "* * * *", "* * * * * *", "@daily", "60 * * * *", "* 24 * * *", "* * 0 * *",
                        "* * 32 * *", "* * * 0 * ", "* * * 13 *", "* * * * 8", "5-1 * * * *", "*/0 * * * *",
                        "1-10,5 * * * *", "0 0 * * 0,7", "0 0 * * 0-7", "0 0 * * 1#6", "0 0 * * 1#0",
                        "0 0 * * 1#2,3", "0 0 * * 1-2#2", "0 0 * * L", "0 0 L * 1L,1L", "0 0 * * MONDAY",
                        "0 0 * FOO *", "0 0 15W * *", "? * * * *", "* * * ? *", "0 0 30 2 *", "0 0 30,31 2 *",
                        "0 0 31 2 ?", "1,,2 * * * *", ",1 * * * *", "1, * * * *", "0 0 * * 5L/2", "a * * * *",
                        "0 0 1-L * *", "99999999999999 * * * *"}) {
    EXPECT_FALSE(parseSchedule(e).ok()) << e;
  }
}

TEST(CronParse, FieldSetsAndFlags) {
  // One expression covers a step, a range, a list with L and a weekday range that runs past
  // Saturday.
  const Schedule s = parseSchedule("*/20 5-7 1,L * 5-7").value();
  // Bit n stands for value n: a step of 20 from 0 sets the bits 0, 20 and 40.
  EXPECT_EQ(s.minutes.to_ullong(), (1ull << 0) | (1ull << 20) | (1ull << 40));
  EXPECT_EQ(s.hours.to_ullong(), 0b11100000ull);
  EXPECT_TRUE(s.days.test(1));
  EXPECT_TRUE(s.lastDayOfMonth);
  // The 7 at the end of the range is stored as bit 0, so 5-7 sets the bits 5, 6 and 0.
  EXPECT_EQ(s.weekdays.to_ullong(), 0b1100001ull);  // Friday, Saturday, Sunday
  // The flag belongs to a star or question mark. It decides how the day and the weekday are
  // combined, which the set of days alone could not tell.
  EXPECT_FALSE(s.dayOfMonthWildcard);
  EXPECT_TRUE(parseSchedule("0 0 ? * *").value().dayOfMonthWildcard);
  // One month only: days it cannot have are dropped while another remains.
  const Schedule feb = parseSchedule("0 0 1,30 2 *").value();
  EXPECT_TRUE(feb.days.test(1));
  EXPECT_FALSE(feb.days.test(30));
}

// The number of texts in runs is also the number of runs the test asks for, so a case can be
// lengthened by adding texts.
struct RunCase {
  const char* name;
  const char* expression;
  std::int64_t start;
  std::vector<std::string> runs;
};

class CronRuns : public ::testing::TestWithParam<RunCase> {};

TEST_P(CronRuns, FromTheStartMoment) {
  const RunCase& c = GetParam();
  EXPECT_EQ(runs(c.expression, c.start, static_cast<int>(c.runs.size())), c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Utc, CronRuns,
    ::testing::Values(
        // 2025-01-04 is a Saturday.
        RunCase{"weekdaysFromSaturday", "0 9 * * 1-5", utcMs(2025, 1, 4, 12),
                {"2025-01-06 09:00:00", "2025-01-07 09:00:00", "2025-01-08 09:00:00"}},
        RunCase{"sundayAsSeven", "0 0 * * 7", utcMs(2025, 1, 1), {"2025-01-05 00:00:00", "2025-01-12 00:00:00"}},
        RunCase{"sundayAsZero", "0 0 * * 0", utcMs(2025, 1, 1), {"2025-01-05 00:00:00", "2025-01-12 00:00:00"}},
        RunCase{"lastDayOfMonth", "0 0 L * *", utcMs(2024, 1, 15),
                {"2024-01-31 00:00:00", "2024-02-29 00:00:00", "2024-03-31 00:00:00", "2024-04-30 00:00:00"}},
        RunCase{"lastDayInCommonYear", "0 0 L 2 *", utcMs(2025, 1, 1), {"2025-02-28 00:00:00", "2026-02-28 00:00:00"}},
        RunCase{"lastFriday", "0 0 * * 5L", utcMs(2025, 1, 1),
                {"2025-01-31 00:00:00", "2025-02-28 00:00:00", "2025-03-28 00:00:00"}},
        RunCase{"secondMonday", "0 0 * * 1#2", utcMs(2025, 1, 1),
                {"2025-01-13 00:00:00", "2025-02-10 00:00:00", "2025-03-10 00:00:00"}},
        RunCase{"thirteenthOrFriday", "0 0 13 * 5", utcMs(2025, 6, 1),
                {"2025-06-06 00:00:00", "2025-06-13 00:00:00", "2025-06-20 00:00:00", "2025-06-27 00:00:00"}},
        RunCase{"stepThatAllowsEveryDayStillRestricts", "0 0 */1 * 1", utcMs(2025, 1, 1),
                {"2025-01-02 00:00:00", "2025-01-03 00:00:00"}},
        RunCase{"leapDayFourYearsApart", "0 0 29 2 *", utcMs(2024, 3, 1),
                {"2028-02-29 00:00:00", "2032-02-29 00:00:00", "2036-02-29 00:00:00", "2040-02-29 00:00:00",
                 "2044-02-29 00:00:00"}},
        RunCase{"leapDaySkipsTheCenturyYear", "0 0 29 2 *", utcMs(2097, 1, 1), {"2104-02-29 00:00:00"}},
        RunCase{"firstOfFebruaryOnly", "0 0 1,30 2 *", utcMs(2025, 1, 1), {"2025-02-01 00:00:00", "2026-02-01 00:00:00"}},
        RunCase{"exactStartSkipsThatRun", "0 9 * * *", utcMs(2025, 1, 6, 9), {"2025-01-07 09:00:00"}},
        RunCase{"stepBeyondTheRangeGivesTheFirst", "*/90 * * * *", utcMs(2025, 1, 6, 9, 30),
                {"2025-01-06 10:00:00", "2025-01-06 11:00:00"}},
        RunCase{"rangeWithStep", "10-40/15 8 * * *", utcMs(2025, 1, 6),
                {"2025-01-06 08:10:00", "2025-01-06 08:25:00", "2025-01-06 08:40:00", "2025-01-07 08:10:00"}},
        RunCase{"namesAnywhere", "0 12 * JAN-FEB sat", utcMs(2025, 2, 20), {"2025-02-22 12:00:00", "2026-01-03 12:00:00"}},
        RunCase{"yearEnd", "59 23 31 12 *", utcMs(2025, 12, 31, 23, 59), {"2026-12-31 23:59:00"}}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(CronRuns, AFractionOfASecondMakesTheNextWholeSecondACandidate) {
  // Half a second before nine, the search has to round up to 09:00:00 and still accept it. Cutting
  // the fraction off and adding a whole minute would lose this run.
  EXPECT_EQ(runs("0 9 * * *", utcMs(2025, 1, 6, 8, 59, 59) + 500, 1), std::vector<std::string>{"2025-01-06 09:00:00"});
  EXPECT_EQ(runs("0 9 * * *", utcMs(2025, 1, 6, 9) - 1, 1), std::vector<std::string>{"2025-01-06 09:00:00"});
  // One millisecond after nine the run is past, so the next is a day later.
  EXPECT_EQ(runs("0 9 * * *", utcMs(2025, 1, 6, 9) + 1, 1), std::vector<std::string>{"2025-01-07 09:00:00"});
}

TEST(CronRuns, RunsStrictlyIncreaseAndLandOnWholeMinutes) {
  auto schedule = parseSchedule("*/7 * * * *");
  // The step starts again in each hour: 0, 7 and so on to 56, which is 9 runs, and then a gap of
  // only 4 minutes. Fifty runs cross several such hour changes.
  Cursor cursor(schedule.value(), qb::zone::Zone::utc(), utcMs(2025, 1, 1) + 123);
  // Before the first call the position is the start moment, here with an odd 123 ms that must not
  // carry over into the runs.
  std::int64_t last = cursor.position();
  for (int i = 0; i < 50; ++i) {
    const auto run = cursor.next();
    ASSERT_TRUE(run);
    EXPECT_GT(*run, last);
    EXPECT_EQ(*run % 60000, 0);
    last = *run;
  }
}

// A schedule that never fires ends after the iteration bound instead of searching on.
TEST(CronRuns, ANeverFiringScheduleFails) {
  // April and June end on the 30th, and February is shorter still. With more than one month the
  // parser lets these through, so it falls to the search to give up.
  for (const char* e : {"0 0 31 4,6 *", "0 0 31 2,4 *"}) {
    auto schedule = parseSchedule(e);
    ASSERT_TRUE(schedule.ok()) << e;
    Cursor cursor(schedule.value(), qb::zone::Zone::utc(), utcMs(2025, 1, 1));
    EXPECT_FALSE(cursor.next()) << e;
    // A failed search leaves the cursor where it was.
    EXPECT_EQ(cursor.position(), utcMs(2025, 1, 1));
  }
}

// The zone name is a POSIX TZ string, whose sign counts towards the west, so "IST-5:30" lies five
// and a half hours ahead of UTC.
TEST(CronRuns, FixedOffsetZoneShiftsWallTimes) {
  // 09:00 in UTC+05:30 is 03:30 UTC.
  auto zone = qb::zone::Zone::named("IST-5:30").value();
  auto schedule = parseSchedule("0 9 * * *");
  Cursor cursor(schedule.value(), zone, utcMs(2025, 1, 6));
  // The optional is compared as a whole, so a search without a result fails the check instead of
  // being dereferenced.
  EXPECT_EQ(cursor.next(), utcMs(2025, 1, 6, 3, 30));
}

// Runs in a named zone of the system's zoneinfo.
class InZone : public ::testing::Test {
 protected:
  // Has to come first in a test, as the helpers below read zone_. It returns void because
  // ASSERT_TRUE needs that.
  void use(const char* name) {
    auto zone = qb::zone::Zone::named(name);
    ASSERT_TRUE(zone) << name;
    zone_ = *zone;
  }
  std::vector<std::string> runsFrom(const char* expression, std::int64_t start, int n) {
    return runs(expression, start, n, zone_);
  }
  // Gives the moments themselves, because the two passes through a repeated hour have the same
  // local text and only the moment tells them apart. A missing run becomes -1, so the list always
  // has n entries and can be indexed.
  std::vector<std::int64_t> instants(const char* expression, std::int64_t start, int n) {
    Cursor cursor(parseSchedule(expression).value(), zone_, start);
    std::vector<std::int64_t> out;
    for (int i = 0; i < n; ++i) out.push_back(cursor.next().value_or(-1));
    return out;
  }

  qb::zone::Zone zone_;
};

// Europe/Berlin: 2025-03-30 02:00 CET jumps to 03:00 CEST; 2025-10-26 03:00 CEST goes back to 02:00 CET.
TEST_F(InZone, BerlinSpringForwardRunsASkippedTimeAfterTheJump) {
  use("Europe/Berlin");
  // The search starts at 13:00 CET on the 28th, after that day's run. On the 30th 02:30 does not
  // exist and the run moves forward by the skipped hour to 03:30; the day after it is back at
  // 02:30.
  EXPECT_EQ(runsFrom("30 2 * * *", utcMs(2025, 3, 28, 12), 3),
            (std::vector<std::string>{"2025-03-29 02:30:00", "2025-03-30 03:30:00", "2025-03-31 02:30:00"}));
  // Every quarter hour: the skipped hour's four runs collapse into the one at the jump, no repeats.
  EXPECT_EQ(runsFrom("*/15 * * * *", utcMs(2025, 3, 30, 0, 40), 4),  // 01:40 CET
            (std::vector<std::string>{"2025-03-30 01:45:00", "2025-03-30 03:00:00", "2025-03-30 03:15:00",
                                      "2025-03-30 03:30:00"}));
}

TEST_F(InZone, BerlinFallBackRunsARepeatedTimeOnce) {
  use("Europe/Berlin");
  // The texts show one run on the 26th but not which of the two 02:30 it is; the check of the
  // moment below settles that.
  EXPECT_EQ(runsFrom("30 2 * * *", utcMs(2025, 10, 25, 12), 3),
            (std::vector<std::string>{"2025-10-26 02:30:00", "2025-10-27 02:30:00", "2025-10-28 02:30:00"}));
  // 02:30 CEST is 00:30 UTC; the repeated 02:30 CET (01:30 UTC) does not run again.
  EXPECT_EQ(instants("30 2 * * *", utcMs(2025, 10, 25, 12), 2)[0], utcMs(2025, 10, 26, 0, 30));
  // Hourly across the change: strictly increasing, an hour apart except over the repeated hour.
  const auto hourly = instants("0 * * * *", utcMs(2025, 10, 25, 23, 30), 4);  // 01:30 CEST
  // 02:00 CEST is 00:00 UTC. The second 02:00, at 01:00 UTC, is left out, so the next run is 03:00
  // CET at 02:00 UTC, two hours later.
  EXPECT_EQ(hourly, (std::vector<std::int64_t>{utcMs(2025, 10, 26, 0), utcMs(2025, 10, 26, 2), utcMs(2025, 10, 26, 3),
                                               utcMs(2025, 10, 26, 4)}));
}

// A repeated time is skipped only when the search comes from before the change. Here the start
// already lies in the second pass, so the quarters left in that hour are ahead and must be found.
TEST_F(InZone, BerlinSearchStartingInsideTheRepeatedHourFindsTheRestOfIt) {
  use("Europe/Berlin");
  // 01:10 UTC is the second 02:10 (CET); the next quarter is the second 02:15.
  EXPECT_EQ(instants("*/15 * * * *", utcMs(2025, 10, 26, 1, 10), 2),
            (std::vector<std::int64_t>{utcMs(2025, 10, 26, 1, 15), utcMs(2025, 10, 26, 1, 30)}));
}

// America/New_York: 2025-03-09 02:00 EST jumps to 03:00 EDT; 2025-11-02 02:00 EDT goes back to 01:00 EST.
TEST_F(InZone, NewYorkAcrossBothChanges) {
  use("America/New_York");
  // The start is 07:00 EST on the 8th, so the first 02:30 ahead is the one that the jump skips.
  EXPECT_EQ(runsFrom("30 2 * * *", utcMs(2025, 3, 8, 12), 2),
            (std::vector<std::string>{"2025-03-09 03:30:00", "2025-03-10 02:30:00"}));
  EXPECT_EQ(runsFrom("0 9 * * 1-5", utcMs(2025, 3, 7, 15), 2),  // Friday 10:00 EST
            (std::vector<std::string>{"2025-03-10 09:00:00", "2025-03-11 09:00:00"}));
  // The change falls on the weekend between the two runs. In summer time 09:00 is 13:00 UTC; with
  // Friday's offset it would come out as 14:00.
  EXPECT_EQ(instants("0 9 * * 1-5", utcMs(2025, 3, 7, 15), 1)[0], utcMs(2025, 3, 10, 13));  // 09:00 EDT
  const auto fall = instants("30 1 * * *", utcMs(2025, 11, 1, 12), 2);
  // The first 01:30 is still EDT, 05:30 UTC, and the next day's is EST, 06:30 UTC, so the runs are
  // 25 hours apart and the second 01:30 between them is left out.
  EXPECT_EQ(fall, (std::vector<std::int64_t>{utcMs(2025, 11, 2, 5, 30), utcMs(2025, 11, 3, 6, 30)}));
  const auto every20 = instants("*/20 * * * *", utcMs(2025, 11, 2, 5, 30), 6);  // 01:30 EDT
  // Only the order is checked for the whole list; the local texts would appear to go back from
  // 01:40 to an earlier time at the change.
  for (std::size_t i = 1; i < every20.size(); ++i) EXPECT_GT(every20[i], every20[i - 1]);
  EXPECT_EQ(every20[0], utcMs(2025, 11, 2, 5, 40));
}

TEST(CronDays, DayRuleWithWildcards) {
  const Schedule both = parseSchedule("0 0 13 * 5").value();
  // The last argument is the weekday, counted from Sunday as 0. The 13th of June 2025 is a Friday,
  // so both rules hold; on the 6th only the weekday does, and on Saturday the 7th neither.
  EXPECT_TRUE(dayMatches(both, 2025, 6, 13, 5));
  EXPECT_TRUE(dayMatches(both, 2025, 6, 6, 5));
  EXPECT_FALSE(dayMatches(both, 2025, 6, 7, 6));
  const Schedule dayOnly = parseSchedule("0 0 13 * ?").value();
  // The question mark counts as a wildcard, so the weekday no longer adds days and a Friday other
  // than the 13th does not match.
  EXPECT_FALSE(dayMatches(dayOnly, 2025, 6, 6, 5));
  const Schedule weekdayOnly = parseSchedule("0 0 * * 5").value();
  // The weekday is taken from the argument and not worked out from the date: the 6 passed here
  // decides, although the date itself is a Friday.
  EXPECT_FALSE(dayMatches(weekdayOnly, 2025, 6, 13, 6));
  EXPECT_TRUE(dayMatches(parseSchedule("0 0 * * *").value(), 2025, 6, 13, 6));
}

}  // namespace
}  // namespace qb::cron
