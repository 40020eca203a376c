#pragma once
// UUID generation (versions 4, 7 and 1 in the byte layouts of RFC 9562).
//
// Each UUID is built as 16 bytes and then written as 36 lower-case characters (8-4-4-4-12). The
// generator draws every random bit from the Sources it is given and reads the time from them too, so
// tests replace both; systemSources() is the real clock and the operating system's cryptographic
// generator. The version-7 and version-1 states (last timestamp, counters, node, clock sequence) live
// in the Generator object: whoever must keep them for the whole process (the view layer) keeps one
// Generator for the whole process. A Generator is not thread-safe; use it from one thread.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/choice.h"
#include "common/keys.h"

namespace qb::uuid {

enum class Version { V4, V7, V1 };

// The versions, declared once for the view's radio group and the CLI's --version.
inline constexpr qb::Choice<Version> kVersions[] = {
    {Version::V4, "v4", qb::keys::tools::uuid::v4.path, {}},
    {Version::V7, "v7", qb::keys::tools::uuid::v7.path, {}},
    {Version::V1, "v1", qb::keys::tools::uuid::v1.path, {}},
};

using Bytes = std::array<std::uint8_t, 16>;

struct Sources {
  // Wall-clock time in whole milliseconds since 1970-01-01 UTC.
  std::function<std::int64_t()> nowMs;
  // Fills the span with cryptographically random bytes; false when the generator failed.
  std::function<bool(std::span<std::uint8_t>)> random;
};

// The real clock (std::chrono::system_clock) and the kernel's generator (getrandom(2), with
// libcrypto's RAND_bytes as the fallback).
Sources systemSources();

struct V7State {
  std::optional<std::int64_t> last;  // none sorts below every real time
  std::uint32_t counter = 0;
};

struct V1State {
  std::optional<std::int64_t> last;
  std::uint32_t subMs = 0;  // 0..9999, fills the sub-millisecond part of the timestamp
  std::optional<std::array<std::uint8_t, 6>> node;
  std::uint16_t clockSeq = 0;  // 14 bits
};

class Generator {
 public:
  explicit Generator(Sources sources = systemSources(), V7State v7 = {}, V1State v1 = {});

  // One UUID of the given version; none when the random source failed (the state is then unchanged).
  std::optional<Bytes> next(Version version);

  const V7State& v7State() const { return v7_; }
  const V1State& v1State() const { return v1_; }

 private:
  std::optional<Bytes> nextV4();
  std::optional<Bytes> nextV7();
  std::optional<Bytes> nextV1();

  Sources sources_;
  V7State v7_;
  V1State v1_;
};

// 36 characters, lower-case hexadecimal digits in the groups 8-4-4-4-12.
std::string format(const Bytes& bytes);

inline constexpr int kMinCount = 1;
inline constexpr int kMaxCount = 100;

struct Options {
  Version version = Version::V4;
  std::optional<double> count = 5.0;  // none: the field was emptied
  bool uppercase = false;
  bool removeHyphens = false;
};

struct Batch {
  std::vector<std::string> uuids;
  bool randomFailed = false;  // the random source failed; uuids holds what was made before
};

// The number of UUIDs a count asks for: truncated toward zero, none or not a number gives 0, and
// never more than kMaxCount (the view's input does not accept more; this guards other callers).
int batchSize(std::optional<double> count);

// Generates the batch one UUID after the other, then drops hyphens and upper-cases as asked.
Batch generate(Generator& generator, const Options& options);

// The batch joined with "\n", no trailing line break.
std::string batchText(const std::vector<std::string>& uuids);

// Parsing of the version ids "v4", "v7", "v1".
std::optional<Version> parseVersion(const std::string& id);
const char* versionId(Version version);

}  // namespace qb::uuid
