#pragma once
// The HTML layout's token stream: tag starts (`<name`, `</name`, `{{#name` …), tag ends (`>`, `/>`,
// `}}`), attribute names, `=`, attribute values, comments (also CDATA, conditional comments and
// processing instructions), text words, the raw content of script, style, pre and textarea, and
// unknown characters. Template pieces ({{…}}, {%…%}, {#…#}, <%…%>, <?php…?>) inside a word, name or
// value belong to it. Each token remembers the line breaks and white space before it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qb::beautify::html {

enum class Tok : std::uint8_t { TagOpen, TagClose, Attribute, Equals, Value, Comment, Text, Unknown, Eof };

struct Token {
  std::string_view text;
  std::string_view spaceBefore;  // white space after the last line break before the token
  std::uint32_t newlines = 0;
  Tok kind = Tok::Unknown;
  bool spaced = false;           // any white space before it
  std::int32_t partner = -1;     // a tag start: its tag end; a tag end: its tag start
};

std::vector<Token> tokenize(std::string_view text);

}  // namespace qb::beautify::html
