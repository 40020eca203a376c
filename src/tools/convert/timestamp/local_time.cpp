// The parts of the timestamp engine that depend on the local time zone or the interface locale,
// done with ICU.
//
// One GregorianCalendar per Converter, set up once:
//   - proleptic (the Gregorian change moved to the earliest date ICU allows), so that 1000-02-29 is
//     1 March and 1582-10-10 exists, as in the UTC forms;
//   - lenient, so that out-of-range fields carry into the next unit (month 13, day 0, minute 75);
//   - UCAL_WALLTIME_LAST for skipped wall time: ICU then reads the time with the offset from
//     before the transition, which moves it forward by the length of the gap (02:30 in a one-hour
//     gap is 03:30), while UCAL_WALLTIME_NEXT_VALID would clamp it to 03:00;
//   - UCAL_WALLTIME_FIRST for repeated wall time: the earlier of the two instants.
// Local fields are read back from this same calendar (a formatter built on its own calendar would be
// Julian before 1582). Each call resets the calendar entirely, so results never depend on the
// previous call.
//
// The relative-time formatters are costly to build (they load CLDR data), so each locale's is made
// once and kept.

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/timezone.h>
#include <unicode/udat.h>

#include <cmath>
#include <cstdio>

#include "tools/convert/timestamp/timestamp_engine.h"

namespace qb::timestamp {

namespace {

// Years beyond this cannot lie in the valid range (275760 at most); checking first keeps every
// value handed to ICU inside int32 and far inside the calendar's own limits.
constexpr double kYearGuard = 300'000;
constexpr double kMonthGuard = kYearGuard * 12;
constexpr std::size_t kMaxCachedLocales = 16;

std::string toUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace

Converter::Converter(const std::string& zoneId) {
  icu::TimeZone* zone = zoneId.empty()
                            ? icu::TimeZone::detectHostTimeZone()
                            : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId));
  if (zone == nullptr) zone = icu::TimeZone::getGMT()->clone();
  UErrorCode status = U_ZERO_ERROR;
  auto calendar = std::make_unique<icu::GregorianCalendar>(zone, icu::Locale("en_US"), status);  // adopts zone
  if (U_FAILURE(status)) return;
  calendar->setGregorianChange(U_DATE_MIN, status);
  if (U_FAILURE(status)) return;
  calendar->setLenient(true);
  calendar->setSkippedWallTimeOption(UCAL_WALLTIME_LAST);
  calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  calendar_ = std::move(calendar);
}

Converter::~Converter() = default;

std::string Converter::zoneId() const {
  if (!calendar_) return {};
  icu::UnicodeString id;
  calendar_->getTimeZone().getID(id);
  return toUtf8(id);
}

std::string Converter::localText(std::int64_t ms) const {
  if (!calendar_ || !inRange(ms)) return {};
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar& cal = *calendar_;
  cal.setTime(static_cast<UDate>(ms), status);
  const int year = cal.get(UCAL_EXTENDED_YEAR, status);  // astronomical: 0, -1, -2 ...
  const int month = cal.get(UCAL_MONTH, status) + 1;
  const int day = cal.get(UCAL_DATE, status);
  const int hour = cal.get(UCAL_HOUR_OF_DAY, status);
  const int minute = cal.get(UCAL_MINUTE, status);
  const int second = cal.get(UCAL_SECOND, status);
  if (U_FAILURE(status)) return {};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

std::optional<std::int64_t> Converter::instantOf(const DatetimeFields& f) const {
  if (!calendar_) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar& cal = *calendar_;
  cal.clear();
  // The extended year is the year as written: 0099 is the year 99, not 1999, and 0000 is the year
  // before 1 (1 BC).
  cal.set(UCAL_EXTENDED_YEAR, f.year);
  cal.set(UCAL_MONTH, f.month - 1);
  cal.set(UCAL_DATE, f.day);
  cal.set(UCAL_HOUR_OF_DAY, f.hour);
  cal.set(UCAL_MINUTE, f.minute);
  cal.set(UCAL_SECOND, f.second);
  cal.set(UCAL_MILLISECOND, 0);
  const UDate t = cal.getTime(status);
  if (U_FAILURE(status) || !std::isfinite(t) || std::fabs(t) > static_cast<double>(kMaxInstantMs)) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(t);
}

Parsed Converter::parseDatetime(std::string_view text) const {
  if (isBlank(text)) return {};
  const auto fields = parseDatetimeFields(text);
  if (!fields) return {Parsed::Status::Invalid, 0};
  const auto ms = instantOf(*fields);
  if (!ms) return {Parsed::Status::Invalid, 0};
  return {Parsed::Status::Valid, *ms};
}

std::optional<std::int64_t> Converter::shift(std::int64_t nowMs, const Duration& a, Direction direction) const {
  if (!calendar_ || !inRange(nowMs)) return std::nullopt;
  const double sign = direction == Direction::Add ? 1.0 : -1.0;
  const double amounts[] = {a.years, a.months, a.days, a.hours, a.minutes, a.seconds};
  for (double v : amounts) {
    if (std::isnan(v)) return std::nullopt;
  }
  icu::GregorianCalendar& cal = *calendar_;
  UErrorCode status = U_ZERO_ERROR;
  std::int64_t t = nowMs;

  // Years and months change the local calendar fields and keep the rest of the local date and time;
  // the fields are then read again leniently, so a day the target month lacks overflows into the
  // next month, and a wall time that the shift lands in a gap or an overlap is resolved as above.
  auto setField = [&](UCalendarDateFields field, double delta, double guard) -> bool {
    cal.setTime(static_cast<UDate>(t), status);
    int fields[7] = {cal.get(UCAL_EXTENDED_YEAR, status), cal.get(UCAL_MONTH, status),
                     cal.get(UCAL_DATE, status),          cal.get(UCAL_HOUR_OF_DAY, status),
                     cal.get(UCAL_MINUTE, status),        cal.get(UCAL_SECOND, status),
                     cal.get(UCAL_MILLISECOND, status)};
    if (U_FAILURE(status)) return false;
    int& target = field == UCAL_EXTENDED_YEAR ? fields[0] : fields[1];
    // A fractional amount counts through the shifted number, truncated toward zero. The month
    // number is the 0-based one (January is 0), as the local-time setters of the platform this
    // tool's rules come from count it.
    const double shifted = std::trunc(target + delta);
    if (!(std::fabs(shifted) <= guard)) return false;
    target = static_cast<int>(shifted);
    cal.clear();
    cal.set(UCAL_EXTENDED_YEAR, fields[0]);
    cal.set(UCAL_MONTH, fields[1]);
    cal.set(UCAL_DATE, fields[2]);
    cal.set(UCAL_HOUR_OF_DAY, fields[3]);
    cal.set(UCAL_MINUTE, fields[4]);
    cal.set(UCAL_SECOND, fields[5]);
    cal.set(UCAL_MILLISECOND, fields[6]);
    const UDate r = cal.getTime(status);
    if (U_FAILURE(status) || !(std::fabs(r) <= static_cast<double>(kMaxInstantMs))) return false;
    t = static_cast<std::int64_t>(r);
    return true;
  };
  if (a.years != 0 && !setField(UCAL_EXTENDED_YEAR, sign * a.years, kYearGuard)) return std::nullopt;
  if (a.months != 0 && !setField(UCAL_MONTH, sign * a.months, kMonthGuard)) return std::nullopt;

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
