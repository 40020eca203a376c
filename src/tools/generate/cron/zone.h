#pragma once
// The one thing the schedule engine needs from a time zone: the offset from UTC in force at an
// instant. Turning a local wall time back into an instant (with the skipped and repeated wall times
// of daylight-saving changes) is done on top of it, in schedule_next.cpp.

#include <cstdint>
#include <memory>

namespace qb::cron {

class Zone {
 public:
  virtual ~Zone() = default;
  // Seconds to add to a UTC instant (seconds since the epoch) to get the local wall time there.
  virtual std::int64_t offsetAt(std::int64_t utcSeconds) const = 0;
};

// The process's own zone, as the system's zoneinfo describes the TZ setting.
std::shared_ptr<const Zone> systemZone();

// A zone that never changes its offset (tests, and UTC).
std::shared_ptr<const Zone> fixedZone(std::int64_t offsetSeconds);

}  // namespace qb::cron
