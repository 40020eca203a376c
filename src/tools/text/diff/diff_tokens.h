#pragma once
// The two ways the diff tool cuts a text into tokens. Tokens are views into the text, in order and
// without gaps, so a run of consecutive tokens is itself a piece of the text.
//
//   Line   each line with its line break ("\n"; "\r\n" ends in one); the last line has none when the
//          text does not end in a line break, and no empty token follows a final one.
//   Word   at each position the first that matches: a line break ("\n" or "\r\n"); a run of word
//          characters (A-Z a-z 0-9 _ U+00AD U+00C0-U+00D6 U+00D8-U+00F6 U+00F8-U+02C6 U+02C8-U+02D7
//          U+02DE-U+02FF U+1E00-U+1EFF); a run of white space other than "\n" and "\r"; any other
//          single character (a lone "\r", each CJK character, each punctuation mark).

#include <string_view>
#include <vector>

#include "common/choice.h"

namespace qb::diff {

enum class Mode { Line, Word };
inline constexpr qb::Choice<Mode> kModes[] = {
    {Mode::Line, "line", "tools.text-diff.lineMode", {}},
    {Mode::Word, "word", "tools.text-diff.wordMode", {}},
};

std::vector<std::string_view> tokenize(std::string_view text, Mode mode);

}  // namespace qb::diff
