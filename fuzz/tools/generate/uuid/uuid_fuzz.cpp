// libFuzzer target: the UUID generator with a clock and random source scripted by the input (clocks
// that jump back, stand still or sit at the ends of the range; sources that fail). Checks: each UUID
// has its version and variant bits and its text form; version 7 never goes backwards within a batch.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "tools/generate/uuid/uuid_engine.h"

namespace uu = qb::uuid;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::string_view tape(reinterpret_cast<const char*>(data + 4), size - 4);
  std::size_t at = 0;
  auto next = [&]() -> std::uint8_t { return tape.empty() ? 0 : std::uint8_t(tape[at++ % tape.size()]); };
  uu::Sources sources;
  sources.nowMs = [&]() -> std::int64_t {
    std::int64_t t = 0;
    for (int i = 0; i < 8; ++i) t = t << 8 | next();
    return (data[1] & 1) ? t : (t & 0xFFFFFFFFFFFF);
  };
  sources.random = [&](std::span<std::uint8_t> out) {
    if ((data[1] & 2) && next() == 0) return false;
    for (auto& b : out) b = next();
    return true;
  };
  uu::Generator generator(sources);
  uu::Options o;
  o.version = uu::kVersions[data[0] % 3].value;
  o.count = double(data[2] % 120);
  o.uppercase = data[3] & 1;
  o.removeHyphens = data[3] & 2;
  const uu::Batch batch = uu::generate(generator, o);
  if (!batch.randomFailed && int(batch.uuids.size()) != uu::batchSize(o.count)) std::abort();
  const char versionDigit = "471"[data[0] % 3];
  std::string last;
  for (const std::string& u : batch.uuids) {
    if (u.size() != (o.removeHyphens ? 32u : 36u)) std::abort();
    const std::size_t v = o.removeHyphens ? 12 : 14, variant = o.removeHyphens ? 16 : 19;
    if (u[v] != versionDigit) std::abort();
    if (std::string_view("89abAB").find(u[variant]) == std::string_view::npos) std::abort();
    if (o.version == uu::Version::V7 && !(data[1] & 1) && !last.empty() && u <= last) std::abort();
    last = u;
  }
  (void)uu::batchText(batch.uuids);
  return 0;
}
