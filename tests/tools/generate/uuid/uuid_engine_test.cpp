// The UUID engine with a replaceable clock and random source: layouts, state rules, batch options.
#include "tools/generate/uuid/uuid_engine.h"

#include <gtest/gtest.h>

#include <deque>
#include <regex>
#include <set>

namespace qb::uuid {
namespace {

// A clock the test sets and a random source that hands out scripted 16-byte draws (or a fill byte
// pattern when the script is empty: byte i of draw k is k*17+i).
struct Fake {
  // Milliseconds since the Unix epoch, and it moves only when a test assigns it, so any number of
  // UUIDs can fall into one millisecond.
  std::int64_t now = 1'700'000'000'000;
  std::deque<Bytes> draws;
  // Counts successful draws, scripted ones included, and picks the fill pattern: draw 0 starts at
  // byte 0, draw 1 at 17, so consecutive pattern draws differ in each byte.
  int drawn = 0;
  bool fail = false;

  // Both lambdas capture this, so later changes to now, draws or fail reach a generator that
  // already exists. The Fake must therefore outlive the generator and stay at its address.
  Sources sources() {
    return {[this] { return now; },
            [this](std::span<std::uint8_t> out) {
              // Failing comes before anything is consumed: the script, the draw count and the
              // output buffer stay as they were.
              if (fail) return false;
              Bytes b{};
              if (!draws.empty()) {
                b = draws.front();
                draws.pop_front();
              } else {
                for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(drawn * 17 + int(i));
              }
              ++drawn;
              // A shorter request gets the first bytes of the draw and the rest is lost. A request
              // may not exceed the 16 bytes of b.
              std::copy(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(out.size()), out.begin());
              return true;
            }};
  }
};

Bytes filled(std::uint8_t v) {
  Bytes b;
  b.fill(v);
  return b;
}

// Reads bytes 0 to 5 as one big-endian 48-bit number, the millisecond timestamp.
std::int64_t v7Time(const Bytes& b) {
  std::int64_t t = 0;
  for (int i = 0; i < 6; ++i) t = (t << 8) | b[static_cast<std::size_t>(i)];
  return t;
}

// Collects the 32-bit counter from around the fixed bits, high part first: 4 bits below the
// version in byte 6, 8 from byte 7, 6 below the variant in byte 8, 8 from byte 9 and the top 6 of
// byte 10.
std::uint32_t v7Counter(const Bytes& b) {
  return (std::uint32_t{b[6] & 0x0Fu} << 28) | (std::uint32_t{b[7]} << 20) | (std::uint32_t{b[8] & 0x3Fu} << 14) |
         (std::uint32_t{b[9]} << 6) | (std::uint32_t{b[10]} >> 2);
}

// Version 1 stores its 60-bit time with the low part first, so the bytes are taken in the order 6,
// 7, 4, 5, 0 to 3, with the version nibble masked off. The lambda widens each byte to 64 bits
// first, as shifts up to 56 would overflow an int.
std::uint64_t v1Time(const Bytes& b) {
  const auto at = [&](std::size_t i) { return std::uint64_t{b[i]}; };
  return ((at(6) & 0x0F) << 56) | (at(7) << 48) | (at(4) << 40) | (at(5) << 32) | (at(0) << 24) | (at(1) << 16) |
         (at(2) << 8) | at(3);
}

// Distance from the start of the Gregorian calendar, where version-1 time begins, to the Unix
// epoch. Added to a clock reading and multiplied by 10000 it gives 100 ns ticks.
constexpr std::uint64_t kGregorianMs = 12219292800000;

// ---- version 4 --------------------------------------------------------------------------------

TEST(UuidV4, SetsVersionAndVariantAndKeepsTheOtherBits) {
  // Zeros reveal bits that have to be set, ones reveal bits that have to be cleared, and 0x5A
  // mixes both: byte 6 becomes 0x4A and byte 8 becomes 0x9A.
  for (std::uint8_t fill : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x5A}}) {
    Fake fake;
    fake.draws = {filled(fill)};
    Generator gen(fake.sources());
    const Bytes b = *gen.next(Version::V4);
    for (std::size_t i = 0; i < 16; ++i) {
      if (i == 6)
        EXPECT_EQ(b[i], (fill & 0x0F) | 0x40);
      else if (i == 8)
        EXPECT_EQ(b[i], (fill & 0x3F) | 0x80);
      else
        EXPECT_EQ(b[i], fill);
    }
  }
}

