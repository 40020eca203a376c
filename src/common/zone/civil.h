#pragma once
// Civil (calendar) arithmetic in the proleptic Gregorian calendar, on 64-bit counts of seconds.
//
// A count of seconds here is either UTC seconds since 1970-01-01T00:00:00Z or "wall seconds", the
// same count for a local date and time read as if it were UTC; a zone's offset is the difference.
// Dates are astronomical (year 0 is 1 BC). Building a count from fields is lenient: a month, day,
// hour, minute or second out of its range carries into the next larger unit (month 13 is January
// of the next year, day 0 the last day of the previous month), and the result is checked for
// overflow instead of wrapping.

#include <cstdint>
#include <optional>

namespace qb::zone {

struct Civil {
  std::int64_t year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0, minute = 0, second = 0;
};

// Rounds toward minus infinity (b > 0).
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0)) ? q - 1 : q;
}
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

bool isLeapYear(std::int64_t year);
int daysInMonth(std::int64_t year, int month);

// Days since 1970-01-01 of a valid date (month 1..12, day 1..31); |year| below 2^40.
std::int64_t daysFromDate(std::int64_t year, int month, int day);
// 0 = Sunday ... 6 = Saturday.
int weekdayOfDays(std::int64_t days);

// The civil fields of a count of seconds (floor semantics before the epoch).
Civil civilFromSeconds(std::int64_t seconds);

// The count of seconds of lenient fields, or nullopt when it does not fit in 64 bits (or the year
// leaves ±2^40, far beyond any instant a caller can use).
std::optional<std::int64_t> secondsFromFields(std::int64_t year, std::int64_t month, std::int64_t day,
                                              std::int64_t hour, std::int64_t minute, std::int64_t second);
inline std::optional<std::int64_t> secondsFromCivil(const Civil& c) {
  return secondsFromFields(c.year, c.month, c.day, c.hour, c.minute, c.second);
}

}  // namespace qb::zone
