#pragma once
// The Markdown and HTML converter's two engines, pure functions of their input text (UTF-8).
//
//   Markdown -> HTML (markdown_to_html.cpp)  md4c parses GitHub Flavored Markdown (tables, task
//       lists, strikethrough, extended autolinks; raw HTML passes through); our renderer writes the
//       HTML forms the tool shows: `<hr>` and `<br>` without a slash, task boxes, `language-X`
//       classes, table sections, and text escaped with character references kept as written.
//   HTML -> Markdown (html_to_markdown*.cpp)  gumbo parses the input by the WHATWG algorithm as the
//       content of a body; our converter collapses white space, turns each node into Markdown by its
//       element and joins the pieces so that blocks are one blank line apart.
//
// Both are linear in their input and recurse nowhere: nesting is walked with explicit stacks.

#include <string>
#include <string_view>

#include "common/choice.h"
#include "common/failure.h"

namespace qb::markdown {

enum class Direction { ToHtml, ToMarkdown };

inline constexpr qb::Choice<Direction> kDirections[] = {
    {Direction::ToHtml, "toHtml", "tools.markdown-html.toHtml", {}},
    {Direction::ToMarkdown, "toMd", "tools.markdown-html.toMd", {}},
};

// Blank input (wide white space only) gives an empty text.
qb::Result<std::string> convert(std::string_view text, Direction direction);

qb::Result<std::string> markdownToHtml(std::string_view markdown);
qb::Result<std::string> htmlToMarkdown(std::string_view html);

// Text escaping of the HTML output: <, >, " and ' always; & unless it starts a character reference
// (a name, or a decimal number of up to 7 digits, or a hexadecimal one of up to 6, then ";").
void appendEscapedHtml(std::string& out, std::string_view text);
// Everything, & included (code and autolink text).
void appendEscapedHtmlFully(std::string& out, std::string_view text);
// A link address as a whole-URI percent-encoding that leaves "%" as it is.
void appendUriEncoded(std::string& out, std::string_view address);

}  // namespace qb::markdown
