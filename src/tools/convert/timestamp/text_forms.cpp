// The parts of the timestamp engine that need no time zone: trimming, the two text syntaxes, the
// UTC and ISO layouts and the relative distance. UTC dates come from integer day arithmetic on the
// proleptic Gregorian calendar (days-from-civil), which is exact over the whole valid range and
// much cheaper than a calendar object.

#include <chrono>
#include <cstdio>

#include "common/text/text.h"
#include "tools/convert/timestamp/timestamp_engine.h"

namespace qb::timestamp {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}


bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Civil date of a day count since 1970-01-01 (proleptic Gregorian, astronomical years).
struct Civil {
  std::int64_t year;
  int month;  // 1..12
  int day;    // 1..31
};

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

struct Split {
  Civil date;
  int hour, minute, second, millis;
  int weekday;  // 0 = Sunday
};

Split splitUtc(std::int64_t ms) {
  const std::int64_t days = floorDiv(ms, kMsPerDay);
  std::int64_t rest = ms - days * kMsPerDay;
  Split s{civilFromDays(days), 0, 0, 0, 0, 0};
  s.millis = static_cast<int>(rest % 1000);
  rest /= 1000;
  s.second = static_cast<int>(rest % 60);
  rest /= 60;
  s.minute = static_cast<int>(rest % 60);
  s.hour = static_cast<int>(rest / 60);
  // 1970-01-01 was a Thursday.
  const std::int64_t w = (days + 4) % 7;
  s.weekday = static_cast<int>(w < 0 ? w + 7 : w);
  return s;
}

}  // namespace

Clock systemClock() {
  return [] {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  };
}

std::int64_t floorSeconds(std::int64_t ms) { return floorDiv(ms, 1000); }

// Trimming and the blank test are the shared text layer's (the wide white-space set).


Parsed parseTimestamp(std::string_view text) {
  const std::string_view t = qb::text::trimWide(text);
  if (t.empty()) return {};
  const Parsed invalid{Parsed::Status::Invalid, 0};
  std::size_t pos = 0;
  const bool negative = t[0] == '-';
  if (negative) pos = 1;
  const std::size_t digits = t.size() - pos;
  if (digits < 1 || digits > 16) return invalid;
  std::int64_t value = 0;
  for (std::size_t i = pos; i < t.size(); ++i) {
    if (!isDigit(t[i])) return invalid;
    value = value * 10 + (t[i] - '0');  // at most 16 digits: no overflow
  }
  if (digits <= 12) value *= 1000;
  if (negative) value = -value;
  if (!inRange(value)) return invalid;
  return {Parsed::Status::Valid, value};
}

std::optional<DatetimeFields> parseDatetimeFields(std::string_view text) {
  const std::string_view t = qb::text::trimWide(text);
  std::size_t pos = 0;
  // Reads between min and max ASCII digits at pos.
  auto number = [&](std::size_t minDigits, std::size_t maxDigits, int& out) {
    std::size_t n = 0;
    int v = 0;
    while (pos < t.size() && n < maxDigits && isDigit(t[pos])) {
      v = v * 10 + (t[pos] - '0');
      ++pos;
      ++n;
    }
    out = v;
    return n >= minDigits;
  };
  auto literal = [&](char c) {
    if (pos < t.size() && t[pos] == c) { ++pos; return true; }
    return false;
  };
  DatetimeFields f;
  if (!number(4, 4, f.year) || !literal('-') || !number(1, 2, f.month) || !literal('-') ||
      !number(1, 2, f.day)) {
    return std::nullopt;
  }
  if (pos < t.size()) {
    if (!literal(' ') && !literal('T')) return std::nullopt;
    if (!number(1, 2, f.hour) || !literal(':') || !number(1, 2, f.minute)) return std::nullopt;
    if (pos < t.size() && (!literal(':') || !number(1, 2, f.second))) return std::nullopt;
  }
  if (pos != t.size()) return std::nullopt;
  return f;
}

std::string utcText(std::int64_t ms) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const Split s = splitUtc(ms);
  const std::int64_t y = s.date.year;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %s%04lld %02d:%02d:%02d GMT", kDays[s.weekday], s.date.day,
                kMonths[s.date.month - 1], y < 0 ? "-" : "", static_cast<long long>(y < 0 ? -y : y), s.hour,
                s.minute, s.second);
  return buf;
}

std::string isoText(std::int64_t ms) {
  const Split s = splitUtc(ms);
  const std::int64_t y = s.date.year;
  char year[24];
  if (y >= 0 && y <= 9999) {
    std::snprintf(year, sizeof year, "%04lld", static_cast<long long>(y));
  } else {
    std::snprintf(year, sizeof year, "%c%06lld", y < 0 ? '-' : '+', static_cast<long long>(y < 0 ? -y : y));
  }
  char buf[80];
  std::snprintf(buf, sizeof buf, "%s-%02d-%02dT%02d:%02d:%02d.%03dZ", year, s.date.month, s.date.day, s.hour,
                s.minute, s.second, s.millis);
  return buf;
}

RelativeAmount relativeAmount(std::int64_t ms, std::int64_t nowMs) {
  // Rounding to the nearest integer with halves toward +infinity: floor((2a + b) / 2b) for a / b.
  auto roundDiv = [](std::int64_t a, std::int64_t b) { return floorDiv(2 * a + b, 2 * b); };
  // The instant lies within ±8.64e15; the present moment is clamped to ±2^60 (no clock reads
  // that), so the difference and twice it stay inside 64 bits.
  constexpr std::int64_t kClamp = std::int64_t{1} << 60;
  nowMs = nowMs < -kClamp ? -kClamp : (nowMs > kClamp ? kClamp : nowMs);
  const std::int64_t d = roundDiv(ms - nowMs, 1000);
  const std::int64_t mag = d < 0 ? -d : d;
  if (mag < 60) return {d, RelativeUnit::Second};
  if (mag < 3600) return {roundDiv(d, 60), RelativeUnit::Minute};
  if (mag < 86400) return {roundDiv(d, 3600), RelativeUnit::Hour};
  return {roundDiv(d, 86400), RelativeUnit::Day};
}

}  // namespace qb::timestamp
