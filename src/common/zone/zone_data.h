#pragma once
// What a Zone holds: the transition table of a TZif file and its footer rule. Internal to qb_zone.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/zone/posix_rule.h"

namespace qb::zone {

struct LocalType {
  std::int32_t offset = 0;
  bool dst = false;
  std::string abbreviation;
};

struct ZoneData {
  std::string name;
  std::vector<std::int64_t> times;   // strictly increasing UTC seconds
  std::vector<std::uint8_t> typeOf;  // the type in force from times[i], index into types
  std::vector<LocalType> types;      // at least one; types[0] holds before the first transition
  std::optional<PosixRule> rule;     // after the last transition (for all time when there is none)
};

// Parses TZif bytes; nullopt for a malformed file.
std::optional<ZoneData> parseTzif(std::string_view bytes);

}  // namespace qb::zone