TEST(UuidFormat, GroupsLowerCaseHex) {
  Bytes b{};
  // Yields 00, 11, 22 up to ff (15 * 17 = 255), so a swapped byte or a misplaced hyphen shows in
  // the text.
  for (std::size_t i = 0; i < 16; ++i) b[i] = static_cast<std::uint8_t>(i * 0x11);
  EXPECT_EQ(format(b), "00112233-4455-6677-8899-aabbccddeeff");
}

// ---- version 7 --------------------------------------------------------------------------------

TEST(UuidV7, FreshMillisecondSeedsCounterFromR6ToR9) {
  Fake fake;
  fake.now = 0x0123456789AB;
  Bytes r{};
  // Byte i is 0xF0 + i, so each value tells which position of the draw it came from.
  for (std::size_t i = 0; i < 16; ++i) r[i] = static_cast<std::uint8_t>(0xF0 + i);
  fake.draws = {r};
  Generator gen(fake.sources());
  const Bytes b = *gen.next(Version::V7);
  EXPECT_EQ(v7Time(b), 0x0123456789AB);
  EXPECT_EQ(b[6] >> 4, 0x7);
  EXPECT_EQ(b[8] >> 6, 0x2);  // variant 10
  // The top bit of R6 is cleared: 0xF6 becomes 0x76 and the seed 0x76F7F8F9. A seed below 2^31
  // leaves at least 2^31 steps before the 32-bit counter wraps.
  const std::uint32_t seed = ((0xF6u & 0x7F) << 24) | (0xF7u << 16) | (0xF8u << 8) | 0xF9u;
  EXPECT_EQ(v7Counter(b), seed);
  EXPECT_EQ(gen.v7State().counter, seed);
  // The counter fills only the upper six bits of byte 10; the lower two still come from the draw.
  EXPECT_EQ(b[10] & 0x03, 0xFA & 0x03);
  for (std::size_t i = 11; i < 16; ++i) EXPECT_EQ(b[i], r[i]);
}

// The clock stands still here, so the order can come only from the counter, which sits ahead of
// the random tail.
TEST(UuidV7, SameMillisecondCountsUpAndSortsStrictly) {
  Fake fake;
  Generator gen(fake.sources());
  std::vector<std::string> texts;
  std::uint32_t previous = 0;
  for (int i = 0; i < 100; ++i) {
    const Bytes b = *gen.next(Version::V7);
    EXPECT_EQ(v7Time(b), fake.now);
    // The first UUID carries the seed and has no predecessor to compare with.
    if (i) {
      EXPECT_EQ(v7Counter(b), previous + 1);
    }
    previous = v7Counter(b);
    texts.push_back(format(b));
  }
  // Fixed-width lower-case hex sorts like the bytes themselves, so comparing the texts checks the
  // order of the UUIDs.
  for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_LT(texts[i - 1], texts[i]);
}

TEST(UuidV7, ClockSetBackKeepsStoredTimeAndCounts) {
  Fake fake;
  Generator gen(fake.sources());
  const Bytes first = *gen.next(Version::V7);
  const std::int64_t later = fake.now;
  fake.now -= 60'000;
  const Bytes second = *gen.next(Version::V7);
  // The engine keeps to the later, stored time instead of following the clock down, which would
  // make the second UUID sort before the first.
  EXPECT_EQ(v7Time(second), later);
  EXPECT_EQ(v7Counter(second), v7Counter(first) + 1);
  EXPECT_LT(format(first), format(second));
  // Once the clock passes the stored time again, a fresh counter is drawn.
  fake.now = later + 1;
  const Bytes third = *gen.next(Version::V7);
  EXPECT_EQ(v7Time(third), later + 1);
  // The larger timestamp alone decides this order, whatever value the new counter starts from.
  EXPECT_LT(format(second), format(third));
}

