#pragma once
// The POSIX-style zone rule of a TZ value or a TZif footer ("CET-1CEST,M3.5.0,M10.5.0/3"), with the
// extensions of RFC 8536: transition times from -167 to 167 hours, and quoted names ("<-03>3").
// Offsets are kept as seconds east of UTC (POSIX writes them west, hence the sign flip on reading).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::zone {

struct RuleDate {
  enum class Kind { JulianNoLeap, ZeroBased, MonthWeekDay };  // Jn, n, Mm.w.d
  Kind kind = Kind::MonthWeekDay;
  int day = 0;  // Jn: 1..365; n: 0..365
  int month = 1, week = 1, weekday = 0;
  std::int32_t time = 7200;  // local seconds after midnight of that day (may be negative or past 24 h)
};

struct PosixRule {
  std::string stdName;
  std::int32_t stdOffset = 0;
  bool hasDst = false;
  std::string dstName;
  std::int32_t dstOffset = 0;
  RuleDate start, end;  // start of daylight time (in standard time), end (in daylight time)
};

std::optional<PosixRule> parsePosixRule(std::string_view text);

// One change of the rule: at `at` (UTC seconds) daylight time begins (dst) or ends.
struct RuleChange {
  std::int64_t at = 0;
  bool dst = false;
};
// The changes of the years [firstYear, lastYear] in time order, with changes that cancel at one
// instant removed (a rule that keeps daylight time all year ends and restarts it at the same moment).
std::vector<RuleChange> ruleChanges(const PosixRule& rule, std::int64_t firstYear, std::int64_t lastYear);

}  // namespace qb::zone
