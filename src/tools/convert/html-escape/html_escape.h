#pragma once
// HTML escaper engine. Escape replaces the five special characters (& first, so the ampersands of the
// replacements are not escaped again) and changes nothing else. Unescape parses the text as a whole
// HTML document with an HTML5 parser (gumbo) and returns the text content of the root element: every
// text node in document order, script and style content as raw text, comments dropped, and the
// content of <template> elements left out as the DOM leaves it out. Neither direction can fail.

#include <span>
#include <string>
#include <string_view>

#include "common/choice.h"

namespace qb::htmlescape {

enum class Direction { Escape, Unescape };

inline constexpr qb::Choice<Direction> kDirections[] = {
    {Direction::Escape, "escape", "tools.html-escape.escape", {}},
    {Direction::Unescape, "unescape", "tools.html-escape.unescape", {}},
};

std::string escape(std::string_view text);
std::string unescape(std::string_view text);
std::string convert(std::string_view text, Direction direction);

// The input the view starts with.
inline constexpr std::string_view kSample = R"(<a href="/index.html" title="Home">Home &amp; About</a>)";

}  // namespace qb::htmlescape
