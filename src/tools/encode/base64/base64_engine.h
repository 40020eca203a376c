#pragma once
// Base64 tool engine: text (UTF-8) to Base64 and back. Decoding trims the wide white-space set,
// removes inner ASCII white space, restores the padding from the length, then decodes forgivingly
// (one or two "=" only at the very end, leftover bits dropped) and requires strict UTF-8; a leading
// byte-order mark is dropped from the decoded text. All failures are one failure.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/choice.h"

namespace qb::base64 {

enum class Direction { Encode, Decode };

inline constexpr qb::Choice<Direction> kDirections[] = {
    {Direction::Encode, "encode", "tools.base64.encode", {}},
    {Direction::Decode, "decode", "tools.base64.decode", {}},
};

// Encodes the text's UTF-8 bytes. A lone surrogate (text from the interface arrives as WTF-8) is
// encoded as U+FFFD, as a text encoder does.
std::string encodeText(std::string_view text, bool urlSafe);

// Decodes to text, or nothing on any failure.
std::optional<std::string> decodeText(std::string_view text);

struct Outcome {
  std::string output;
  bool failed = false;
};
Outcome convert(std::string_view text, Direction direction, bool urlSafe);

inline constexpr const char* kInvalidKey = "tools.base64.invalidBase64";

// The input the view starts with.
inline constexpr std::string_view kSample = "\xE4\xBD\xA0\xE5\xA5\xBD,Quillbench!";

}  // namespace qb::base64
