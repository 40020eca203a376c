// Zone lookup and the two directions of conversion.
//
// periodAt: a binary search in the transition table; past its end (or for a bare rule) the rule's
// changes of the year around the instant, with its neighbours, bound the period.
// resolve: every offset that could apply to a wall time belongs to a period within two days of it
// (no offset reaches 25 hours), so those periods are walked in order; an offset o fits when the
// instant wall - o lies inside its own period. No fit means the wall time falls into the gap after
// a change forward, and it is read with the offset from before the change.

#include "common/zone/zone.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "common/zone/zone_data.h"

namespace qb::zone {

namespace {

constexpr std::int64_t kSearchWindow = 2 * 86400;
constexpr std::size_t kMaxTzifBytes = 1 << 20;

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t r = 0;
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? kEndOfTime : kBeginningOfTime;
  return r;
}

// The whole of a regular file, read without blocking on a FIFO or device in its place.
std::optional<std::string> readRegularFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
      static_cast<std::size_t>(st.st_size) <= kMaxTzifBytes) {
    std::string bytes;
    char buf[8192];
    bool ok = true;
    while (bytes.size() <= kMaxTzifBytes) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
    }
    if (ok && bytes.size() <= kMaxTzifBytes) out = std::move(bytes);
  }
  ::close(fd);
  return out;
}

std::shared_ptr<const ZoneData> utcData() {
  static const auto data = [] {
    auto z = std::make_shared<ZoneData>();
    z->name = "UTC";
    z->types.push_back({0, false, "UTC"});
    return std::shared_ptr<const ZoneData>(std::move(z));
  }();
  return data;
}

// The zone /etc/localtime links to ("Europe/Berlin"), or "localtime".
std::string localtimeName() {
  char buf[4096];
  const ssize_t n = ::readlink("/etc/localtime", buf, sizeof buf - 1);
  if (n > 0) {
    const std::string target(buf, static_cast<std::size_t>(n));
    const std::size_t at = target.find("zoneinfo/");
    if (at != std::string::npos) return target.substr(at + 9);
  }
  return "localtime";
}

Period fromType(const LocalType& t, std::int64_t start, std::int64_t end) {
  return {start, end, t.offset, t.dst, t.abbreviation};
}

// The period of the rule holding `t`, not starting before `floor`.
Period rulePeriod(const PosixRule& rule, std::int64_t t, std::int64_t floor) {
  if (!rule.hasDst) return {floor, kEndOfTime, rule.stdOffset, false, rule.stdName};
  const std::int64_t year = civilFromSeconds(t).year;
  const std::vector<RuleChange> changes = ruleChanges(rule, year - 1, year + 1);
  if (changes.empty()) return {floor, kEndOfTime, rule.dstOffset, true, rule.dstName};  // daylight time all year
  // The state before the first change is the opposite of that change.
  auto next = std::upper_bound(changes.begin(), changes.end(), t,
                               [](std::int64_t v, const RuleChange& c) { return v < c.at; });
  const bool dst = next == changes.begin() ? !changes.front().dst : std::prev(next)->dst;
  std::int64_t start = next == changes.begin() ? floor : std::prev(next)->at;
  const std::int64_t end = next == changes.end() ? kEndOfTime : next->at;
  start = std::max(start, floor);
  return dst ? Period{start, end, rule.dstOffset, true, rule.dstName}
             : Period{start, end, rule.stdOffset, false, rule.stdName};
}

}  // namespace

Zone::Zone() : data_(utcData()) {}

Zone Zone::utc() { return Zone(); }

std::optional<Zone> Zone::fromTzif(std::string_view bytes, std::string name) {
  auto data = parseTzif(bytes);
  if (!data) return std::nullopt;
  data->name = std::move(name);
  return Zone(std::make_shared<const ZoneData>(std::move(*data)));
}

