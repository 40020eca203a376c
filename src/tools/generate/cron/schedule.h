#pragma once
// The schedule engine: a five-field cron expression (minute, hour, day of month, month, day of week)
// becomes sets of allowed values, and a Cursor walks its runs in a time zone.
//
//   parseSchedule   text -> Schedule, or a failure (the message is for tests and the fuzzer; the
//                   builder only shows "Invalid cron expression")
//   Cursor::next    the next run strictly after the current position, searched field by field on the
//                   local wall clock for at most kMaxIterations steps, then turned back into an
//                   instant. A wall time that a daylight-saving change skips runs at the same
//                   distance after the change (02:30 becomes 03:30); a repeated wall time runs once,
//                   at its first occurrence after the position. Runs always increase in real time.

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "common/zone/zone.h"

namespace qb::cron {

struct Schedule {
  std::bitset<60> minutes;
  std::bitset<24> hours;
  std::bitset<32> days;      // 1..31
  std::bitset<13> months;    // 1..12
  std::bitset<7> weekdays;   // 0 = Sunday
  bool lastDayOfMonth = false;    // the item L in the day of month
  std::bitset<7> lastWeekdays;    // items dL: the last weekday d of the month
  int occurrence = 0;             // k of d#k (1..5), 0 when not used
  bool dayOfMonthWildcard = false;  // the field is exactly "*" or "?"
  bool dayOfWeekWildcard = false;
};

qb::Result<Schedule> parseSchedule(std::string_view expression);

// An expression's fields: the runs between ASCII white space (space, tab, CR, LF, VT, FF). The
// builder counts and edits fields with the same split the parser uses.
std::vector<std::string_view> splitWhite(std::string_view text);

// Whether a local date passes the day rule (day of month, day of week and their wildcards).
bool dayMatches(const Schedule& schedule, std::int64_t year, int month, int day, int weekday);

inline constexpr int kMaxIterations = 9999;

class Cursor {
 public:
  // Positioned at `startMs` (milliseconds since the epoch).
  Cursor(Schedule schedule, qb::zone::Zone zone, std::int64_t startMs);

  // The next run in milliseconds since the epoch (always a whole second), which becomes the
  // position; none when no run was found within kMaxIterations steps (the position stays).
  std::optional<std::int64_t> next();

  std::int64_t position() const { return positionMs_; }

 private:
  Schedule schedule_;
  qb::zone::Zone zone_;
  std::int64_t positionMs_;
};

// A local wall time "YYYY-MM-DD HH:MM:SS" of an instant in the zone.
std::string localText(const qb::zone::Zone& zone, std::int64_t ms);

}  // namespace qb::cron
