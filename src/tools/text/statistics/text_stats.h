#pragma once
// The nine counts of the text statistics tool, taken in one linear pass over the text's bytes.
//
// The input is UTF-8, or WTF-8 from the interface (a lone UTF-16 surrogate kept as its own
// three-byte code point, which then counts as one character of three bytes, as U+FFFD would).
// ASCII goes through a 256-entry class table; other code points are decoded and classed by value.
// Every count is kept as a small running state, so each character is looked at exactly once:
//   characters           code points
//   chars (no spaces)    code points outside the wide white-space set
//   CJK characters       code points in U+3400-U+4DBF, U+4E00-U+9FFF, U+F900-U+FAFF (all in the
//                        BMP, so this is also the UTF-16 code-unit rule)
//   words                CJK characters, plus maximal runs of A-Z a-z 0-9 ' U+2019 -
//   lines                pieces split at CR LF, CR or LF (0 for the empty text)
//   non-empty lines      pieces of that split holding something besides white space
//   paragraphs           non-blank pieces between white-space runs that hold two or more LFs
//   sentences            non-blank pieces between runs of "。" ! ? .
//   UTF-8 bytes          the encoded length; a byte that starts no valid sequence counts as U+FFFD

#include <cstdint>
#include <string_view>

namespace qb::textstats {

struct Counts {
  std::uint64_t characters = 0;
  std::uint64_t charactersNoSpaces = 0;
  std::uint64_t words = 0;
  std::uint64_t cjkChars = 0;
  std::uint64_t sentences = 0;
  std::uint64_t paragraphs = 0;
  std::uint64_t lines = 0;
  std::uint64_t nonEmptyLines = 0;
  std::uint64_t bytes = 0;
  bool operator==(const Counts&) const = default;
};

Counts count(std::string_view text);

// The nine counts in display order, with the catalogue key of each label (under tools.text-stats).
struct Item {
  const char* key;
  std::uint64_t Counts::*value;
};
inline constexpr Item kItems[] = {
    {"characters", &Counts::characters}, {"charactersNoSpaces", &Counts::charactersNoSpaces},
    {"words", &Counts::words},           {"cjkChars", &Counts::cjkChars},
    {"sentences", &Counts::sentences},   {"paragraphs", &Counts::paragraphs},
    {"lines", &Counts::lines},           {"nonEmptyLines", &Counts::nonEmptyLines},
    {"bytes", &Counts::bytes},
};

}  // namespace qb::textstats
