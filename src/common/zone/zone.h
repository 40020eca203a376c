#pragma once
// Local time from the system's time-zone database, without Qt or ICU.
//
// A Zone is read from a TZif file of the system's zoneinfo (its table of transitions and the
// POSIX-style rule in its footer, which carries the zone past the last transition), or from a bare
// POSIX rule such as "JST-9". Zone::local() follows the C library's convention: the zone named by
// TZ (":Name", "Name" under $TZDIR or /usr/share/zoneinfo, an absolute path, or a rule), else
// /etc/localtime, else UTC. So the offsets always agree with `date` and localtime(), even where the
// system's rules are newer than a library's built-in copy.
//
// All counts are 64-bit seconds (UTC seconds since the epoch, or wall seconds: a local date and time
// counted as if it were UTC; see civil.h). A Zone is immutable and cheap to copy (shared data), so
// one may be used from several threads.
//
//   periodAt / offsetAt   UTC instant -> the span of constant offset that holds it
//   toLocal               UTC instant -> local civil fields, offset, daylight flag, abbreviation
//   resolve               wall time -> its instants: one, two (repeated by a change), or none (skipped)
//   toUtc                 wall time -> one instant: a skipped time moves forward by the gap's length,
//                         a repeated time takes the earlier instant

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/zone/civil.h"

namespace qb::zone {

inline constexpr std::int64_t kBeginningOfTime = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kEndOfTime = std::numeric_limits<std::int64_t>::max();

// A span [start, end) of UTC seconds with one offset; kBeginningOfTime / kEndOfTime when open.
struct Period {
  std::int64_t start = kBeginningOfTime;
  std::int64_t end = kEndOfTime;
  std::int32_t offset = 0;  // seconds east of UTC
  bool dst = false;
  std::string abbreviation;
};

struct LocalTime {
  Civil civil;
  std::int32_t offset = 0;
  bool dst = false;
  std::string abbreviation;
};

// The instants of one wall time.
struct Resolution {
  enum class Kind { Unique, Repeated, Skipped };
  Kind kind = Kind::Unique;
  std::int64_t earlier = 0;  // Unique: the instant. Repeated: the first one.
  std::int64_t later = 0;    // Unique: the same instant. Repeated: the second one.
  // Skipped: both are the wall time read with the offset from before the change (so the instant
  // lies after the change, by as much as the wall time lies inside the gap).
};

struct ZoneData;

class Zone {
 public:
  Zone();  // UTC
  static Zone utc();
  // The process's zone as the C library reads it (TZ, then /etc/localtime, then UTC).
  static Zone local();
  // A zone by the TZ convention ("Europe/Berlin", ":Europe/Berlin", "/path/to/tzif", "EST5EDT,M3.2.0,M11.1.0");
  // nullopt when no file of that name holds a zone and the text is no valid rule.
  static std::optional<Zone> named(std::string_view name);
  // A zone from the bytes of a TZif file (versions 1 to 4); nullopt for anything malformed.
  static std::optional<Zone> fromTzif(std::string_view bytes, std::string name);

  // "Europe/Berlin", the TZ text, or the zone /etc/localtime links to.
  const std::string& name() const;

  Period periodAt(std::int64_t utcSeconds) const;
  std::int32_t offsetAt(std::int64_t utcSeconds) const { return periodAt(utcSeconds).offset; }
  LocalTime toLocal(std::int64_t utcSeconds) const;

  Resolution resolve(std::int64_t wallSeconds) const;
  std::int64_t toUtc(std::int64_t wallSeconds) const { return resolve(wallSeconds).earlier; }

  // The first instant after `utcSeconds` where the offset or the daylight flag changes.
  std::optional<std::int64_t> nextTransition(std::int64_t utcSeconds) const;

 private:
  explicit Zone(std::shared_ptr<const ZoneData> data) : data_(std::move(data)) {}
  std::shared_ptr<const ZoneData> data_;
};

}  // namespace qb::zone
