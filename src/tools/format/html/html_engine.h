#pragma once
// The HTML formatter's engine: the HTML layout of the code beautifier with indent size 2, or a minify
// of six plain-text steps that leave pre, textarea, script and style elements untouched.

#include <string>
#include <string_view>

#include "common/choice.h"
#include "tools/format/beautifier/format_or_minify.h"

namespace qb::htmlformat {

using Mode = qb::beautify::Mode;

inline constexpr qb::Choice<Mode> kModes[] = {
    {Mode::Format, "format", "tools.html-format.format", {}},
    {Mode::Minify, "minify", "tools.html-format.minify", {}},
};

using Result = qb::beautify::Formatted;  // the failure's message alone in `error`; empty on success

// Blank input (wide white space only) gives an empty output and no error.
Result formatHtml(std::string_view text, Mode mode);

// The minify steps: protected blocks out (markers U+0000 n U+0000), comments out (conditional
// comments stay), white space between `>` and `<` out, runs of two or more white-space characters to
// one space, trim, protected blocks back.
std::string minifyHtml(std::string_view text);

}  // namespace qb::htmlformat
