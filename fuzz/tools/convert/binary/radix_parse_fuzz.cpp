// libFuzzer target: any text through the radix reader in each source base. Checks: a value's four
// outputs read back (each in its own base) as the same decimal value, carry no leading zeros, and
// GMP's own reader gives the same number for each of them (the power-of-two outputs are written
// from the limbs by our code).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <gmp.h>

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
    mpz_t dec, other;
    mpz_init_set_str(dec, c.digits[2].c_str(), 10);
    for (std::size_t i = 0; i < 4; ++i) {
      mpz_init_set_str(other, c.digits[i].c_str(), static_cast<int>(bases[i]));
      const bool same = mpz_cmp(dec, other) == 0;
      mpz_clear(other);
      if (!same) std::abort();
    }
    mpz_clear(dec);
  }
  return 0;
}
