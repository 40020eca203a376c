#pragma once
// The JavaScript layout's token stream. The tokenizer knows where a regular expression may stand
// (from the token before it and, for `)`, the word before the matching `(`), reads a template literal
// with all its `${…}` parts as one token (an explicit stack, no recursion), and marks reserved words
// (a word after a dot stays a word; `in` and `of` after a word or string are operators).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qb::beautify::js {

enum class Tok : std::uint8_t {
  Word, Reserved, String, Regex, LineComment, BlockComment, Operator, Equals, Comma, Semicolon, Dot,
  StartExpr, EndExpr, StartBlock, EndBlock, Unknown, Eof
};

struct Token {
  std::string_view text;
  std::string_view spaceBefore;  // white space between the last line break (or token) and this one
  std::uint32_t newlines = 0;    // line breaks before the token
  Tok kind = Tok::Unknown;
  bool isComment() const { return kind == Tok::LineComment || kind == Tok::BlockComment; }
};

// Cuts normalised text (line breaks as line feeds) into tokens; always ends with one Eof token.
std::vector<Token> tokenize(std::string_view text);

}  // namespace qb::beautify::js
