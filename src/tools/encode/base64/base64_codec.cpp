// Base64 codec and UTF-8 check; see base64_codec.h. The tables are built at compile time.
#include "tools/encode/base64/base64_codec.h"
#include "common/text/big_string.h"
#include "tools/encode/base64/parallel.h"

#include <array>
#include <bit>
#include <atomic>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <simdjson.h>

namespace qb::base64 {

namespace {

// The tables and word stores below are laid out for a little-endian machine.
static_assert(std::endian::native == std::endian::little);

constexpr char kStd[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Two output characters for every 12-bit value, stored in memory order.
using PairTable = std::array<std::uint16_t, 4096>;
constexpr PairTable makePairs(const char* alphabet) {
  PairTable t{};
  for (unsigned v = 0; v < 4096; ++v) {
    const auto first = static_cast<unsigned char>(alphabet[v >> 6]);
    const auto second = static_cast<unsigned char>(alphabet[v & 63]);
    t[v] = static_cast<std::uint16_t>(first | (second << 8));  // little-endian: first char first
  }
  return t;
}
constexpr PairTable kStdPairs = makePairs(kStd);
constexpr PairTable kUrlPairs = makePairs(kUrl);

constexpr std::uint32_t kBad = 0x01000000;

// Value 0-63 of a character in either alphabet, or 255.
constexpr std::array<unsigned char, 256> makeValues() {
  std::array<unsigned char, 256> t{};
  for (auto& v : t) v = 255;
  for (unsigned i = 0; i < 64; ++i) {
    t[static_cast<unsigned char>(kStd[i])] = static_cast<unsigned char>(i);
    t[static_cast<unsigned char>(kUrl[i])] = static_cast<unsigned char>(i);
  }
  return t;
}
constexpr std::array<unsigned char, 256> kValue = makeValues();

// The contribution of a character at position 0-3 of a group to the three bytes, little-endian.
constexpr std::array<std::uint32_t, 256> makeDecode(int position) {
  std::array<std::uint32_t, 256> t{};
  for (unsigned c = 0; c < 256; ++c) {
    const std::uint32_t v = kValue[c];
    if (v == 255) {
      t[c] = kBad;
      continue;
    }
    switch (position) {
      case 0: t[c] = v << 2; break;
      case 1: t[c] = (v >> 4) | ((v & 15) << 12); break;
      case 2: t[c] = ((v >> 2) << 8) | ((v & 3) << 22); break;
      default: t[c] = v << 16; break;
    }
  }
  return t;
}
constexpr std::array<std::uint32_t, 256> kD0 = makeDecode(0), kD1 = makeDecode(1), kD2 = makeDecode(2),
                                         kD3 = makeDecode(3);

#if defined(__x86_64__)
// AVX2: 24 input bytes to 32 characters per step. Each 32-bit lane gathers the three bytes of a group
// as [b1 b0 b2 b1]; one multiply-high and one multiply-low move the four 6-bit fields into the four
// bytes; a 16-entry offset table (chosen by a saturating subtract and one compare) turns each field
// into its character. Reads 28 bytes from `in` (two 16-byte loads at 0 and 12).
__attribute__((target("avx2"))) void encode24Avx2(const unsigned char* in, char* out, bool urlSafe) {
  const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12));
  __m256i v = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
  const __m256i gather = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,  //
                                          1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
  v = _mm256_shuffle_epi8(v, gather);
  const __m256i t0 = _mm256_and_si256(v, _mm256_set1_epi32(0x0fc0fc00));
  const __m256i t1 = _mm256_mulhi_epu16(t0, _mm256_set1_epi32(0x04000040));
  const __m256i t2 = _mm256_and_si256(v, _mm256_set1_epi32(0x003f03f0));
  const __m256i t3 = _mm256_mullo_epi16(t2, _mm256_set1_epi32(0x01000010));
  const __m256i fields = _mm256_or_si256(t1, t3);
  // Table index: 0 for 26-51, 1-10 for 52-61, 11 for 62, 12 for 63, 13 for 0-25.
  __m256i idx = _mm256_subs_epu8(fields, _mm256_set1_epi8(51));
  const __m256i below26 = _mm256_cmpgt_epi8(_mm256_set1_epi8(26), fields);
  idx = _mm256_or_si256(idx, _mm256_and_si256(below26, _mm256_set1_epi8(13)));
  const char c62 = urlSafe ? '-' : '+', c63 = urlSafe ? '_' : '/';
  const auto o62 = static_cast<char>(c62 - 62), o63 = static_cast<char>(c63 - 63);
  const __m256i offsets = _mm256_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                           '0' - 52, '0' - 52, '0' - 52, '0' - 52, o62, o63, 'A', 0, 0,  //
                                           'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                           '0' - 52, '0' - 52, '0' - 52, '0' - 52, o62, o63, 'A', 0, 0);
  const __m256i chars = _mm256_add_epi8(fields, _mm256_shuffle_epi8(offsets, idx));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), chars);
}

bool haveAvx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
#endif

inline unsigned byteAt(const unsigned char* p, std::size_t i) { return p[i]; }

}  // namespace

