#pragma once
// Timestamp converter engine: Unix timestamps and local datetimes, both ways, and date arithmetic.
//
// An instant is a count of milliseconds since 1970-01-01T00:00:00Z, valid only within
// ±8.64e15 ms (years −271821 to 275760). Everything here is a pure function of its inputs: the
// present moment is always passed in (a Clock is only the seam through which views and the CLI read
// it), and the local time zone is chosen when a Converter is made.
//
//   parseTimestamp   text -> instant (digit count decides seconds or milliseconds)
//   utcText/isoText  instant -> fixed English/ISO layouts, by integer calendar arithmetic (no ICU)
//   Converter        the parts that need a zone or a locale, cached per view: the local zone read from
//                    the system's zoneinfo (common/zone: local text, datetime text -> instant,
//                    calendar shifts, all in the proleptic Gregorian calendar) and ICU's CLDR
//                    relative-time formatters of the interface locales.
//
// Texts in and out are UTF-8.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

#include "common/choice.h"
#include "common/keys.h"
#include "common/zone/zone.h"

U_NAMESPACE_BEGIN
class RelativeDateTimeFormatter;
U_NAMESPACE_END

namespace qb::timestamp {

// The valid range of an instant, inclusive on both ends.
inline constexpr std::int64_t kMaxInstantMs = 8'640'000'000'000'000;
inline constexpr bool inRange(std::int64_t ms) { return ms >= -kMaxInstantMs && ms <= kMaxInstantMs; }

// The present moment in milliseconds since the epoch. Views and the CLI hold one; tests replace it.
using Clock = std::function<std::int64_t()>;
Clock systemClock();

// floor(ms / 1000): one and a half seconds before the epoch is -2 seconds.
std::int64_t floorSeconds(std::int64_t ms);

// The outcome of reading a text: empty (blank after trimming; no result and no error), an instant,
// or invalid.
struct Parsed {
  enum class Status { Empty, Valid, Invalid };
  Status status = Status::Empty;
  std::int64_t ms = 0;

  bool empty() const { return status == Status::Empty; }
  bool valid() const { return status == Status::Valid; }
  bool invalid() const { return status == Status::Invalid; }
};

// Optional "-" and 1 to 16 ASCII digits: 13 digits or more are milliseconds, fewer are seconds.
Parsed parseTimestamp(std::string_view text);

// "Wed, 09 Oct 2024 05:20:00 GMT" (year at least four digits, "-0001" for year −1).
std::string utcText(std::int64_t ms);
// "2024-10-09T05:20:00.123Z"; years outside 0..9999 as a sign and six digits.
std::string isoText(std::int64_t ms);

// The fields of a datetime text, exactly as typed (not range-checked).
struct DatetimeFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
// YYYY-M(M)-D(D), optionally followed by " " or "T", H(H):M(M) and optionally :S(S). Trims first;
// nullopt for text of any other shape (and for blank text: qb::text::isBlank tells them apart).
std::optional<DatetimeFields> parseDatetimeFields(std::string_view text);

enum class Direction { Add, Sub };

// The direction of the date arithmetic, declared once for the view's radios and the CLI.
inline constexpr qb::Choice<Direction> kDirections[] = {
    {Direction::Add, "add", qb::keys::tools::timestamp::add.path, {}},
    {Direction::Sub, "sub", qb::keys::tools::timestamp::sub.path, {}},
};

// The timestamp tool's cards that compute something (the clock card shows only the present).
enum class Card { TsToDate, DateToTs, Calc };
inline constexpr qb::Choice<Card> kCards[] = {
    {Card::TsToDate, "ts2date", qb::keys::tools::timestamp::ts2date.path, {}},
    {Card::DateToTs, "date2ts", qb::keys::tools::timestamp::date2ts.path, {}},
    {Card::Calc, "calc", qb::keys::tools::timestamp::calc.path, {}},
};

// The six amounts of the date arithmetic; an empty amount is 0.
struct Duration {
  double years = 0, months = 0, days = 0, hours = 0, minutes = 0, seconds = 0;
};

class Converter {
 public:
  // zoneId: a zone of the system's zoneinfo ("Europe/Berlin") or a POSIX rule; empty means the
  // process's zone (TZ, then /etc/localtime), as the C library and `date` read it. An unknown id
  // is UTC.
  explicit Converter(const std::string& zoneId = {});
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::string zoneId() const;

  // "2024-10-09 13:20:00" in the local zone; the year in astronomical numbering, unpadded.
  std::string localText(std::int64_t ms) const;

  // The datetime text read in the local zone, fields carried leniently (month 13, day 0, minute 75),
  // a time in a daylight-saving gap moved forward by the gap's length, a repeated time taking the
  // earlier instant. Years 0000 to 0099 are read as written.
  Parsed parseDatetime(std::string_view text) const;
  std::optional<std::int64_t> instantOf(const DatetimeFields& fields) const;

  // The present moment shifted: years and months by calendar rules in the local zone, then days,
  // hours, minutes and seconds as a fixed duration. nullopt when the result leaves the valid range.
  std::optional<std::int64_t> shift(std::int64_t nowMs, const Duration& amounts, Direction direction) const;

  // The distance of `ms` from `nowMs` in CLDR words of the interface locale (one of the nine codes,
  // e.g. "en-US", "de-DE"; others are passed to ICU as language tags), long style, numeric "auto".
  std::string relativeText(std::int64_t ms, std::int64_t nowMs, const std::string& locale) const;

 private:
  zone::Zone zone_;
  mutable std::map<std::string, std::unique_ptr<icu::RelativeDateTimeFormatter>> relative_;
};

// The unit and value of a relative distance (exposed for tests).
enum class RelativeUnit { Second, Minute, Hour, Day };
struct RelativeAmount {
  std::int64_t value = 0;
  RelativeUnit unit = RelativeUnit::Second;
};
RelativeAmount relativeAmount(std::int64_t ms, std::int64_t nowMs);

}  // namespace qb::timestamp