TEST(UuidV7, CounterWrapRaisesStoredTimestamp) {
  Fake fake;
  Generator gen(fake.sources());
  Bytes seed{};
  seed[6] = 0x7F;
  seed[7] = seed[8] = seed[9] = 0xFF;  // counter 0x7FFFFFFF, the largest seed
  fake.draws = {seed};
  // Called only for its effect on the state; the UUID itself is not needed.
  gen.next(Version::V7);
  // Counting from the largest seed reaches the wrap after 2^31 UUIDs; jump there through the state.
  V7State state = gen.v7State();
  ASSERT_EQ(state.counter, 0x7FFFFFFFu);
  // A second generator starts from a given state: the same stored millisecond, with the counter
  // one step before the wrap.
  Generator near(fake.sources(), {state.last, 0xFFFFFFFFu});
  const Bytes wrapped = *near.next(Version::V7);
  EXPECT_EQ(v7Counter(wrapped), 0u);
  // The clock has not moved, yet the time is one millisecond ahead. Without that step the zero
  // counter would sort before the UUIDs already made in this millisecond.
  EXPECT_EQ(v7Time(wrapped), fake.now + 1);
}

// ---- version 1 --------------------------------------------------------------------------------

TEST(UuidV1, LayoutNodeAndClockSequenceFromTheDraw) {
  Fake fake;
  Bytes r{};
  for (std::size_t i = 0; i < 16; ++i) r[i] = static_cast<std::uint8_t>(0xA0 + i);  // R10 = 0xAA (even)
  fake.draws = {r};
  Generator gen(fake.sources());
  const Bytes b = *gen.next(Version::V1);
  EXPECT_EQ(b[6] >> 4, 0x1);
  EXPECT_EQ(b[8] >> 6, 0x2);
  // The first UUID of a millisecond has sub-millisecond counter 0, so the time is an exact
  // multiple of 10000 ticks.
  EXPECT_EQ(v1Time(b), (static_cast<std::uint64_t>(fake.now) + kGregorianMs) * 10000);
  // The variant takes the top two bits of byte 8, so 14 bits remain: 0xA8A9 becomes 0x28A9.
  const std::uint16_t clockSeq = ((0xA8 << 8) | 0xA9) & 0x3FFF;
  EXPECT_EQ(((b[8] & 0x3F) << 8) | b[9], clockSeq);
  // R10 is even on purpose, so the result 0xAB proves that the bit was set and not just copied.
  EXPECT_EQ(b[10], 0xAA | 0x01);  // multicast bit set: a random node
  for (std::size_t i = 11; i < 16; ++i) EXPECT_EQ(b[i], r[i]);
  // Index 14 follows eight digits, a hyphen, four digits and a hyphen: it is the version digit in
  // the text.
  EXPECT_EQ(format(b)[14], '1');
}

// One clock movement between the second and third call of SecondUuid, with the state expected
// afterwards.
struct V1Step {
  const char* name;
  std::int64_t delta;      // clock change before the second UUID
  std::uint32_t subMs;     // expected sub-millisecond counter of the second UUID
  bool newNode;            // expected: node and clock sequence drawn again
};

class UuidV1Rules : public ::testing::TestWithParam<V1Step> {};

TEST_P(UuidV1Rules, SecondUuid) {
  const V1Step& step = GetParam();
  Fake fake;
  Generator gen(fake.sources());
  gen.next(Version::V1);
  gen.next(Version::V1);  // counter 1 in the first millisecond
  // Copies taken before the clock moves, to be compared with the state after the next UUID.
  const auto node = gen.v1State().node;
  const auto clockSeq = gen.v1State().clockSeq;
  fake.now += step.delta;
  const Bytes b = *gen.next(Version::V1);
  EXPECT_EQ(gen.v1State().subMs, step.subMs);
  EXPECT_EQ(v1Time(b) % 10000, step.subMs);
  // Unlike version 7, the time follows the clock even when it goes back; a new node and clock
  // sequence keep such UUIDs apart from earlier ones.
  EXPECT_EQ(v1Time(b) / 10000, static_cast<std::uint64_t>(fake.now) + kGregorianMs);
  EXPECT_EQ(gen.v1State().node != node, step.newNode);
  if (!step.newNode) {
    EXPECT_EQ(gen.v1State().clockSeq, clockSeq);
  }
  EXPECT_EQ(b[10] & 0x01, 1);
}

