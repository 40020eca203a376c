// MD5 as RFC 1321 describes it: 64-byte blocks, four rounds of sixteen steps each, little-endian words.
#include "tools/encode/hash/md5_builtin.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace qb::digest {

namespace {

// K[i] = floor(|sin(i + 1)| * 2^32); a double computes all 64 exactly.
const std::array<std::uint32_t, 64>& sineTable() {
  // Built on the first call. The language runs this initialiser once even when several threads
  // arrive together, and later calls only read the table.
  static const std::array<std::uint32_t, 64> table = [] {
    std::array<std::uint32_t, 64> t{};
    for (std::size_t i = 0; i < 64; ++i)
      t[i] = static_cast<std::uint32_t>(std::floor(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0));
    return t;
  }();
  return table;
}

// One row per round, indexed by the step number; each round repeats its four rotations four times.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

}  // namespace

// Folds exactly 64 bytes at p into state_. It leaves length_, buffer_ and used_ alone; those
// belong to update().
void Md5Builtin::block(const unsigned char* p) {
  std::uint32_t m[16];
  // Joining the words byte by byte gives the same result on any host byte order and needs no
  // alignment of p.
  for (int i = 0; i < 16; ++i)
    m[i] = std::uint32_t{p[4 * i]} | (std::uint32_t{p[4 * i + 1]} << 8) | (std::uint32_t{p[4 * i + 2]} << 16) |
           (std::uint32_t{p[4 * i + 3]} << 24);
  const auto& k = sineTable();
  std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    std::uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      // The odd multipliers 5, 3 and 7 make each round read all sixteen words once, in a different
      // order: step 16 reads word 81 % 16 = 1, step 17 word 6.
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    // Must come before the shuffle below, which overwrites a. The unsigned sums wrap modulo 2^32,
    // as MD5 requires.
    f = f + a + k[static_cast<std::size_t>(i)] + m[g];
    a = d;
    d = c;
    c = b;
    b = b + std::rotl(f, kShift[i]);
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

// Accepts pieces of any size. Between calls buffer_ holds the used_ bytes, fewer than 64, that do
// not yet fill a block.
void Md5Builtin::update(std::string_view data) {
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t n = data.size();
  length_ += n;
  if (used_) {
    const std::size_t take = std::min(n, sizeof buffer_ - used_);
    std::memcpy(buffer_ + used_, p, take);
    used_ += take;
    p += take;
    n -= take;
    if (used_ < sizeof buffer_) return;
    block(buffer_);
    used_ = 0;
  }
  // Whole blocks are hashed straight from the caller's memory; only the remainder is copied.
  for (; n >= 64; p += 64, n -= 64) block(p);
  if (n) {
    std::memcpy(buffer_, p, n);
    used_ = n;
  }
}

// Pads through update() and does not reset state_, so an object yields one digest and takes no
// more data afterwards.
std::array<unsigned char, 16> Md5Builtin::finish() {
  // Taken before the padding goes through update(), which would count it in length_.
  const std::uint64_t bits = length_ * 8;
  unsigned char pad[72] = {0x80};
  // Pads to 56 bytes modulo 64, leaving room for the 8-byte length. With used_ 55 that is 1 byte;
  // with 56 it is 64, the longest case, which with the length fills all 72 bytes of pad.
  const std::size_t padLen = (used_ < 56 ? 56 - used_ : 120 - used_);
  for (int i = 0; i < 8; ++i) pad[padLen + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
  update(std::string_view(reinterpret_cast<const char*>(pad), padLen + 8));
  std::array<unsigned char, 16> out{};
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j) out[4 * i + j] = static_cast<unsigned char>(state_[i] >> (8 * j));
  return out;
}

}  // namespace qb::digest
