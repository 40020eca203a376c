#pragma once
// The CSS formatter's engine: the CSS layout of the code beautifier with indent size 2, or a minify
// made of five plain-text replacements (no CSS parsing: they apply inside strings and url() alike).

#include <span>
#include <string>
#include <string_view>

#include "common/choice.h"
#include "tools/format/beautifier/format_or_minify.h"

namespace qb::css {

using Mode = qb::beautify::Mode;

inline constexpr qb::Choice<Mode> kModes[] = {
    {Mode::Format, "format", "tools.css-format.format", {}},
    {Mode::Minify, "minify", "tools.css-format.minify", {}},
};

using Result = qb::beautify::Formatted;  // the failure's message alone in `error`; empty on success

// Blank input (wide white space only) gives an empty output and no error.
Result formatCss(std::string_view text, Mode mode);

// The five minify steps: block comments out, white-space runs to one space, no space around
// { } : ; , > ~ +, `;}` to `}`, trimmed.
std::string minifyCss(std::string_view text);

}  // namespace qb::css
