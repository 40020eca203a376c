#pragma once
// URL encoder and decoder engine. Encoding walks the text by code point and writes every character
// outside the mode's safe set as "%XX" escapes of its UTF-8 bytes (upper-case hex); a lone surrogate
// (possible in text from the interface, which arrives as WTF-8) is a failure. Decoding is strict
// UTF-8: every escape must have two hex digits, and escaped bytes at or above 0x80 must form one
// well-formed UTF-8 sequence, each byte its own escape. In mode `uri` an escape of a reserved
// delimiter is kept exactly as typed.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/choice.h"

namespace qb::urlcodec {

enum class Direction { Encode, Decode };
enum class Mode { Component, Uri };

inline constexpr qb::Choice<Direction> kDirections[] = {
    {Direction::Encode, "encode", "tools.url-codec.encode", {}},
    {Direction::Decode, "decode", "tools.url-codec.decode", {}},
};
inline constexpr qb::Choice<Mode> kModes[] = {
    {Mode::Component, "component", "tools.url-codec.component", {}},
    {Mode::Uri, "uri", "tools.url-codec.uri", {}},
};

// Each returns nothing on failure.
std::optional<std::string> encode(std::string_view text, Mode mode);
std::optional<std::string> decode(std::string_view text, Mode mode);

// What the view shows: output and error, both empty for the empty input, else exactly one set.
struct Outcome {
  std::string output;
  bool failed = false;
};
Outcome convert(std::string_view text, Direction direction, Mode mode);

inline constexpr const char* kMalformedKey = "tools.url-codec.malformed";

// The input the view starts with: a search on a reserved example domain with a Chinese query.
inline constexpr std::string_view kSample = "https://example.com/search?q=\xE5\xBC\x80\xE5\x8F\x91\xE8\x80\x85 "
                                            "\xE5\xB7\xA5\xE5\x85\xB7&page=1";

}  // namespace qb::urlcodec
