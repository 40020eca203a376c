#pragma once
// The generators' one random source: the operating system's cryptographic generator, getrandom(2),
// with libcrypto's RAND_bytes as the fallback. Engines take a RandomSource so that tests can script
// the draws; the product always passes systemRandom(). There is no seed anywhere.

#include <cstdint>
#include <functional>
#include <span>

namespace qb::random {

// Fills the span with random bytes; false when the generator failed (the span is then undefined).
using RandomSource = std::function<bool(std::span<std::uint8_t>)>;

// The kernel's generator, then RAND_bytes when getrandom(2) is missing or refused.
bool systemFill(std::span<std::uint8_t> out);
RandomSource systemRandom();

// Fills 32-bit words from the source in one request (native byte order; every bit is random).
bool fillWords(const RandomSource& source, std::span<std::uint32_t> out);

}  // namespace qb::random
