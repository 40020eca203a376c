// libFuzzer target: any text through the radix reader in each source base. Checks: a value's four
// outputs read back (each in its own base) as the same decimal value, and carry no leading zeros.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/convert/binary/radix_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using qb::radix::Base;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const Base bases[] = {Base::Bin, Base::Oct, Base::Dec, Base::Hex};
  for (const Base b : bases) {
    const qb::radix::Conversion c = qb::radix::convert(in, b);
    if (c.invalid && !c.empty()) std::abort();
    if (c.empty()) continue;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string& d = c.digits[i];
      if (d.empty() || (d.size() > 1 && d[0] == '0')) std::abort();
      if (qb::radix::convert(d, bases[i]).digits[2] != c.digits[2]) std::abort();
    }
  }
  return 0;
}
