// qb_zone against the C library's own reading of the same zoneinfo, through `date`: local fields and
// offsets for a table of zones at instants around their recent rule changes, at every transition
// of the 2020s, and at the far ends of the instant range; then wall time -> instant with the
// skipped- and repeated-time rules, and the rule and file readers on malformed input.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/zone/posix_rule.h"
#include "common/zone/zone.h"

namespace {

using qb::zone::Zone;

std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  ::pclose(p);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// `date` for one instant: "2024-03-01 00:00:00 +0500".
std::string dateAt(const std::string& zone, std::int64_t t) {
  return run("TZ='" + zone + "' date -d @" + std::to_string(t) + " '+%Y-%m-%d %H:%M:%S %z'");
}

std::string ours(const Zone& zone, std::int64_t t) {
  const qb::zone::LocalTime l = zone.toLocal(t);
  const int off = l.offset < 0 ? -l.offset : l.offset;
  char buf[96];
  // "-00" marks a place without local time; strftime writes its zero offset as -0000.
  const char sign = l.offset < 0 || l.abbreviation == "-00" ? '-' : '+';
  std::snprintf(buf, sizeof buf, "%lld-%02d-%02d %02d:%02d:%02d %c%02d%02d", static_cast<long long>(l.civil.year),
                l.civil.month, l.civil.day, l.civil.hour, l.civil.minute, l.civil.second, sign,
                off / 3600, off / 60 % 60);
  return buf;
}

// Zones whose rules changed lately, or that have unusual shapes: half-hour daylight time, offsets
// past 12 hours, a skipped day, daylight time of two hours, a rule with a negative change time.
const char* const kZones[] = {
    "Asia/Almaty",      "America/Mexico_City", "Africa/Cairo",        "America/Nuuk",     "America/Asuncion",
    "Asia/Gaza",        "Europe/Berlin",       "America/New_York",    "Australia/Lord_Howe", "Pacific/Apia",
    "Asia/Tehran",      "Europe/Dublin",       "Africa/Casablanca",   "America/Santiago", "Pacific/Kiritimati",
    "Pacific/Chatham",  "Asia/Kolkata",        "Antarctica/Troll",    "Etc/GMT+12",       "UTC",
    "Pacific/Kwajalein", "Europe/Kyiv",        "America/Godthab"};

constexpr std::int64_t kFarPast = -8'640'000'000'000;  // the ends of the instant range, in seconds
constexpr std::int64_t kFarFuture = 8'640'000'000'000;

class AgainstDate : public testing::TestWithParam<const char*> {};

TEST_P(AgainstDate, LocalFieldsAndOffsetAgree) {
  const std::string name = GetParam();
  const auto zone = Zone::named(name);
  ASSERT_TRUE(zone) << name;
  EXPECT_EQ(zone->name(), name);
  std::vector<std::int64_t> instants = {
      kFarPast,    kFarFuture,  -2208988800 /* 1900 */, -1,         0,
      1709251199,  1709251200 /* Almaty's change, 1 Mar 2024 */, 1688191200, 1717246800, 1751382000,
      1767225600 /* 2026 */,    1900000000,            2524608000 /* 2050 */, 4102444800 /* 2100 */,
      32503680000 /* 3000 */,   253402300799 /* 9999 */};
  // Every change of 2020 to 2030, and the seconds either side.
  std::int64_t t = 1577836800;
  for (int n = 0; n < 40; ++n) {
    const auto next = zone->nextTransition(t);
    if (!next || *next > 1893456000) break;
    instants.insert(instants.end(), {*next - 1, *next});
    t = *next;
  }
  for (std::int64_t at : instants) EXPECT_EQ(ours(*zone, at), dateAt(name, at)) << name << " @" << at;
}

INSTANTIATE_TEST_SUITE_P(Zones, AgainstDate, testing::ValuesIn(kZones));

TEST(AgainstDate, PosixRulesWithoutAFile) {
  for (const char* rule : {"JST-9", "<+0330>-3:30", "EST5EDT,M3.2.0,M11.1.0", "AAA3BBB,J60/25,300/-1",
                           "XXX-10YYY,M10.1.0,M4.1.0/3"}) {
    const auto zone = Zone::named(rule);
    ASSERT_TRUE(zone) << rule;
    for (std::int64_t at : {std::int64_t{0}, std::int64_t{1710054000}, std::int64_t{1720000000},
                            std::int64_t{1730000000}, std::int64_t{1740000000}, std::int64_t{1709258400},
                            std::int64_t{4102444800}}) {
      EXPECT_EQ(ours(*zone, at), dateAt(rule, at)) << rule << " @" << at;
    }
  }
}

TEST(PosixRule, DaylightTimeAllYear) {
  // Starting on 1 January at 00:00 and ending on 31 December at 24:00 plus the daylight shift keeps
  // daylight time for the whole year, with no change at the turn of the year.
  const auto zone = Zone::named("EEE5DDD,0/0,J365/25");
  ASSERT_TRUE(zone);
  for (std::int64_t at : {std::int64_t{0}, std::int64_t{1704067200}, std::int64_t{1704085200},
                          std::int64_t{1720000000}, std::int64_t{4102444800}}) {
    EXPECT_EQ(zone->offsetAt(at), -4 * 3600) << at;
  }
  EXPECT_FALSE(zone->nextTransition(0));
}

// --- Wall time to instant ---------------------------------------------------------------------------

struct WallCase {
  const char* zone;
  std::int64_t year;
  int month, day, hour, minute;
  qb::zone::Resolution::Kind kind;
  std::int64_t earlier, later;
};

class WallTime : public testing::TestWithParam<WallCase> {};

using Kind = qb::zone::Resolution::Kind;

TEST_P(WallTime, ResolvesGapsAndRepeats) {
  const WallCase& c = GetParam();
  const auto zone = Zone::named(c.zone);
  ASSERT_TRUE(zone);
  const auto wall = qb::zone::secondsFromFields(c.year, c.month, c.day, c.hour, c.minute, 0);
  ASSERT_TRUE(wall);
  const qb::zone::Resolution r = zone->resolve(*wall);
  EXPECT_EQ(r.kind, c.kind) << c.zone;
  EXPECT_EQ(r.earlier, c.earlier) << c.zone;
  EXPECT_EQ(r.later, c.later) << c.zone;
  EXPECT_EQ(zone->toUtc(*wall), c.earlier) << c.zone;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WallTime,
    testing::Values(
        // The dates whose instants an older built-in copy of the rules got an hour wrong.
        WallCase{"America/Mexico_City", 2023, 7, 1, 12, 0, Kind::Unique, 1688234400, 1688234400},
        WallCase{"Africa/Cairo", 2023, 7, 1, 12, 0, Kind::Unique, 1688202000, 1688202000},
        WallCase{"America/Nuuk", 2024, 6, 1, 12, 0, Kind::Unique, 1717246800, 1717246800},
        WallCase{"America/Asuncion", 2025, 7, 1, 12, 0, Kind::Unique, 1751382000, 1751382000},
        WallCase{"Asia/Gaza", 2023, 4, 30, 12, 0, Kind::Unique, 1682845200, 1682845200},
        WallCase{"Asia/Gaza", 2024, 4, 20, 12, 0, Kind::Unique, 1713603600, 1713603600},
        WallCase{"Asia/Gaza", 2024, 10, 26, 12, 0, Kind::Unique, 1729936800, 1729936800},
        WallCase{"Asia/Almaty", 2024, 6, 1, 12, 0, Kind::Unique, 1717225200, 1717225200},
        // A skipped time moves forward by the gap: 02:30 in Berlin's spring gap is 03:30 CEST.
        WallCase{"Europe/Berlin", 2024, 3, 31, 2, 30, Kind::Skipped, 1711848600, 1711848600},
        WallCase{"Australia/Lord_Howe", 2024, 10, 6, 2, 15, Kind::Skipped, 1728143100, 1728143100},
        // Samoa skipped 30 December 2011: its noon reads as noon of the 31st.
        WallCase{"Pacific/Apia", 2011, 12, 30, 12, 0, Kind::Skipped, 1325282400, 1325282400},
        // Nuuk's rule changes at 23:00 on the Saturday ("M3.5.0/-1"), far past the table.
        WallCase{"America/Nuuk", 2030, 3, 30, 23, 30, Kind::Skipped, 1901151000, 1901151000},
        // A repeated time: both instants, the earlier one first.
        WallCase{"Europe/Berlin", 2024, 10, 27, 2, 30, Kind::Repeated, 1729989000, 1729992600},
        WallCase{"America/New_York", 2024, 11, 3, 1, 30, Kind::Repeated, 1730611800, 1730615400},
        WallCase{"Australia/Lord_Howe", 2024, 4, 7, 1, 45, Kind::Repeated, 1712414700, 1712416500},
        // Far beyond the table, by the footer rule: Berlin's repeated hour in 3000.
        WallCase{"Europe/Berlin", 3000, 10, 26, 2, 30, Kind::Repeated, 32529429000, 32529432600},
        WallCase{"UTC", -271821, 4, 20, 0, 0, Kind::Unique, kFarPast, kFarPast}));

TEST(WallTime, EveryLocalSecondOfAChangeDayReadsBack) {
  // Round trip: the local fields of any instant resolve to that instant or, in a repeated hour, to
  // one of the two instants that share its fields.
  for (const char* name : {"Europe/Berlin", "Australia/Lord_Howe", "America/Nuuk", "Pacific/Apia"}) {
    const auto zone = Zone::named(name);
    ASSERT_TRUE(zone);
    for (std::int64_t t = 1711800000; t < 1712500000; t += 317) {
      const auto wall = qb::zone::secondsFromCivil(zone->toLocal(t).civil);
      ASSERT_TRUE(wall);
      const auto r = zone->resolve(*wall);
      EXPECT_TRUE(r.earlier == t || r.later == t) << name << " @" << t;
      EXPECT_NE(r.kind, Kind::Skipped) << name << " @" << t;
    }
  }
}

// --- Lookup and malformed input -------------------------------------------------------------------

TEST(Lookup, FollowsTheTzConvention) {
  EXPECT_EQ(Zone::named(":Europe/Berlin")->offsetAt(1720000000), 7200);
  EXPECT_EQ(Zone::named("/usr/share/zoneinfo/Asia/Kolkata")->offsetAt(0), 19800);
  EXPECT_EQ(Zone::named("")->offsetAt(1720000000), 0);
  EXPECT_FALSE(Zone::named("No/Such_Zone"));
  EXPECT_FALSE(Zone::named("../../../../etc/passwd"));
  EXPECT_FALSE(Zone::named("/dev/zero"));  // no regular file: never read
  ::setenv("TZ", "Asia/Almaty", 1);
  EXPECT_EQ(Zone::local().name(), "Asia/Almaty");
  EXPECT_EQ(Zone::local().offsetAt(1720000000), 5 * 3600);
  ::setenv("TZ", "Nonsense/Zone", 1);
  EXPECT_EQ(Zone::local().offsetAt(1720000000), 0);  // the C library reads an unknown TZ as UTC
  ::unsetenv("TZ");
  EXPECT_FALSE(Zone::local().name().empty());
}

TEST(Malformed, RulesAreRefused) {
  for (const char* text : {"", "AB5", "ABC", "ABC+25", "ABC5DEF,M3.2.0", "ABC5DEF,M13.1.0,M11.1.0",
                           "ABC5DEF,M3.6.0,M11.1.0", "ABC5DEF,M3.2.7,M11.1.0", "ABC5DEF,J0,J365",
                           "ABC5DEF,366,1", "ABC5DEF,1/168,2", "<AB>5", "<ABC5", "ABC5DEF,M3.2.0,M11.1.0x"}) {
    EXPECT_FALSE(qb::zone::parsePosixRule(text)) << text;
  }
}

TEST(Malformed, EveryTruncationOfARealFileIsRefusedOrHarmless) {
  FILE* f = std::fopen("/usr/share/zoneinfo/Europe/Berlin", "rb");
  ASSERT_NE(f, nullptr);
  std::string bytes(1 << 16, '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  ASSERT_TRUE(Zone::fromTzif(bytes, "x"));
  for (std::size_t n = 0; n < bytes.size(); n += 7) {
    const auto z = Zone::fromTzif(std::string_view(bytes).substr(0, n), "x");
    if (z) (void)z->toLocal(1720000000);  // a cut inside the footer may leave a usable table
  }
  // Counts that promise more than the file holds, or no local type at all, are refused.
  std::string bad = bytes;
  bad.replace(32, 4, "\xff\xff\xff\xff");  // timecnt of the first header
  EXPECT_FALSE(Zone::fromTzif(bad, "x"));
  bad = bytes;
  bad.replace(36, 4, std::string(4, '\0'));  // typecnt
  EXPECT_FALSE(Zone::fromTzif(bad, "x"));
}

}  // namespace
