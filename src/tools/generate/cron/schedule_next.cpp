// The run search. It walks a local wall time (seconds since 1970-01-01 on the local calendar, no
// zone) field by field, as a person reading the expression would: wrong day, next day; wrong month,
// next month; wrong hour, next allowed hour; wrong minute, next allowed minute. A matching wall time
// is then placed in real time:
//   - normal: its one instant;
//   - repeated (the clock was set back): the first of its instants after the position, so a search
//     that starts inside the repeated hour still finds the rest of that hour;
//   - skipped (the clock jumped forward): the instant at the same distance after the change.
// A placed instant that is not after the position (possible only around a change) is passed over,
// so runs always increase in real time.
#include <cstdio>

#include "tools/generate/cron/schedule.h"

namespace qb::cron {

namespace {

constexpr std::int64_t kDay = 86400;

struct Wall {
  std::int64_t year;
  int month, day, hour, minute, second;
  std::int64_t days;  // days since 1970-01-01 of the date

  static Wall of(std::int64_t local) {
    const qb::zone::Civil c = qb::zone::civilFromSeconds(local);
    return {c.year, c.month, c.day, c.hour, c.minute, c.second, qb::zone::floorDiv(local, kDay)};
  }
  std::int64_t seconds() const { return days * kDay + hour * 3600 + minute * 60 + second; }
};

std::int64_t localSeconds(const qb::zone::Zone& zone, std::int64_t utc) { return utc + zone.offsetAt(utc); }

// The instant for a local wall time, as described at the top of this file; `after` is the position.
std::int64_t place(const qb::zone::Zone& zone, std::int64_t local, std::int64_t after) {
  const qb::zone::Resolution r = zone.resolve(local);
  if (r.kind == qb::zone::Resolution::Kind::Repeated) return r.earlier > after ? r.earlier : r.later;
  return r.earlier;  // unique, or skipped: read with the offset from before the jump
}

}  // namespace

bool dayMatches(const Schedule& s, std::int64_t year, int month, int day, int weekday) {
  const int length = qb::zone::daysInMonth(year, month);
  const bool byDay = s.days.test(static_cast<std::size_t>(day)) || (s.lastDayOfMonth && day == length);
  bool byWeekday = s.weekdays.test(static_cast<std::size_t>(weekday)) &&
                   (s.occurrence == 0 || (day - 1) / 7 + 1 == s.occurrence);
  if (s.lastWeekdays.test(static_cast<std::size_t>(weekday)) && day > length - 7) byWeekday = true;
  if (s.dayOfMonthWildcard && s.dayOfWeekWildcard) return true;
  if (s.dayOfMonthWildcard) return byWeekday;
  if (s.dayOfWeekWildcard) return byDay;
  return byDay || byWeekday;
}

Cursor::Cursor(Schedule schedule, qb::zone::Zone zone, std::int64_t startMs)
    : schedule_(std::move(schedule)), zone_(std::move(zone)), positionMs_(startMs) {}

std::optional<std::int64_t> Cursor::next() {
  const Schedule& s = schedule_;
  const qb::zone::Zone& zone = zone_;
  // The position in whole seconds, rounded up; an exact position is itself never a run.
  const std::int64_t startUtc = qb::zone::floorDiv(positionMs_ + 999, 1000);
  const bool exact = positionMs_ % 1000 == 0;
  const std::int64_t positionUtcFloor = qb::zone::floorDiv(positionMs_, 1000);
  const std::int64_t startLocal = localSeconds(zone, startUtc);

  const auto firstFrom = [](const auto& bits, int from, int end) {
    for (int i = from; i < end; ++i)
      if (bits.test(static_cast<std::size_t>(i))) return i;
    return -1;
  };

  Wall c = Wall::of(startLocal);
  for (int iteration = 0; iteration < kMaxIterations; ++iteration) {
    const auto startOfDay = [&](std::int64_t days) { c = Wall::of(days * kDay); };
    if (!dayMatches(s, c.year, c.month, c.day, qb::zone::weekdayOfDays(c.days))) {
      startOfDay(c.days + 1);
      continue;
    }
    if (!s.months.test(static_cast<std::size_t>(c.month))) {
      startOfDay(c.days - c.day + 1 + qb::zone::daysInMonth(c.year, c.month));
      continue;
    }
    if (!s.hours.test(static_cast<std::size_t>(c.hour))) {
      const int h = firstFrom(s.hours, c.hour + 1, 24);
      if (h < 0) {
        startOfDay(c.days + 1);
      } else {
        c = Wall::of(c.days * kDay + h * 3600 + firstFrom(s.minutes, 0, 60) * 60);
      }
      continue;
    }
    if (!s.minutes.test(static_cast<std::size_t>(c.minute))) {
      const int m = firstFrom(s.minutes, c.minute + 1, 60);
      if (m < 0) {
        c = Wall::of(c.days * kDay + (c.hour + 1) * 3600 + firstFrom(s.minutes, 0, 60) * 60);
      } else {
        c = Wall::of(c.days * kDay + c.hour * 3600 + m * 60);
      }
      continue;
    }
    if (c.second != 0) {
      c = Wall::of(c.seconds() - c.second + 60);
      continue;
    }
    if (exact && c.seconds() == startLocal) {
      c = Wall::of(c.seconds() + 1);
      continue;
    }
    const std::int64_t run = place(zone, c.seconds(), positionUtcFloor);
    if (run < startUtc || (exact && run == startUtc)) {
      c = Wall::of(c.seconds() + 1);
      continue;
    }
    positionMs_ = run * 1000;
    return positionMs_;
  }
  return std::nullopt;
}

std::string localText(const qb::zone::Zone& zone, std::int64_t ms) {
  const Wall w = Wall::of(localSeconds(zone, qb::zone::floorDiv(ms, 1000)));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(w.year), w.month, w.day,
                w.hour, w.minute, w.second);
  return buf;
}

}  // namespace qb::cron
