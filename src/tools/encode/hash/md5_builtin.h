#pragma once
// A streaming MD5 (RFC 1321), used only when libcrypto offers no MD5 (a FIPS-only configuration), so
// that the MD5 rows never go missing.

#include <array>
#include <cstdint>
#include <string_view>

namespace qb::digest {

class Md5Builtin {
 public:
  void update(std::string_view data);
  std::array<unsigned char, 16> finish();

 private:
  void block(const unsigned char* p);
  std::uint32_t state_[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
  std::uint64_t length_ = 0;  // bytes seen
  unsigned char buffer_[64] = {};
  std::size_t used_ = 0;
};

}  // namespace qb::digest
