// Civil arithmetic by the days-from-civil method: the year is shifted to start in March, so that
// the leap day is the last day of the shifted year and each 400-year era has exactly 146097 days.

#include "common/zone/civil.h"

namespace qb::zone {

namespace {

// The year limit keeps the day count far inside 64 bits, though not the seconds, so the
// multiplication is still checked. The field limit keeps hour * 3600 + minute * 60 + second near
// 4.1e18, below the 9.2e18 maximum.
constexpr std::int64_t kYearLimit = std::int64_t{1} << 40;
constexpr std::int64_t kFieldLimit = std::int64_t{1} << 50;

}  // namespace

bool isLeapYear(std::int64_t year) { return floorMod(year, 4) == 0 && (floorMod(year, 100) != 0 || floorMod(year, 400) == 0); }

int daysInMonth(std::int64_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t daysFromDate(std::int64_t year, int month, int day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;                                      // 0..399
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31 for
  // April, 61 for May.
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // 0..365
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;              // 0..146096
  // 719468 is the number of days from 0000-03-01 to 1970-01-01.
  return era * 146097 + doe - 719468;
}

int weekdayOfDays(std::int64_t days) { return static_cast<int>(floorMod(days + 4, 7)); }  // 1970-01-01 was a Thursday

Civil civilFromSeconds(std::int64_t seconds) {
  // Flooring keeps the time of day non-negative: -1 second is day -1 with 86399 left, 23:59:59.
  const std::int64_t days = floorDiv(seconds, 86400);
  const std::int64_t secs = seconds - days * 86400;
  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // The divisions take out leap days so that 365 divides evenly. On the era's last day, 146096 -
  // 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  Civil c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
  c.hour = static_cast<int>(secs / 3600);
  c.minute = static_cast<int>(secs / 60 % 60);
  c.second = static_cast<int>(secs % 60);
  return c;
}

std::optional<std::int64_t> secondsFromFields(std::int64_t year, std::int64_t month, std::int64_t day,
                                              std::int64_t hour, std::int64_t minute, std::int64_t second) {
  for (std::int64_t v : {year, month, day, hour, minute, second}) {
    if (v > kFieldLimit || v < -kFieldLimit) return std::nullopt;
  }
  // Month 0 gives year - 1 here and 12 below, the previous December.
  const std::int64_t y = year + floorDiv(month - 1, 12);
  if (y > kYearLimit || y < -kYearLimit) return std::nullopt;
  const int m = static_cast<int>(floorMod(month - 1, 12) + 1);
  // The day is added to the first of the month, so any count carries across months.
  const std::int64_t days = daysFromDate(y, m, 1) + (day - 1);
  std::int64_t s = 0;
  if (__builtin_mul_overflow(days, std::int64_t{86400}, &s)) return std::nullopt;
  if (__builtin_add_overflow(s, hour * 3600 + minute * 60 + second, &s)) return std::nullopt;
  return s;
}

}  // namespace qb::zone