std::string encodeBytes(std::string_view bytes, bool urlSafe) {
  const PairTable& pairs = urlSafe ? kUrlPairs : kStdPairs;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size(), groups = n / 3;
  return qb::text::makeString((n + 2) / 3 * 4, [&](char* const base) -> std::size_t {
  parallel::run(groups, 3, [&](std::size_t first, std::size_t last) {
    char* w = base + first * 4;
    std::size_t g = first;
#if defined(__x86_64__)
    if (haveAvx2()) {
      for (; g + 8 <= last && g * 3 + 28 <= n; g += 8) {
        encode24Avx2(in + g * 3, w, urlSafe);
        w += 32;
      }
    }
#endif
    // Two groups per step from one 8-byte load (the last two bytes unused), while 8 bytes remain.
    for (; g + 2 < last || (g + 2 == last && g * 3 + 8 <= n); g += 2) {
      std::uint64_t word;
      std::memcpy(&word, in + g * 3, 8);
      word = __builtin_bswap64(word);  // the six bytes in big-endian order at the top
      const auto a = static_cast<std::uint32_t>(word >> 40), b = static_cast<std::uint32_t>(word >> 16) & 0xFFFFFF;
      const std::uint64_t out = std::uint64_t{pairs[a >> 12]} | (std::uint64_t{pairs[a & 0xFFF]} << 16) |
                                (std::uint64_t{pairs[b >> 12]} << 32) | (std::uint64_t{pairs[b & 0xFFF]} << 48);
      std::memcpy(w, &out, 8);
      w += 8;
    }
    for (; g < last; ++g) {
      const std::size_t i = g * 3;
      const std::uint32_t v = (byteAt(in, i) << 16) | (byteAt(in, i + 1) << 8) | byteAt(in, i + 2);
      const std::uint16_t hi = pairs[v >> 12], lo = pairs[v & 0xFFF];
      std::memcpy(w, &hi, 2);
      std::memcpy(w + 2, &lo, 2);
      w += 4;
    }
  });
  char* w = base + groups * 4;
  const std::size_t i = groups * 3;
  const char* alphabet = urlSafe ? kUrl : kStd;
  const std::size_t rest = n - i;
  if (rest == 1) {
    const unsigned v = byteAt(in, i);
    *w++ = alphabet[v >> 2];
    *w++ = alphabet[(v & 3) << 4];
    if (!urlSafe) {
      *w++ = '=';
      *w++ = '=';
    }
  } else if (rest == 2) {
    const unsigned v = (byteAt(in, i) << 8) | byteAt(in, i + 1);
    *w++ = alphabet[v >> 10];
    *w++ = alphabet[(v >> 4) & 63];
    *w++ = alphabet[(v & 15) << 2];
    if (!urlSafe) *w++ = '=';
  }
  return static_cast<std::size_t>(w - base);
  });
}

std::optional<std::string> decodeUnpadded(std::string_view text) {
  const std::size_t n = text.size();
  if (n % 4 == 1) return std::nullopt;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t groups = n / 4;
  std::atomic<bool> bad{false};
  // One spare byte: a full group is stored as a 4-byte word of which 3 count.
  std::string out = qb::text::makeString(groups * 3 + 3, [&](char* const base) -> std::size_t {
  parallel::run(groups, 4, [&](std::size_t first, std::size_t last) {
    char* w = base + first * 3;
    std::uint32_t flags = 0;
    for (std::size_t g = first; g < last; ++g) {
      const std::size_t i = g * 4;
      const std::uint32_t x = kD0[in[i]] | kD1[in[i + 1]] | kD2[in[i + 2]] | kD3[in[i + 3]];
      flags |= x;
      // The word's fourth byte lands on the next group's first, which that group then overwrites;
      // the last group of a slice stores only its three bytes, so slices never touch each other.
      if (g + 1 < last)
        std::memcpy(w, &x, 4);
      else
        std::memcpy(w, &x, 3);
      w += 3;
    }
    if (flags & kBad) bad.store(true, std::memory_order_relaxed);
  });
  if (bad.load()) return 0;
  char* w = base + groups * 3;
  const std::size_t i = groups * 4;
  const std::size_t rest = n - i;
  if (rest >= 2) {
    const unsigned a = kValue[in[i]], b = kValue[in[i + 1]];
    const unsigned c = rest == 3 ? kValue[in[i + 2]] : 0;
    if (a > 63 || b > 63 || c > 63) {
      bad.store(true);
      return 0;
    }
    *w++ = static_cast<char>((a << 2) | (b >> 4));
    if (rest == 3) *w++ = static_cast<char>(((b & 15) << 4) | (c >> 2));
  }
  return static_cast<std::size_t>(w - base);
  });
  if (bad.load()) return std::nullopt;
  return out;
}

bool isStrictUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::atomic<bool> bad{false};
  parallel::run(n, 1, [&](std::size_t first, std::size_t last) {
    // A slice starts at the first byte that is not a continuation byte (at most three steps on:
    // a fourth continuation byte in a row is ill-formed anyway, and the slice then fails on it) and
    // ends where the next slice starts, so every sequence is checked whole by exactly one slice.
    auto start = [&](std::size_t at) {
      for (int k = 0; k < 3 && at < n && at > 0 && (p[at] & 0xC0) == 0x80; ++k) ++at;
      return at;
    };
    const std::size_t b = start(first), e = last == n ? n : start(last);
    if (b < e && !simdjson::validate_utf8(reinterpret_cast<const char*>(p + b), e - b))
      bad.store(true, std::memory_order_relaxed);
  });
  return !bad.load();
}

}  // namespace qb::base64
