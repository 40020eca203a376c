#pragma once
// The JavaScript formatter's Format operation: the JavaScript layout of the code beautifier with
// indent size 2 or 4. (Minify is the minifier's engine, tools/format/js/minify/.)

#include <string>
#include <string_view>

#include "common/choice.h"
#include "tools/format/beautifier/format_or_minify.h"

namespace qb::jsformat {

enum class Indent { Two, Four };

inline constexpr qb::Choice<Indent> kIndents[] = {
    {Indent::Two, "2", {}, "2"},
    {Indent::Four, "4", {}, "4"},
};

enum class Mode { Format, Minify };

inline constexpr qb::Choice<Mode> kModes[] = {
    {Mode::Format, "format", "tools.js-format.format", {}},
    {Mode::Minify, "minify", "tools.js-format.minify", {}},
};

using Result = qb::beautify::Formatted;  // the failure's message alone in `error`; empty on success

inline int indentSize(Indent i) { return i == Indent::Four ? 4 : 2; }

// The whole input, untrimmed; an empty input gives an empty output.
Result formatJs(std::string_view text, Indent indent);

}  // namespace qb::jsformat