// Two UUIDs precede the step, so an unchanged clock gives counter 2 and a later one restarts at 0.
// After a step back the count is expected at 1, together with a new node.
INSTANTIATE_TEST_SUITE_P(Uuid, UuidV1Rules,
                         ::testing::Values(V1Step{"sameMillisecond", 0, 2, false},
                                           V1Step{"laterMillisecond", 5, 0, false},
                                           V1Step{"clockBack", -5, 1, true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// One millisecond holds 10000 ticks, so calls 0 to 9999 use them all. Call 10000 returns to tick 0
// in the same millisecond and is unique only because the node is drawn again.
TEST(UuidV1, TenThousandInOneMillisecondTakeANewNode) {
  Fake fake;
  Generator gen(fake.sources());
  std::set<std::string> seen;
  std::optional<std::array<std::uint8_t, 6>> firstNode;
  for (int i = 0; i < 10001; ++i) {
    const Bytes b = *gen.next(Version::V1);
    if (i == 0) firstNode = gen.v1State().node;
    if (i == 9999) {
      EXPECT_EQ(v1Time(b) % 10000, 9999u);
    }
    seen.insert(format(b));
  }
  EXPECT_EQ(gen.v1State().subMs, 0u);
  EXPECT_NE(gen.v1State().node, firstNode);
  EXPECT_EQ(seen.size(), 10001u);
}

// ---- failure of the random source -------------------------------------------------------------

TEST(Uuid, FailingRandomSourceMakesNothingAndKeepsState) {
  Fake fake;
  Generator gen(fake.sources());
  // Gives version 7 a state that the failing calls below could damage; version 1 is left without
  // one.
  gen.next(Version::V7);
  const V7State before = gen.v7State();
  fake.fail = true;
  for (Version v : {Version::V4, Version::V7, Version::V1}) EXPECT_FALSE(gen.next(v));
  EXPECT_EQ(gen.v7State().counter, before.counter);
  EXPECT_FALSE(gen.v1State().last);
  const Batch batch = generate(gen, {Version::V4, 5.0, false, false});
  EXPECT_TRUE(batch.randomFailed);
  EXPECT_TRUE(batch.uuids.empty());
}

// ---- batches ----------------------------------------------------------------------------------

TEST(UuidBatch, CountIsTruncatedAndBounded) {
  // Fractions are cut, not rounded, and the result is held between 0 and 100. 1e300 does not fit
  // an int and NaN fails every comparison, so neither may reach a plain conversion.
  const std::vector<std::pair<std::optional<double>, int>> cases = {
      {std::nullopt, 0}, {0.0, 0}, {0.5, 0}, {1.0, 1}, {2.5, 2}, {99.9, 99}, {100.0, 100},
      {101.0, 100},      {1e300, 100}, {-3.0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& [count, n] : cases) {
    EXPECT_EQ(batchSize(count), n) << (count ? *count : -1);
    Fake fake;
    Generator gen(fake.sources());
    EXPECT_EQ(generate(gen, {Version::V4, count, false, false}).uuids.size(), static_cast<std::size_t>(n));
  }
}

struct FormCase {
  const char* name;
  Version version;
  bool uppercase, removeHyphens;
  const char* pattern;
};

class UuidForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(UuidForms, EveryRowHasTheForm) {
  const FormCase& c = GetParam();
  Generator gen;  // the real clock and random source
  // Asks for the maximum of 100, so the form is checked on many random values and a repeat would
  // show in the set.
  const Batch batch = generate(gen, {c.version, 100.0, c.uppercase, c.removeHyphens});
  ASSERT_EQ(batch.uuids.size(), 100u);
  const std::regex form(c.pattern);
  std::set<std::string> unique;
  for (const auto& u : batch.uuids) {
    EXPECT_TRUE(std::regex_match(u, form)) << u;
    unique.insert(u);
  }
  EXPECT_EQ(unique.size(), 100u);
}

// Without hyphens the version digit follows 12 hex digits and the variant digit three more, 12 + 1
// + 3 + 1 + 15 = 32 in all. The hyphenated v1 pattern also wants an odd second node digit, which
// is the multicast bit.
INSTANTIATE_TEST_SUITE_P(
    Uuid, UuidForms,
    ::testing::Values(
        FormCase{"v4", Version::V4, false, false, "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"},
        FormCase{"v7", Version::V7, false, false, "[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"},
        FormCase{"v1", Version::V1, false, false,
                 "[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f][13579bdf][0-9a-f]{10}"},
        FormCase{"v4UpperNoHyphens", Version::V4, true, true, "[0-9A-F]{12}4[0-9A-F]{3}[89AB][0-9A-F]{15}"},
        FormCase{"v7Upper", Version::V7, true, false, "[0-9A-F]{8}-[0-9A-F]{4}-7[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}"},
        FormCase{"v1NoHyphens", Version::V1, false, true, "[0-9a-f]{12}1[0-9a-f]{3}[89ab][0-9a-f]{15}"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(UuidBatch, V7FromTheRealClockIsStrictlyIncreasing) {
  Generator gen;
  // Starts empty, which sorts before any UUID, and is kept across rounds, so the order is checked
  // between batches too.
  std::string last;
  for (int round = 0; round < 20; ++round) {
    for (const auto& u : generate(gen, {Version::V7, 100.0, false, false}).uuids) {
      EXPECT_LT(last, u);
      last = u;
    }
  }
}

TEST(UuidBatch, V1BatchSharesNodeAndClockSequence) {
  Generator gen;
  const Batch batch = generate(gen, {Version::V1, 50.0, false, false});
  for (const auto& u : batch.uuids) {
    // The first three groups with their hyphens take 8 + 1 + 4 + 1 + 4 + 1 = 19 characters.
    EXPECT_EQ(u.substr(19), batch.uuids.front().substr(19));  // clock sequence and node
  }
}

TEST(UuidBatch, TextJoinsWithSingleLineBreaks) {
  EXPECT_EQ(batchText({}), "");
  EXPECT_EQ(batchText({"a"}), "a");
  EXPECT_EQ(batchText({"a", "b", "c"}), "a\nb\nc");
}

// Random bits really vary: over 100 version-4 UUIDs each of the 122 random bit positions takes
// both values (a stuck bit has probability 2^-99 per position of being missed).
TEST(UuidBatch, V4RandomBitsAllVary) {
  Generator gen;
  std::array<int, 128> ones{};
  for (int i = 0; i < 100; ++i) {
    const Bytes b = *gen.next(Version::V4);
    // Bit 0 is the highest bit of byte 0, so bit 48 is the top of byte 6 and bit 64 the top of
    // byte 8.
    for (std::size_t bit = 0; bit < 128; ++bit) ones[bit] += (b[bit / 8] >> (7 - bit % 8)) & 1;
  }
  for (std::size_t bit = 0; bit < 128; ++bit) {
    // Four version bits and two variant bits are constant; 128 - 6 leaves the 122 random ones.
    const bool fixed = (bit >= 48 && bit < 52) || bit == 64 || bit == 65;
    if (!fixed) {
      EXPECT_TRUE(ones[bit] > 0 && ones[bit] < 100) << bit;
    }
  }
}

TEST(UuidBatch, VersionIds) {
  for (Version v : {Version::V4, Version::V7, Version::V1}) EXPECT_EQ(parseVersion(versionId(v)), v);
  EXPECT_FALSE(parseVersion("v5"));
}

}  // namespace
}  // namespace qb::uuid
