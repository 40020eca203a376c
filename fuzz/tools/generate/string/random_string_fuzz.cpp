// libFuzzer target: the random string engine with options and extra characters taken from the input
// and a random source that replays the input's bytes. Checks: the pool has no repeats and no
// ambiguous character when those are excluded; every string has the asked length in pool characters
// and is valid UTF-8; an empty pool is reported, never drawn from.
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

#include "common/text/text.h"
#include "tools/generate/string/random_string.h"

namespace rs = qb::random_string;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 10) return 0;
  rs::Options o;
  // Mostly small lengths; a few tags give the values a number field cannot hold.
  double length = double(std::int16_t(data[0] | data[1] << 8) % 300);
  if (data[0] == 0xFF) length = std::nan("");
  if (data[0] == 0xFE) length = 1e300;
  double count = 0;
  count = double(std::int8_t(data[2]) % 110);
  o.length = data[3] & 0x80 ? std::optional<double>{} : std::optional<double>{length};
  o.count = data[3] & 0x40 ? std::optional<double>{} : std::optional<double>{count};
  o.lowercase = data[4] & 1;
  o.uppercase = data[4] & 2;
  o.digits = data[4] & 4;
  o.symbols = data[4] & 8;
  o.excludeAmbiguous = data[4] & 16;
  const std::size_t extraSize = std::min<std::size_t>(data[5], size - 6);
  o.extra.assign(reinterpret_cast<const char*>(data + 6), extraSize);
  const std::string_view tape(reinterpret_cast<const char*>(data + 6 + extraSize), size - 6 - extraSize);

  const std::vector<char32_t> pool = rs::buildPool(o);
  if (std::set<char32_t>(pool.begin(), pool.end()).size() != pool.size()) std::abort();
  if (o.excludeAmbiguous) {
    for (char32_t c : pool) {
      if (c < 0x80 && rs::kAmbiguous.find(char(c)) != std::string_view::npos) std::abort();
    }
  }

  std::size_t at = 0;
  const qb::random::RandomSource source = [&](std::span<std::uint8_t> out) {
    if (tape.empty()) return (data[4] & 32) == 0;
    for (auto& b : out) b = std::uint8_t(tape[at++ % tape.size()]);
    return true;
  };
  const rs::Batch batch = rs::generate(o, source);
  const int wantLength = rs::clampedSize(o.length, rs::kMaxLength);
  const int wantCount = rs::clampedSize(o.count, rs::kMaxCount);
  if (pool.empty() && !batch.strings.empty()) std::abort();
  if (!batch.randomFailed && !batch.emptyPool && int(batch.strings.size()) != wantCount && wantLength > 0) std::abort();
  for (const std::string& s : batch.strings) {
    if (!qb::text::isUtf8(s)) std::abort();
    std::size_t chars = 0;
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    if (int(chars) != wantLength) std::abort();
  }
  (void)rs::batchText(batch.strings);
  return 0;
}
