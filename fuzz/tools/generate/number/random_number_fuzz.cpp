// libFuzzer target: the random number engine with any bounds (NaN, infinities, huge and tiny values
// included), count, places and uniqueness, and a random source seeded by the input's bytes.
// Checks: a problem means no numbers; otherwise the batch has the asked count, every number reads
// back inside the range, unique whole numbers are distinct; shortestText reads back exactly.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "tools/generate/number/random_number.h"

namespace rn = qb::random_number;

namespace {
double readDouble(const std::uint8_t* p) {
  // A small whole number most of the time (tag bit clear), any bit pattern otherwise.
  if ((p[0] & 1) == 0) return double(std::int32_t(p[1] | p[2] << 8 | p[3] << 16 | (p[4] & 0x7F) << 24) - (1 << 30)) / ((p[0] & 2) ? 1 : 1000);
  double d;
  std::memcpy(&d, p + 1, 8);
  return d;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 21) return 0;
  rn::Options o;
  const std::uint8_t flags = data[0];
  o.min = flags & 1 ? std::optional<double>{} : std::optional<double>{readDouble(data + 1)};
  o.max = flags & 2 ? std::optional<double>{} : std::optional<double>{readDouble(data + 10)};
  o.count = flags & 4 ? std::optional<double>{} : std::optional<double>{double(data[19] % 40)};
  o.decimals = flags & 8 ? std::optional<double>{} : std::optional<double>{double(data[20] % 13)};
  o.unique = flags & 16;
  const std::string_view tape(reinterpret_cast<const char*>(data + 21), size - 21);
  // A generator seeded by the rest of the input: whole-number draws reject the top remainder and
  // draw again, so a source that repeats one rejected value forever would never end (a real
  // generator does not).
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  for (char c : tape) seed = (seed ^ std::uint8_t(c)) * 0x100000001B3ull;
  const qb::random::RandomSource source = [&](std::span<std::uint8_t> out) {
    if (tape.empty()) return (flags & 32) == 0;
    for (auto& b : out) {
      seed += 0x9E3779B97F4A7C15ull;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      b = std::uint8_t(z ^ (z >> 31));
    }
    return true;
  };

  const rn::Problem problem = rn::check(o);
  const rn::Batch batch = rn::generate(o, source);
  if (batch.problem != problem) std::abort();
  if (problem != rn::Problem::None && !batch.numbers.empty()) std::abort();
  const double lo = o.min.value_or(0), hi = o.max.value_or(0);
  std::set<std::string> seen;
  for (const std::string& n : batch.numbers) {
    const double v = std::strtod(n.c_str(), nullptr);
    if (!std::isfinite(v)) std::abort();
    // Rounding to places may step just past a bound that is not itself on the grid.
    const double slack = std::max(std::abs(lo), std::abs(hi)) * 1e-9 + 1.0;
    if (v < lo - slack || v > hi + slack) std::abort();
    if (o.unique && o.decimals == 0.0 && !seen.insert(n).second) std::abort();
  }
  (void)rn::batchText(batch.numbers);

  double any;
  std::memcpy(&any, data + 1, 8);
  if (std::isfinite(any)) {
    const std::string s = rn::shortestText(any);
    if (std::strtod(s.c_str(), nullptr) != any && !(any == 0 && s == "0")) std::abort();
    (void)rn::roundToPlaces(any, data[20] % 13);
  }
  return 0;
}