std::optional<Zone> Zone::named(std::string_view name) {
  std::string_view id = name;
  if (!id.empty() && id.front() == ':') id.remove_prefix(1);
  if (id.empty()) return utc();
  std::string path;
  if (id.front() == '/') {
    path = std::string(id);
  } else {
    const char* dir = std::getenv("TZDIR");
    path = std::string(dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo") + "/" + std::string(id);
  }
  if (const auto bytes = readRegularFile(path)) {
    if (auto zone = fromTzif(*bytes, std::string(id))) return zone;
  }
  if (auto rule = parsePosixRule(id)) {
    auto data = std::make_shared<ZoneData>();
    data->name = std::string(id);
    data->types.push_back({rule->stdOffset, false, rule->stdName});
    data->rule = std::move(rule);
    return Zone(std::shared_ptr<const ZoneData>(std::move(data)));
  }
  return std::nullopt;
}

Zone Zone::local() {
  const char* tz = std::getenv("TZ");
  if (tz != nullptr) {
    // As in the C library: an empty TZ is UTC, and a TZ that names nothing usable is UTC too.
    auto zone = named(tz);
    return zone ? *zone : utc();
  }
  if (const auto bytes = readRegularFile("/etc/localtime")) {
    if (auto zone = fromTzif(*bytes, localtimeName())) return *zone;
  }
  return utc();
}

const std::string& Zone::name() const { return data_->name; }

Period Zone::periodAt(std::int64_t t) const {
  const ZoneData& z = *data_;
  if (z.times.empty()) {
    return z.rule ? rulePeriod(*z.rule, t, kBeginningOfTime) : fromType(z.types.front(), kBeginningOfTime, kEndOfTime);
  }
  const auto next = std::upper_bound(z.times.begin(), z.times.end(), t);
  if (next == z.times.begin()) return fromType(z.types.front(), kBeginningOfTime, z.times.front());
  const std::size_t i = static_cast<std::size_t>(next - z.times.begin()) - 1;
  if (next == z.times.end()) {
    if (z.rule) return rulePeriod(*z.rule, t, z.times.back());
    return fromType(z.types[z.typeOf[i]], z.times[i], kEndOfTime);
  }
  return fromType(z.types[z.typeOf[i]], z.times[i], *next);
}

LocalTime Zone::toLocal(std::int64_t utcSeconds) const {
  Period p = periodAt(utcSeconds);
  return {civilFromSeconds(saturatingAdd(utcSeconds, p.offset)), p.offset, p.dst, std::move(p.abbreviation)};
}

Resolution Zone::resolve(std::int64_t wall) const {
  std::optional<std::int64_t> first, second, skipped;
  std::optional<std::int32_t> previousOffset;
  Period p = periodAt(saturatingAdd(wall, -kSearchWindow));
  const std::int64_t last = saturatingAdd(wall, kSearchWindow);
  for (int guard = 0; guard < 64; ++guard) {
    // A change forward from the previous period leaves the wall times [start + before, start + after)
    // unused; one in there is read with the offset from before.
    if (previousOffset && *previousOffset < p.offset && !skipped) {
      const std::int64_t gapFrom = saturatingAdd(p.start, *previousOffset);
      const std::int64_t gapTo = saturatingAdd(p.start, p.offset);
      if (wall >= gapFrom && wall < gapTo) skipped = wall - *previousOffset;
    }
    const std::int64_t t = saturatingAdd(wall, -p.offset);
    if (t >= p.start && t < p.end) {
      if (!first) first = t;
      else if (!second && t != *first) second = t;
    }
    if (p.end == kEndOfTime || p.end > last) break;
    previousOffset = p.offset;
    p = periodAt(p.end);
  }
  Resolution r;
  if (first && second) {
    r.kind = Resolution::Kind::Repeated;
    r.earlier = std::min(*first, *second);
    r.later = std::max(*first, *second);
  } else if (first) {
    r.earlier = r.later = *first;
  } else if (skipped) {
    r.kind = Resolution::Kind::Skipped;
    r.earlier = r.later = *skipped;
  } else {
    // Not reachable for a consistent zone; read with the offset at the wall time taken as UTC.
    r.earlier = r.later = saturatingAdd(wall, -offsetAt(wall));
  }
  return r;
}

std::optional<std::int64_t> Zone::nextTransition(std::int64_t utcSeconds) const {
  const Period here = periodAt(utcSeconds);
  Period p = here;
  // Table entries and rule years may split a span without changing anything; skip those.
  for (int guard = 0; guard < 1024 && p.end != kEndOfTime; ++guard) {
    const Period next = periodAt(p.end);
    if (next.offset != here.offset || next.dst != here.dst) return p.end;
    p = next;
  }
  return std::nullopt;
}

}  // namespace qb::zone
