// The timestamp CLI entry as CLI rows (in-process, tests/tools/support/cli_rows.h): each row gives
// the arguments, standard input, the expected exit status, standard output and standard error, and
// the time zone of the process (the CLI reads TZ on every call).
#include <gtest/gtest.h>

#include "tools/support/cli_rows.h"

namespace {

using qb::testkit::kAnyText;

// Runs the command through its three cards. ts2date, also used when no card is named, lays out an
// instant as local, UTC, ISO and relative text; date2ts turns a local datetime into seconds and
// milliseconds; calc shifts the present moment by the amounts given as options and gets empty
// standard input. --now replaces the clock, which keeps the relative and calc rows stable, and the
// date2ts rows do without it. Status 0 with no output covers blank input and a calc result out of
// range, 1 means unreadable text, and 2 a bad option.
TEST(TimestampCli, Rows) {
  // With --now at 1728451290000 the first instant lies 90 seconds back, and -1.5 minutes rounds
  // upward to "1 minute ago". The last valid instant is about 99,979,994.78 days ahead and rounds
  // to 99,979,995. Amounts are limited before the shift: --days=-5 becomes 0 and leaves the moment
  // unchanged, while 1e309 becomes the upper bound, which takes the result out of range and prints
  // nothing. An empty amount or 1e-400 counts as 0 and is no error. Rows with a bad option use
  // kAnyText for standard error, so the exact message is not fixed here.
  qb::testkit::expectRows({
    {"seconds, Berlin", {"timestamp", "--card=ts2date", "--now=1728451290000"}, "1728451200", 0, "Local time\t2024-10-09 07:20:00\nUTC time\tWed, 09 Oct 2024 05:20:00 GMT\nISO 8601\t2024-10-09T05:20:00.000Z\nRelative\t1 minute ago\n", "", {{"TZ", "Europe/Berlin"}}},
    {"milliseconds, New York, German relative", {"timestamp", "--now=1728451290000", "--locale=de-DE"}, " 1728451200123\n", 0, "Local time\t2024-10-09 01:20:00\nUTC time\tWed, 09 Oct 2024 05:20:00 GMT\nISO 8601\t2024-10-09T05:20:00.123Z\nRelative\tvor 1 Minute\n", "", {{"TZ", "America/New_York"}}},
    {"last valid instant", {"timestamp", "--now=1728451290000"}, "8640000000000000", 0, "Local time\t275760-09-13 00:00:00\nUTC time\tSat, 13 Sep 275760 00:00:00 GMT\nISO 8601\t+275760-09-13T00:00:00.000Z\nRelative\tin 99,979,995 days\n", "", {{"TZ", "UTC"}}},
    {"17 digits", {"timestamp", "--now=1728451290000"}, "12345678901234567", 1, "", "Invalid timestamp\n", {{"TZ", "Europe/Berlin"}}},
    {"one past the range", {"timestamp", "--now=1728451290000"}, "8640000000000001", 1, "", "Invalid timestamp\n", {{"TZ", "Europe/Berlin"}}},
    {"blank timestamp", {"timestamp", "--now=1728451290000"}, "  ", 0, "", "", {{"TZ", "Europe/Berlin"}}},
    {"datetime carries", {"timestamp", "--card=date2ts"}, "2024-02-30", 0, "Seconds (s)\t1709247600\nMilliseconds (ms)\t1709247600000\n", "", {{"TZ", "Europe/Berlin"}}},
    {"datetime in the gap", {"timestamp", "--card=date2ts"}, "2024-03-31 02:30", 0, "Seconds (s)\t1711848600\nMilliseconds (ms)\t1711848600000\n", "", {{"TZ", "Europe/Berlin"}}},
    {"datetime in UTC", {"timestamp", "--card=date2ts"}, "2024-10-09T05:20", 0, "Seconds (s)\t1728451200\nMilliseconds (ms)\t1728451200000\n", "", {{"TZ", "UTC"}}},
    {"year 0099 as written", {"timestamp", "--card=date2ts"}, "0099-01-01", 0, "Seconds (s)\t-59042995200\nMilliseconds (ms)\t-59042995200000\n", "", {{"TZ", "UTC"}}},
    {"datetime without minutes", {"timestamp", "--card=date2ts"}, "2024-01-05 07", 1, "", "Invalid datetime\n", {{"TZ", "Europe/Berlin"}}},
    {"month 99", {"timestamp", "--card=date2ts"}, "2024-99-01", 0, "Seconds (s)\t1961708400\nMilliseconds (ms)\t1961708400000\n", "", {{"TZ", "Europe/Berlin"}}},
    {"calc, all zero", {"timestamp", "--card=calc", "--now=1728451290000"}, "", 0, "Local time\t2024-10-09 07:21:30\nSeconds (s)\t1728451290\n", "", {{"TZ", "Europe/Berlin"}}},
    {"calc, 31 March minus one month", {"timestamp", "--card=calc", "--now=1711879200000", "--direction=sub", "--months=1"}, "", 0, "Local time\t2024-03-02 12:00:00\nSeconds (s)\t1709377200\n", "", {{"TZ", "Europe/Berlin"}}},
    {"calc, one day across the spring change", {"timestamp", "--card=calc", "--now=1711796400000", "--days=1"}, "", 0, "Local time\t2024-03-31 13:00:00\nSeconds (s)\t1711882800\n", "", {{"TZ", "Europe/Berlin"}}},
    {"calc out of range shows nothing", {"timestamp", "--card=calc", "--now=1728451290000", "--years=300000"}, "", 0, "", "", {{"TZ", "Europe/Berlin"}}},
    {"calc, negative amount set to the bound", {"timestamp", "--card=calc", "--now=1728451290000", "--days=-5"}, "", 0, "Local time\t2024-10-09 07:21:30\nSeconds (s)\t1728451290\n", "", {{"TZ", "Europe/Berlin"}}},
    {"calc, emptied amounts count as 0", {"timestamp", "--card=calc", "--now=1728451290000", "--days=", "--years=", "--seconds="}, "", 0, "Local time\t2024-10-09 07:21:30\nSeconds (s)\t1728451290\n", "", {{"TZ", "Europe/Berlin"}}},
    {"calc, an amount too small to tell from zero is 0", {"timestamp", "--card=calc", "--now=1728451290000", "--years=1e-400"}, "", 0, "Local time\t2024-10-09 07:21:30\nSeconds (s)\t1728451290\n", "", {{"TZ", "Europe/Berlin"}}},
    {"calc, an amount too large for a double is the bound", {"timestamp", "--card=calc", "--now=1728451290000", "--days=1e309"}, "", 0, "", "", {{"TZ", "Europe/Berlin"}}},
    {"Almaty keeps +05 from the system's zoneinfo", {"timestamp", "--card=ts2date", "--now=1728451290000"}, "1767225600", 0, "Local time\t2026-01-01 05:00:00\nUTC time\tThu, 01 Jan 2026 00:00:00 GMT\nISO 8601\t2026-01-01T00:00:00.000Z\nRelative\tin 449 days\n", "", {{"TZ", "Asia/Almaty"}}},
    {"bad --now", {"timestamp", "--now=soon"}, "1", 2, "", kAnyText, {{"TZ", "Europe/Berlin"}}},
    {"bad card", {"timestamp", "--card=other"}, "1", 2, "", kAnyText, {{"TZ", "Europe/Berlin"}}},
  });
}

}  // namespace
