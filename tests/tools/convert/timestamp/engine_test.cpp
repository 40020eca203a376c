// The timestamp engine against fixed instants, explicit zones and a fixed present moment.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tools/convert/timestamp/timestamp_engine.h"

namespace ts = qb::timestamp;
using Status = ts::Parsed::Status;

namespace {

// Runs tables of fixed inputs through the timestamp engine: reading timestamp and datetime text,
// laying out an instant as UTC, ISO, local and relative text, and shifting an instant by a
// duration. Each table has a row struct, a fixture and one TEST_P body that checks a single row.
// Instants are milliseconds since 1970, and this bound is the largest valid one in either
// direction, 100,000,000 days. The present moment is passed in as an argument and zones are named
// explicitly, so results do not hang on the clock or the process zone; the one test of the process
// zone skips itself when TZ differs.
constexpr std::int64_t kMax = ts::kMaxInstantMs;

// --- Timestamp text --------------------------------------------------------------------------------

struct TsCase {
  const char* text;
  Status status;
  // Compared for Valid rows alone; the 0 in the other rows is a filler.
  std::int64_t ms;
};

class TimestampText : public testing::TestWithParam<TsCase> {};

// The digit count, leading zeros included, picks the unit: 12 digits are still seconds and 13 are
// milliseconds. So "1728451200", with 10 digits, is multiplied by 1000, while "0000000000001"
// stays 1.
TEST_P(TimestampText, ReadsUnitBySignlessDigitCount) {
  const TsCase& c = GetParam();
  const ts::Parsed p = ts::parseTimestamp(c.text);
  EXPECT_EQ(p.status, c.status) << '"' << c.text << '"';
  if (c.status == Status::Valid) {
    EXPECT_EQ(p.ms, c.ms) << '"' << c.text << '"';
  }
}

// The range check comes on top of the digit count: 9999999999999999 has an accepted 16 digits but
// lies beyond kMax. Some literals are split, as in "\xFF" "1", because a hex escape takes in every
// hex digit that follows it and would swallow the 1.
INSTANTIATE_TEST_SUITE_P(
    Table, TimestampText,
    testing::Values(
        TsCase{"1728451200", Status::Valid, 1728451200000}, TsCase{"1728451200123", Status::Valid, 1728451200123},
        TsCase{"0000000000001", Status::Valid, 1},           // 13 digits: milliseconds
        TsCase{"000000000001", Status::Valid, 1000},         // 12 digits: seconds
        TsCase{"999999999999", Status::Valid, 999999999999000},
        TsCase{"-1", Status::Valid, -1000}, TsCase{"-0", Status::Valid, 0},
        TsCase{"-0000000000001", Status::Valid, -1},         // the minus sign is not counted
        TsCase{"8640000000000000", Status::Valid, kMax}, TsCase{"-8640000000000000", Status::Valid, -kMax},
        TsCase{"8640000000000001", Status::Invalid, 0}, TsCase{"-8640000000000001", Status::Invalid, 0},
        TsCase{"9999999999999999", Status::Invalid, 0},
        TsCase{"12345678901234567", Status::Invalid, 0},    // 17 digits
        TsCase{"00000000000000001", Status::Invalid, 0},    // 17 digits, even when small
        TsCase{"1.5", Status::Invalid, 0}, TsCase{"+1", Status::Invalid, 0}, TsCase{"1 2", Status::Invalid, 0},
        TsCase{"1,000", Status::Invalid, 0}, TsCase{"-", Status::Invalid, 0}, TsCase{"--1", Status::Invalid, 0},
        TsCase{"1e3", Status::Invalid, 0}, TsCase{"\xEF\xBC\x91", Status::Invalid, 0},  // fullwidth 1
        TsCase{"0x10", Status::Invalid, 0}, TsCase{"\xFF" "1", Status::Invalid, 0},
        TsCase{"  1728451200 \t\n", Status::Valid, 1728451200000},
        TsCase{"\xC2\xA0" "1\xE3\x80\x80", Status::Valid, 1000},            // NBSP, ideographic space
        TsCase{"\xEF\xBB\xBF" "2\xE2\x80\xA8", Status::Valid, 2000},        // BOM, line separator
        TsCase{"\xE2\x80\x8B" "1", Status::Invalid, 0},                     // zero-width space is not white
        TsCase{"", Status::Empty, 0}, TsCase{" \t\xE2\x80\x83 ", Status::Empty, 0}));

// --- UTC and ISO texts -----------------------------------------------------------------------------

struct FormCase {
  std::int64_t ms;
  const char* utc;
  const char* iso;
};

class UtcAndIso : public testing::TestWithParam<FormCase> {};

// The UTC text drops the milliseconds by rounding down, not toward zero: -1 shows as 23:59:59 on
// 31 December 1969, and the ISO text of the same instant ends in .999.
TEST_P(UtcAndIso, LayOutTheInstant) {
  const FormCase& c = GetParam();
  EXPECT_EQ(ts::utcText(c.ms), c.utc);
  EXPECT_EQ(ts::isoText(c.ms), c.iso);
}

// ISO years from 0 to 9999 take four digits; outside that range they take a sign and six digits,
// so 10000 is +010000 and -1 is -000001. The UTC text pads to four digits after an optional minus,
// giving -0001 for the same year. Year 0 exists and directly follows year -1: the two January rows
// lie 31,536,000,000 ms apart, which is 365 days.
INSTANTIATE_TEST_SUITE_P(
    Table, UtcAndIso,
    testing::Values(
        FormCase{1728451200000, "Wed, 09 Oct 2024 05:20:00 GMT", "2024-10-09T05:20:00.000Z"},
        FormCase{1728451200123, "Wed, 09 Oct 2024 05:20:00 GMT", "2024-10-09T05:20:00.123Z"},
        FormCase{0, "Thu, 01 Jan 1970 00:00:00 GMT", "1970-01-01T00:00:00.000Z"},
        FormCase{-1000, "Wed, 31 Dec 1969 23:59:59 GMT", "1969-12-31T23:59:59.000Z"},
        FormCase{-1, "Wed, 31 Dec 1969 23:59:59 GMT", "1969-12-31T23:59:59.999Z"},
        FormCase{kMax, "Sat, 13 Sep 275760 00:00:00 GMT", "+275760-09-13T00:00:00.000Z"},
        FormCase{-kMax, "Tue, 20 Apr -271821 00:00:00 GMT", "-271821-04-20T00:00:00.000Z"},
        FormCase{253402300799999, "Fri, 31 Dec 9999 23:59:59 GMT", "9999-12-31T23:59:59.999Z"},
        FormCase{253402300800000, "Sat, 01 Jan 10000 00:00:00 GMT", "+010000-01-01T00:00:00.000Z"},
        FormCase{-59042995200000, "Thu, 01 Jan 0099 00:00:00 GMT", "0099-01-01T00:00:00.000Z"},
        FormCase{-62167219200000, "Sat, 01 Jan 0000 00:00:00 GMT", "0000-01-01T00:00:00.000Z"},
        FormCase{-62167219200001, "Fri, 31 Dec -0001 23:59:59 GMT", "-000001-12-31T23:59:59.999Z"},
        FormCase{-62198755200000, "Fri, 01 Jan -0001 00:00:00 GMT", "-000001-01-01T00:00:00.000Z"},
        // Proleptic Gregorian: no Julian dates before 1582.
        FormCase{-30605126400000, "Sat, 01 Mar 1000 00:00:00 GMT", "1000-03-01T00:00:00.000Z"},
        FormCase{-12219724800000, "Sun, 10 Oct 1582 00:00:00 GMT", "1582-10-10T00:00:00.000Z"}));

// --- Local text ------------------------------------------------------------------------------------

struct LocalCase {
  const char* zone;
  std::int64_t ms;
  const char* local;
};

class LocalText : public testing::TestWithParam<LocalCase> {};

// The local text writes the year without padding, as 99, 0 or -1, where the UTC and ISO texts have
// 0099, 0000 and -0001 or -000001. Months, days and times keep two digits.
TEST_P(LocalText, UsesTheZoneAndAstronomicalYears) {
  const LocalCase& c = GetParam();
  const ts::Converter conv(c.zone);
  EXPECT_EQ(conv.localText(c.ms), c.local) << c.zone << ' ' << c.ms;
}

// The first instant is 05:20 UTC, so each zone row shows its offset: Berlin at +2 gives 07:20, New
// York at -4 gives 01:20 and Kolkata at +5:30 gives 10:50. Milliseconds are dropped, as the UTC
// row ending in 999 shows.
INSTANTIATE_TEST_SUITE_P(
    Table, LocalText,
    testing::Values(
        LocalCase{"Europe/Berlin", 1728451200000, "2024-10-09 07:20:00"},
        LocalCase{"Europe/Berlin", 1704434889000, "2024-01-05 07:08:09"},
        LocalCase{"America/New_York", 1728451200000, "2024-10-09 01:20:00"},
        LocalCase{"Asia/Kolkata", 1728451200000, "2024-10-09 10:50:00"},
        LocalCase{"UTC", 1728451200999, "2024-10-09 05:20:00"},
        LocalCase{"UTC", -1, "1969-12-31 23:59:59"},
        LocalCase{"UTC", kMax, "275760-09-13 00:00:00"},
        LocalCase{"UTC", -kMax, "-271821-04-20 00:00:00"},
        LocalCase{"UTC", -62167219200000, "0-01-01 00:00:00"},
        LocalCase{"UTC", -62198755200000, "-1-01-01 00:00:00"},
        LocalCase{"UTC", -59042995200000, "99-01-01 00:00:00"},
        LocalCase{"UTC", -30605126400000, "1000-03-01 00:00:00"},
        LocalCase{"UTC", -12219724800000, "1582-10-10 00:00:00"},
        // Berlin kept local mean time (+00:53:28) before 1893.
        LocalCase{"Europe/Berlin", -kMax, "-271821-04-20 00:53:28"},
        // The second 02:30 of the repeated hour is shown as 02:30 too.
        LocalCase{"Europe/Berlin", 1729992600000, "2024-10-27 02:30:00"},
        // Zones whose rules changed lately follow the system's zoneinfo (as `date` does): Almaty
        // moved to +05 on 1 March 2024, Paraguay kept -03 from October 2024.
        LocalCase{"Asia/Almaty", 1709251200000, "2024-03-01 05:00:00"},
        LocalCase{"Asia/Almaty", 1767225600000, "2026-01-01 05:00:00"},
        LocalCase{"America/Asuncion", 1767225600000, "2025-12-31 21:00:00"},
        LocalCase{"Africa/Cairo", 1688202000000, "2023-07-01 12:00:00"}));

TEST(LocalText, OutOfRangeGivesNothing) {
  const ts::Converter conv("UTC");
  // localText returns plain text without a status, so an instant one past the bound comes back as
  // an empty string.
  EXPECT_EQ(conv.localText(kMax + 1), "");
}

TEST(Converter, EmptyZoneIsTheProcessZone) {
  // tests/isolated.sh pins TZ=Europe/Berlin.
  const char* tz = std::getenv("TZ");
  // The null test must come first, because building a std::string from a null pointer is
  // undefined. Skipping keeps the test from failing in a run with another zone.
  if (tz == nullptr || std::string(tz) != "Europe/Berlin") GTEST_SKIP() << "TZ is not Europe/Berlin";
  const ts::Converter conv;
  EXPECT_EQ(conv.zoneId(), "Europe/Berlin");
  EXPECT_EQ(conv.localText(1728451200000), "2024-10-09 07:20:00");
}

// --- Datetime text ---------------------------------------------------------------------------------

struct DateCase {
  const char* zone;
  const char* text;
  Status status;
  std::int64_t ms;
};

class DatetimeText : public testing::TestWithParam<DateCase> {};

// Lenient applies to field values and not to layout. The year needs exactly four digits, month,
// day and the time fields take one or two, and the time may be left out. Once an hour is given,
// minutes must follow; seconds stay optional.
TEST_P(DatetimeText, ReadsLocalFieldsLeniently) {
  const DateCase& c = GetParam();
  const ts::Converter conv(c.zone);
  const ts::Parsed p = conv.parseDatetime(c.text);
  EXPECT_EQ(p.status, c.status) << '"' << c.text << "\" in " << c.zone;
  if (c.status == Status::Valid) {
    EXPECT_EQ(p.ms, c.ms) << '"' << c.text << "\" in " << c.zone;
  }
}

// Shared by the datetime tables and by the converters in the Arithmetic and Relative tests, so
// changing it would shift expected values in all of them.
constexpr const char* B = "Europe/Berlin";

// Berlin is at +1 in January, so 07:08 local is 06:08 UTC. A single T or space separates date and
// time, white space around the whole text is ignored, and a fraction, a Z or an offset makes the
// text invalid, since it is always read in the converter's zone.
INSTANTIATE_TEST_SUITE_P(
    Syntax, DatetimeText,
    testing::Values(
        DateCase{B, "2024-1-5 7:8", Status::Valid, 1704434880000},
        DateCase{B, "2024-01-05T07:08:09", Status::Valid, 1704434889000},
        DateCase{B, "2024-01-05 07:08:09", Status::Valid, 1704434889000},
        DateCase{B, " \t2024-01-05 07:08:09\xC2\xA0", Status::Valid, 1704434889000},
        DateCase{B, "2024-01-05 07", Status::Invalid, 0}, DateCase{B, "2024/01/05", Status::Invalid, 0},
        DateCase{B, "24-01-05", Status::Invalid, 0}, DateCase{B, "02024-01-05", Status::Invalid, 0},
        DateCase{B, "2024-001-05", Status::Invalid, 0}, DateCase{B, "2024-01-005", Status::Invalid, 0},
        DateCase{B, "2024-01-05T", Status::Invalid, 0}, DateCase{B, "2024-01-05 07:08:", Status::Invalid, 0},
        DateCase{B, "2024-01-05 07:08:09.5", Status::Invalid, 0},
        DateCase{B, "2024-01-05 07:08Z", Status::Invalid, 0},
        DateCase{B, "2024-01-05T07:08:09+01:00", Status::Invalid, 0},
        DateCase{B, "2024-01-05  07:08", Status::Invalid, 0}, DateCase{B, "2024-01-05t07:08", Status::Invalid, 0},
        DateCase{B, "2024-01-05 007:08", Status::Invalid, 0}, DateCase{B, "-2024-01-05", Status::Invalid, 0},
        DateCase{B, "2024-01-05 07:08:09:10", Status::Invalid, 0},
        DateCase{B, "\xEF\xBC\x92" "024-01-05", Status::Invalid, 0},
        DateCase{B, "", Status::Empty, 0}, DateCase{B, "  ", Status::Empty, 0}));

// Fields beyond their range carry into the next one, and 0 steps back. In 2024-00-00 month 0 is
// December 2023 and day 0 is the day before its first, 30 November. In the row of nines, month 99
// is March 2032, day 99 of that March is 7 June, and 99:99:99 adds 4 days and 04:40:39, which
// gives 11 June.
INSTANTIATE_TEST_SUITE_P(
    Carries, DatetimeText,
    testing::Values(
        DateCase{B, "2024-02-30", Status::Valid, 1709247600000},           // 1 March 2024
        DateCase{B, "2023-02-29", Status::Valid, 1677625200000},           // 1 March 2023
        DateCase{B, "2024-13-01", Status::Valid, 1735686000000},           // January 2025
        DateCase{B, "2024-03-00", Status::Valid, 1709161200000},           // 29 February 2024
        DateCase{B, "2024-01-01 24:00", Status::Valid, 1704150000000},     // 2 January 00:00
        DateCase{B, "2024-01-01 00:75", Status::Valid, 1704068100000},     // 01:15
        DateCase{B, "2024-99-99 99:99:99", Status::Valid, 1970534439000},  // 2032-06-11 04:40:39
        DateCase{B, "2024-00-00", Status::Valid, 1701298800000}));         // 30 November 2023

// In the gap the offset from before the change applies: 02:30 in Berlin at +1 is 01:30 UTC, which
// the clock then shows as 03:30. Carrying happens first, so 01:90 becomes 02:30 and then moves the
// same way. In October 02:30 occurs at 00:30 UTC and again at 01:30 UTC, and the first is taken.
INSTANTIATE_TEST_SUITE_P(
    DaylightSaving, DatetimeText,
    testing::Values(
        // The gap moves forward by its length: 02:30 in a one-hour gap is 03:30 summer time.
        DateCase{B, "2024-03-31 02:30", Status::Valid, 1711848600000},
        DateCase{B, "2024-03-31 02:00", Status::Valid, 1711846800000},  // 03:00 CEST
        DateCase{B, "2024-03-31 01:90", Status::Valid, 1711848600000},  // carried into the gap
        DateCase{"America/New_York", "2024-03-10 02:30", Status::Valid, 1710055800000},
        // Lord Howe's gap is 30 minutes: 02:15 becomes 02:45 (+11:00).
        DateCase{"Australia/Lord_Howe", "2024-10-06 02:15", Status::Valid, 1728143100000},
        // The repeated hour takes the earlier instant (summer time).
        DateCase{B, "2024-10-27 02:30", Status::Valid, 1729989000000},
        DateCase{"America/New_York", "2024-11-03 01:30", Status::Valid, 1730611800000}));

// Each expected value pins an offset. Noon in July 2023 is 18:00 UTC in Mexico City, so -6 with no
// summer time, and 09:00 UTC in Cairo, so +3. Gaza is at +3 on both April dates and at +2 on 26
// October 2024. An outdated zone database fails rows like these.
INSTANTIATE_TEST_SUITE_P(
    RecentRules, DatetimeText,
    testing::Values(DateCase{"America/Mexico_City", "2023-07-01 12:00", Status::Valid, 1688234400000},
                    DateCase{"Africa/Cairo", "2023-07-01 12:00", Status::Valid, 1688202000000},
                    DateCase{"America/Nuuk", "2024-06-01 12:00", Status::Valid, 1717246800000},
                    DateCase{"America/Asuncion", "2025-07-01 12:00", Status::Valid, 1751382000000},
                    DateCase{"Asia/Gaza", "2023-04-30 12:00", Status::Valid, 1682845200000},
                    DateCase{"Asia/Gaza", "2024-04-20 12:00", Status::Valid, 1713603600000},
                    DateCase{"Asia/Gaza", "2024-10-26 12:00", Status::Valid, 1729936800000}));

// The four-digit rule limits the text and not the result: the row of nines carries past the year
// 9999 and is still valid. 1000-02-29 gives the same instant as 1 March 1000 in the UTC table,
// because 1000 is not a leap year in the Gregorian calendar.
INSTANTIATE_TEST_SUITE_P(
    Years, DatetimeText,
    testing::Values(
        // Read as written: 0099 is the year 99, not 1999; 0000 is astronomical year 0.
        DateCase{"UTC", "0099-01-01", Status::Valid, -59042995200000},
        DateCase{"UTC", "0000-01-01", Status::Valid, -62167219200000},
        DateCase{"UTC", "0000-00-31", Status::Valid, -62167219200000 - 86400000},  // 31 Dec of year -1
        // Proleptic Gregorian: 29 Feb 1000 does not exist, 10 Oct 1582 does.
        DateCase{"UTC", "1000-02-29", Status::Valid, -30605126400000},
        DateCase{"UTC", "1582-10-10", Status::Valid, -12219724800000},
        DateCase{"UTC", "9999-99-99 99:99:99", Status::Valid, 253637152839000}));

TEST(DatetimeText, LocalTextOfAnInstantReadsBackToItsSecond) {
  // What the Now button relies on: the local text of the present moment is a valid datetime text.
  for (const char* zone : {"Europe/Berlin", "America/New_York", "Asia/Kolkata", "UTC"}) {
    const ts::Converter conv(zone);
    // The samples stay where reading back is exact. The large one lies 28 hours before the year
    // 10000, so its local year still has four digits in the zones ahead of UTC. The last is one
    // second before Berlin's spring change. An instant in the second pass of a repeated hour would
    // read back an hour early, so none is listed.
    for (std::int64_t ms : {std::int64_t{1728451200123}, std::int64_t{0}, std::int64_t{-1},
                            std::int64_t{-30605126400000}, std::int64_t{253402200000000},
                            std::int64_t{1711846799000}}) {
      const ts::Parsed p = conv.parseDatetime(conv.localText(ms));
      ASSERT_TRUE(p.valid()) << zone << ' ' << conv.localText(ms);
      // The local text has no milliseconds, so the expected value is rounded down to the second:
      // -1 becomes second -1, which is -1000 ms, where plain integer division would give 0.
      EXPECT_EQ(p.ms, ts::floorSeconds(ms) * 1000) << zone << ' ' << ms;
    }
  }
}

// --- Date arithmetic -------------------------------------------------------------------------------

struct ShiftCase {
  const char* name;
  std::int64_t now;
  ts::Duration amounts;
  ts::Direction direction;
  bool valid;
  // Not looked at when valid is false; those rows hold 0.
  std::int64_t result;
};

class Arithmetic : public testing::TestWithParam<ShiftCase> {};

TEST_P(Arithmetic, ShiftsThePresentMoment) {
  const ShiftCase& c = GetParam();
  const ts::Converter conv(B);
  const auto r = conv.shift(c.now, c.amounts, c.direction);
  // An assertion that stops the test, because the lines below read *r, and that is undefined when
  // the optional is empty.
  ASSERT_EQ(r.has_value(), c.valid) << c.name;
  if (c.valid) {
    EXPECT_EQ(*r, c.result) << c.name << ": " << conv.localText(*r);
  }
}

constexpr auto Add = ts::Direction::Add;
constexpr auto Sub = ts::Direction::Sub;
// Exactly 24 hours in milliseconds, whatever the local clock does in between.
constexpr std::int64_t kDay = 86'400'000;

// The helpers fill Duration by position: years first, months second, days third and seconds last,
// so reordering its fields would silently change what the rows test.
ts::Duration years(double v) { return {v, 0, 0, 0, 0, 0}; }
ts::Duration months(double v) { return {0, v, 0, 0, 0, 0}; }
ts::Duration days(double v) { return {0, 0, v, 0, 0, 0}; }
ts::Duration seconds(double v) { return {0, 0, 0, 0, 0, v}; }

// Years and months move calendar fields and then carry as typed text does: 31 March 2023 less a
// month is 31 February, three days past the 28th, so 3 March; in leap year 2024 it is 2 March.
// Fractions of years and months are cut off, so 2.5 years move 2. For seconds the sum is truncated
// and not the amount: 1.0005 s is 1000.5 ms, so subtracting it from 1728451200000 gives
// 1728451198999.5 and then ...999, while truncating the amount first would give ...9000. A result
// outside the range is empty.
INSTANTIATE_TEST_SUITE_P(
    Table, Arithmetic,
    testing::Values(
        ShiftCase{"all zero", 1728451200123, {}, Add, true, 1728451200123},
        ShiftCase{"all zero, sub", 1728451200123, {}, Sub, true, 1728451200123},
        ShiftCase{"31 Mar 2023 - 1 month = 3 Mar", 1680256800000, months(1), Sub, true, 1677841200000},
        ShiftCase{"31 Mar 2024 - 1 month = 2 Mar", 1711879200000, months(1), Sub, true, 1709377200000},
        ShiftCase{"31 Jan 2023 + 1 month = 3 Mar", 1675152000000, months(1), Add, true, 1677830400000},
        ShiftCase{"29 Feb 2024 + 1 year = 1 Mar 2025", 1709197200000, years(1), Add, true, 1740819600000},
        ShiftCase{"15 Jan 2024 + 2.5 years = 15 Jan 2026", 1705309200000, years(2.5), Add, true, 1768467600000},
        ShiftCase{"15 Jan 2024 + 1.7 months = 15 Feb", 1705309200000, months(1.7), Add, true, 1707987600000},
        // January is month 0: -0.5 truncates to 0, so nothing moves.
        ShiftCase{"15 Jan 2024 - 0.5 months", 1705309200000, months(0.5), Sub, true, 1705309200000},
        ShiftCase{"15 Jan 2024 + 13 months", 1705309200000, months(13), Add, true, 1739610000000},
        ShiftCase{"15 Jan 2024 - 13 months", 1705309200000, months(13), Sub, true, 1671094800000},
        // A day is 24 hours: across the spring change the local clock moves from 12:00 to 13:00.
        ShiftCase{"30 Mar 2024 + 1 day", 1711796400000, days(1), Add, true, 1711796400000 + kDay},
        ShiftCase{"1.0005 s added", 1728451200000, seconds(1.0005), Add, true, 1728451201000},
        ShiftCase{"1.0005 s subtracted, truncated toward zero", 1728451200000, seconds(1.0005), Sub, true,
                  1728451198999},
        // A year shift into the gap moves forward like typed text: 02:30 becomes 03:30 CEST.
        ShiftCase{"31 Mar 2023 02:30 + 1 year", 1680222600000, years(1), Add, true, 1711848600000},
        // Into the repeated hour: the earlier instant.
        ShiftCase{"27 Oct 2023 02:30 + 1 year", 1698366600000, years(1), Add, true, 1729989000000},
        ShiftCase{"epoch - 100,000,000 days", 0, days(1e8), Sub, true, -kMax},
        ShiftCase{"epoch - 100,000,001 days", 0, days(1e8 + 1), Sub, false, 0},
        ShiftCase{"+ 300,000 years", 1728451200000, years(300000), Add, false, 0},
        ShiftCase{"+ 1e300 years", 1728451200000, years(1e300), Add, false, 0},
        ShiftCase{"- 1e15 months", 1728451200000, months(1e15), Sub, false, 0},
        ShiftCase{"+ 1e300 seconds", 1728451200000, seconds(1e300), Add, false, 0},
        // Out of range in between stays out, even if the months would bring it back.
        ShiftCase{"+ 300,000 years - 3.6e6 months", 1728451200000, {300000, 3.6e6, 0, 0, 0, 0}, Add, false, 0}));

// --- Relative text ---------------------------------------------------------------------------------

struct RelCase {
  const char* locale;
  // Negative for the past, positive for the future.
  std::int64_t delta;  // instant minus the present moment, in ms
  const char* text;
};

class Relative : public testing::TestWithParam<RelCase> {};

TEST_P(Relative, WordsTheDistanceInTheLocale) {
  const RelCase& c = GetParam();
  const ts::Converter conv(B);
  // Any fixed moment would do, as the wording depends on the difference alone.
  const std::int64_t now = 1728451200000;
  EXPECT_EQ(conv.relativeText(now + c.delta, now, c.locale), c.text) << c.locale << ' ' << c.delta;
}

// Halves round upward on the number line: 1500 gives 2 seconds but -1500 gives 1, and -500 gives
// "now". The unit is picked from the rounded seconds, so 59500 becomes 60 seconds and moves on to
// 1 minute. The count in the chosen unit is rounded afterwards without moving up again: 3599
// seconds stay in minutes and read as 60, and 86399 seconds read as 24 hours. Days are the largest
// unit, hence 366 days and not a year.
INSTANTIATE_TEST_SUITE_P(
    English, Relative,
    testing::Values(RelCase{"en-US", 0, "now"}, RelCase{"en-US", 499, "now"}, RelCase{"en-US", -500, "now"},
                    RelCase{"en-US", 500, "in 1 second"}, RelCase{"en-US", -501, "1 second ago"},
                    RelCase{"en-US", -1500, "1 second ago"}, RelCase{"en-US", 1500, "in 2 seconds"},
                    RelCase{"en-US", 59499, "in 59 seconds"}, RelCase{"en-US", 59500, "in 1 minute"},
                    RelCase{"en-US", -90000, "1 minute ago"}, RelCase{"en-US", 90000, "in 2 minutes"},
                    RelCase{"en-US", 3599000, "in 60 minutes"}, RelCase{"en-US", -3 * 3600000, "3 hours ago"},
                    RelCase{"en-US", 86399000, "in 24 hours"}, RelCase{"en-US", -kDay, "yesterday"},
                    RelCase{"en-US", kDay, "tomorrow"}, RelCase{"en-US", -2 * kDay, "2 days ago"},
                    RelCase{"en-US", -366 * kDay, "366 days ago"}));

// Some locales have a single word for two days away, as German, French and Korean do here, where
// English counts "2 days ago". The texts also pin spacing, which differs between the Japanese and
// the mainland Chinese row for the same five minutes.
INSTANTIATE_TEST_SUITE_P(
    OtherLocales, Relative,
    testing::Values(RelCase{"de-DE", 0, "jetzt"}, RelCase{"de-DE", -kDay, "gestern"},
                    RelCase{"de-DE", -2 * kDay, "vorgestern"}, RelCase{"de-DE", 300000, "in 5 Minuten"},
                    RelCase{"fr-FR", -3 * 3600000, "il y a 3 heures"}, RelCase{"fr-FR", 2 * kDay, "après-demain"},
                    RelCase{"ja-JP", -kDay, "昨日"}, RelCase{"ja-JP", 300000, "5 分後"},
                    RelCase{"zh-CN", -kDay, "昨天"}, RelCase{"zh-CN", 300000, "5分钟后"},
                    RelCase{"zh-TW", 5 * 3600000, "5 小時後"}, RelCase{"ko-KR", -2 * kDay, "그저께"},
                    RelCase{"ru-RU", 300000, "через 5 минут"}, RelCase{"ko-KR", -kDay, "어제"},
                    RelCase{"it-IT", -kDay, "ieri"}));

TEST(Relative, RangeEndsAreWordedInDays) {
  const ts::Converter conv(B);
  // 8,640,000,000,000,000 ms divided by 86,400,000 is exactly 100,000,000 days, written with the
  // locale's digit grouping.
  EXPECT_EQ(conv.relativeText(kMax, 0, "en-US"), "in 100,000,000 days");
  EXPECT_EQ(conv.relativeText(-kMax, 0, "en-US"), "100,000,000 days ago");
  // A present moment beyond any clock still gives a text, not an overflow.
  EXPECT_FALSE(conv.relativeText(kMax, INT64_MIN, "en-US").empty());
}

// Integer division truncates toward zero and would give -1 for -1500 and 0 for -1; both must go
// one lower. The round-trip test above builds its expected values on this.
TEST(FloorSeconds, RoundsTowardMinusInfinity) {
  EXPECT_EQ(ts::floorSeconds(-1500), -2);
  EXPECT_EQ(ts::floorSeconds(-1000), -1);
  EXPECT_EQ(ts::floorSeconds(-1), -1);
  EXPECT_EQ(ts::floorSeconds(1999), 1);
}

}  // namespace
