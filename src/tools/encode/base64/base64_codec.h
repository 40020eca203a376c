#pragma once
// Our own Base64 codec (RFC 4648), table-driven and branch-light: encoding maps 12 bits to two
// characters at a time; decoding ORs four per-position tables into the three output bytes with one
// flag bit for any character outside the alphabet, so the alphabet check costs one compare per four
// characters. Decoding takes the standard and the URL-safe alphabet alike. Also a strict UTF-8
// check (simdjson's SIMD validator), since decoded text must be checked at the same speed. Large
// inputs are split over a few threads (parallel.h); the result does not depend on the split.

#include <optional>
#include <string>
#include <string_view>

namespace qb::base64 {

// Bytes to Base64: the standard alphabet with "=" padding, or the URL-safe one without padding.
std::string encodeBytes(std::string_view bytes, bool urlSafe);

// Base64 without padding or white space (length not 1 modulo 4) to bytes; nothing when a character
// is outside both alphabets. Bits left over in the last group are dropped.
std::optional<std::string> decodeUnpadded(std::string_view text);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isStrictUtf8(std::string_view bytes);

}  // namespace qb::base64
