// The parts of the timestamp engine that depend on the local time zone or the interface locale.
//
// Local time comes from common/zone, which reads the system's zoneinfo as the C library does, so a
// local text always agrees with `date`. Calendar fields are handled in the proleptic Gregorian
// calendar on 64-bit counts of seconds:
//   - datetime text -> instant: the typed fields are carried leniently (month 13, day 0, minute 75)
//     into a wall time, which the zone resolves: a wall time in a daylight-saving gap is read with
//     the offset from before the change, which moves it forward by the gap's length (02:30 in a
//     one-hour gap is 03:30), and a repeated wall time takes the earlier instant;
//   - year and month shifts change the local fields of the present moment and resolve them again
//     the same way, keeping the milliseconds.
//
// The relative-time formatters are costly to build (they load CLDR data), so each locale's is made
// once and kept.

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/udat.h>

#include <cmath>
#include <cstdio>

#include "common/text/text.h"
#include "tools/convert/timestamp/timestamp_engine.h"

namespace qb::timestamp {

namespace {

// Years beyond this cannot lie in the valid range (275760 at most); checking first keeps every
// shifted field far inside 64-bit arithmetic.
constexpr double kYearGuard = 300'000;
constexpr double kMonthGuard = kYearGuard * 12;
constexpr std::size_t kMaxCachedLocales = 16;
constexpr std::int64_t kMaxInstantSeconds = kMaxInstantMs / 1000;

std::string toUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// The instant of a wall time in `zone` plus `ms` milliseconds, if it lies in the valid range.
std::optional<std::int64_t> resolveWall(const zone::Zone& zone, std::optional<std::int64_t> wall, std::int64_t ms) {
  if (!wall || *wall > kMaxInstantSeconds + 2 * 86400 || *wall < -kMaxInstantSeconds - 2 * 86400) return std::nullopt;
  const std::int64_t seconds = zone.toUtc(*wall);
  if (seconds > kMaxInstantSeconds + 1 || seconds < -kMaxInstantSeconds - 1) return std::nullopt;
  const std::int64_t result = seconds * 1000 + ms;
  if (!inRange(result)) return std::nullopt;
  return result;
}

}  // namespace

Converter::Converter(const std::string& zoneId)
    : zone_(zoneId.empty() ? zone::Zone::local() : zone::Zone::named(zoneId).value_or(zone::Zone::utc())) {}

Converter::~Converter() = default;

std::string Converter::zoneId() const { return zone_.name(); }

std::string Converter::localText(std::int64_t ms) const {
  if (!inRange(ms)) return {};
  const zone::Civil c = zone_.toLocal(floorSeconds(ms)).civil;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(c.year), c.month, c.day,
                c.hour, c.minute, c.second);
  return buf;
}

std::optional<std::int64_t> Converter::instantOf(const DatetimeFields& f) const {
  // The year is read as written: 0099 is the year 99, not 1999, and 0000 is the year before 1 (1 BC).
  return resolveWall(zone_, zone::secondsFromFields(f.year, f.month, f.day, f.hour, f.minute, f.second), 0);
}

Parsed Converter::parseDatetime(std::string_view text) const {
  if (qb::text::isBlank(text)) return {};
  const auto fields = parseDatetimeFields(text);
  if (!fields) return {Parsed::Status::Invalid, 0};
  const auto ms = instantOf(*fields);
  if (!ms) return {Parsed::Status::Invalid, 0};
  return {Parsed::Status::Valid, *ms};
}

std::optional<std::int64_t> Converter::shift(std::int64_t nowMs, const Duration& a, Direction direction) const {
  if (!inRange(nowMs)) return std::nullopt;
  const double sign = direction == Direction::Add ? 1.0 : -1.0;
  const double amounts[] = {a.years, a.months, a.days, a.hours, a.minutes, a.seconds};
  for (double v : amounts) {
    if (std::isnan(v)) return std::nullopt;
  }
  std::int64_t t = nowMs;

  // Years and months change the local calendar fields and keep the rest of the local date and time;
  // the fields are then carried leniently, so a day the target month lacks overflows into the next
  // month, and a wall time that the shift lands in a gap or an overlap is resolved as above.
  enum class Field { Year, Month };
  auto shiftField = [&](Field field, double delta, double guard) -> bool {
    const std::int64_t seconds = floorSeconds(t);
    const zone::Civil c = zone_.toLocal(seconds).civil;
    // A fractional amount counts through the shifted number, truncated toward zero. The month
    // number is the 0-based one (January is 0), as the local-time setters of the platform this
    // tool's rules come from count it.
    const double base = field == Field::Year ? static_cast<double>(c.year) : static_cast<double>(c.month - 1);
    const double shifted = std::trunc(base + delta);
    if (!(std::fabs(shifted) <= guard)) return false;
    const auto value = static_cast<std::int64_t>(shifted);
    const auto wall = field == Field::Year
                          ? zone::secondsFromFields(value, c.month, c.day, c.hour, c.minute, c.second)
                          : zone::secondsFromFields(c.year, value + 1, c.day, c.hour, c.minute, c.second);
    const auto r = resolveWall(zone_, wall, t - seconds * 1000);
    if (!r) return false;
    t = *r;
    return true;
  };
  if (a.years != 0 && !shiftField(Field::Year, sign * a.years, kYearGuard)) return std::nullopt;
  if (a.months != 0 && !shiftField(Field::Month, sign * a.months, kMonthGuard)) return std::nullopt;

  // Days, hours, minutes and seconds are one fixed duration (a day is always 24 hours), summed in
  // double as the millisecond time value is, then truncated toward zero.
  const double seconds = a.days * 86400.0 + a.hours * 3600.0 + a.minutes * 60.0 + a.seconds;
  const double result = static_cast<double>(t) + sign * seconds * 1000.0;
  if (!(std::fabs(result) <= static_cast<double>(kMaxInstantMs))) return std::nullopt;
  return static_cast<std::int64_t>(std::trunc(result));
}

std::string Converter::relativeText(std::int64_t ms, std::int64_t nowMs, const std::string& locale) const {
  auto it = relative_.find(locale);
  if (it == relative_.end()) {
    if (relative_.size() >= kMaxCachedLocales) relative_.clear();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale loc = icu::Locale::forLanguageTag(locale, status);
    if (U_FAILURE(status) || loc.isBogus()) loc = icu::Locale("en_US");
    status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::RelativeDateTimeFormatter>(loc, nullptr, UDAT_STYLE_LONG,
                                                                       UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status)) formatter.reset();
    it = relative_.emplace(locale, std::move(formatter)).first;
  }
  if (!it->second) return {};
  const RelativeAmount amount = relativeAmount(ms, nowMs);
  URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
  switch (amount.unit) {
    case RelativeUnit::Second: unit = UDAT_REL_UNIT_SECOND; break;
    case RelativeUnit::Minute: unit = UDAT_REL_UNIT_MINUTE; break;
    case RelativeUnit::Hour: unit = UDAT_REL_UNIT_HOUR; break;
    case RelativeUnit::Day: unit = UDAT_REL_UNIT_DAY; break;
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString out;
  it->second->format(static_cast<double>(amount.value), unit, out, status);
  if (U_FAILURE(status)) return {};
  return toUtf8(out);
}

}  // namespace qb::timestamp
