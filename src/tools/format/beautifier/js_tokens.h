#pragma once
// The JavaScript layout's token stream. The tokenizer knows where a regular expression may stand
// (from the token before it and, for `)`, the word before the matching `(`), reads a template literal
// with all its `${…}` parts as one token (an explicit stack, no recursion), and marks reserved words
// (a word after a dot stays a word; `in` and `of` after a word or string are operators).
//
// Tokens are pulled one at a time (the layout keeps only the few it still looks at), so the token
// stream of a large file never exists whole.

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

// Cuts normalised text (line breaks as line feeds) into tokens; after the last one, every call
// gives an Eof token.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view s) : s_(s), n_(s.size()) {}
  Token next();

 private:
  char at(std::size_t i) const { return i < n_ ? s_[i] : '\0'; }
  bool regexAllowed() const;
  std::size_t readString(std::size_t p, char quote) const;
  std::size_t readTemplate(std::size_t p) const;
  std::size_t readRegex(std::size_t p) const;
  std::size_t readNumber(std::size_t p) const;
  std::size_t readWord(std::size_t p) const;
  Token lex(std::size_t p);
  Token make(Tok kind, std::size_t from, std::size_t to);

  std::string_view s_;
  std::size_t n_;
  std::size_t p_ = 0;
  bool started_ = false;   // a token has been made
  bool haveReal_ = false;  // lastReal_ holds a token
  Token lastReal_;         // the last token that is not a comment
  // Open brackets: for each `(`, whether it opened the condition of if / while / for.
  std::vector<bool> parens_;
  bool lastParenWasCondition_ = false;
  bool inHtmlComment_ = false;
};

}  // namespace qb::beautify::js
