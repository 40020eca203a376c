// UUID generation. Every UUID of versions 7 and 1 takes 16 fresh random bytes R0..R15 even when it
// uses only some of them, so that the state rules read the same bytes the layouts name.
#include "tools/generate/uuid/uuid_engine.h"

#include "tools/generate/random/random_source.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace qb::uuid {

namespace {

std::int64_t systemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr std::int64_t kMax48 = (std::int64_t{1} << 48) - 1;
// Milliseconds from 1582-10-15 00:00 UTC to 1970-01-01 00:00 UTC.
constexpr std::int64_t kGregorianOffsetMs = 12219292800000;
// The largest millisecond whose 60-bit version-1 timestamp, counter included, still fits.
constexpr std::int64_t kMaxV1Ms = ((std::int64_t{1} << 60) - 1) / 10000 - 1 - kGregorianOffsetMs;

}  // namespace

Sources systemSources() { return {&systemNowMs, &qb::random::systemFill}; }

Generator::Generator(Sources sources, V7State v7, V1State v1)
    : sources_(std::move(sources)), v7_(v7), v1_(std::move(v1)) {}

std::optional<Bytes> Generator::next(Version version) {
  switch (version) {
    case Version::V4: return nextV4();
    case Version::V7: return nextV7();
    case Version::V1: return nextV1();
  }
  return std::nullopt;
}

std::optional<Bytes> Generator::nextV4() {
  Bytes b{};
  if (!sources_.random(b)) return std::nullopt;
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  return b;
}

std::optional<Bytes> Generator::nextV7() {
  // The 48-bit field cannot hold times before 1970 or after the year 10889.
  const std::int64_t now = std::clamp<std::int64_t>(sources_.nowMs(), 0, kMax48);
  Bytes r{};
  if (!sources_.random(r)) return std::nullopt;

  if (!v7_.last || now > *v7_.last) {
    // A fresh millisecond seeds the counter with 31 random bits, leaving room to count up.
    v7_.counter = (std::uint32_t{r[6] & 0x7Fu} << 24) | (std::uint32_t{r[7]} << 16) |
                  (std::uint32_t{r[8]} << 8) | std::uint32_t{r[9]};
    v7_.last = now;
  } else {
    // Same millisecond or the clock went back: keep the stored time and count on, so the order
    // never goes backwards.
    v7_.counter += 1;  // wraps mod 2^32
    if (v7_.counter == 0) v7_.last = std::min(*v7_.last + 1, kMax48);
  }

  const auto t = static_cast<std::uint64_t>(*v7_.last);
  const std::uint32_t c = v7_.counter;
  Bytes b{};
  for (int i = 0; i < 6; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(t >> (8 * (5 - i)));
  b[6] = static_cast<std::uint8_t>(0x70 | ((c >> 28) & 0x0F));
  b[7] = static_cast<std::uint8_t>((c >> 20) & 0xFF);
  b[8] = static_cast<std::uint8_t>(0x80 | ((c >> 14) & 0x3F));
  b[9] = static_cast<std::uint8_t>((c >> 6) & 0xFF);
  b[10] = static_cast<std::uint8_t>(((c & 0x3F) << 2) | (r[10] & 0x03));
  for (std::size_t i = 11; i < 16; ++i) b[i] = r[i];
  return b;
}

std::optional<Bytes> Generator::nextV1() {
  const std::int64_t now = std::clamp<std::int64_t>(sources_.nowMs(), -kGregorianOffsetMs, kMaxV1Ms);
  Bytes r{};
  if (!sources_.random(r)) return std::nullopt;

  if (v1_.last && now == *v1_.last) {
    if (++v1_.subMs >= 10000) {
      // 10000 UUIDs in one millisecond: a new node keeps the timestamps unique.
      v1_.node.reset();
      v1_.subMs = 0;
    }
  } else if (!v1_.last || now > *v1_.last) {
    v1_.subMs = 0;
  } else {
    v1_.node.reset();  // the clock went back: a new node (and clock sequence) avoids repeats
  }
  if (!v1_.node) {
    std::array<std::uint8_t, 6> node{};
    std::copy(r.begin() + 10, r.end(), node.begin());
    node[0] |= 0x01;  // the multicast bit marks a random node, never a real network address
    v1_.node = node;
    v1_.clockSeq = static_cast<std::uint16_t>(((r[8] << 8) | r[9]) & 0x3FFF);
  }
  v1_.last = now;

  const std::uint64_t ts = static_cast<std::uint64_t>(now + kGregorianOffsetMs) * 10000u + v1_.subMs;
  Bytes b{};
  b[0] = static_cast<std::uint8_t>(ts >> 24);
  b[1] = static_cast<std::uint8_t>(ts >> 16);
  b[2] = static_cast<std::uint8_t>(ts >> 8);
  b[3] = static_cast<std::uint8_t>(ts);
  b[4] = static_cast<std::uint8_t>(ts >> 40);
  b[5] = static_cast<std::uint8_t>(ts >> 32);
  b[6] = static_cast<std::uint8_t>(0x10 | ((ts >> 56) & 0x0F));
  b[7] = static_cast<std::uint8_t>(ts >> 48);
  b[8] = static_cast<std::uint8_t>(0x80 | ((v1_.clockSeq >> 8) & 0x3F));
  b[9] = static_cast<std::uint8_t>(v1_.clockSeq & 0xFF);
  std::copy(v1_.node->begin(), v1_.node->end(), b.begin() + 10);
  return b;
}

std::string format(const Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0x0F]);
  }
  return out;
}

int batchSize(std::optional<double> count) {
  if (!count || std::isnan(*count) || *count < 1) return 0;
  if (*count >= kMaxCount) return kMaxCount;
  return static_cast<int>(std::trunc(*count));
}

Batch generate(Generator& generator, const Options& options) {
  Batch batch;
  const int n = batchSize(options.count);
  batch.uuids.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto bytes = generator.next(options.version);
    if (!bytes) {
      batch.randomFailed = true;
      break;
    }
    std::string text = format(*bytes);
    if (options.removeHyphens) std::erase(text, '-');
    if (options.uppercase) {
      for (char& ch : text)
        if (ch >= 'a' && ch <= 'f') ch = static_cast<char>(ch - 'a' + 'A');
    }
    batch.uuids.push_back(std::move(text));
  }
  return batch;
}

std::string batchText(const std::vector<std::string>& uuids) {
  std::string out;
  for (std::size_t i = 0; i < uuids.size(); ++i) {
    if (i) out.push_back('\n');
    out += uuids[i];
  }
  return out;
}

std::optional<Version> parseVersion(const std::string& id) {
  if (id == "v4") return Version::V4;
  if (id == "v7") return Version::V7;
  if (id == "v1") return Version::V1;
  return std::nullopt;
}

const char* versionId(Version version) {
  switch (version) {
    case Version::V4: return "v4";
    case Version::V7: return "v7";
    case Version::V1: return "v1";
  }
  return "v4";
}

}  // namespace qb::uuid
