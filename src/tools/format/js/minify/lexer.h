#pragma once
// Tokenizer for JavaScript scripts. The parser pulls one token at a time and tells the lexer when a
// slash starts a regular expression and when a closing brace continues a template, since only the
// grammar knows. Token kinds follow the names used in error messages (punc, name, keyword, atom, num,
// string, operator, eof). Failures are thrown as SyntaxError with the bare message.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/format/js/minify/ast.h"

namespace qb::jsmin {

struct SyntaxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class T : std::uint8_t {
  Eof, Name, Keyword, Atom, Num, BigInt, String, Template, Regex, Punc, Operator, Arrow, PrivateName
};

struct Token {
  T type = T::Eof;
  std::string_view text;   // raw text as written
  std::string_view value;  // names: decoded name; strings: decoded value (WTF-8); templates: raw chunk
  double num = 0;
  bool nlBefore = false;   // a line terminator sits between the previous token and this one
  bool templateEnd = false;  // template chunk closed by a backquote (not by ${)
  bool escaped = false;    // a name written with \u escapes (cannot be a keyword)
  bool legacyOctal = false;  // a number like 017 or a string with \1 (not allowed in strict code)
  std::size_t start = 0;
  std::size_t end = 0;
};

class Lexer {
 public:
  Lexer(std::string_view src, Arena& arena);

  Token next();
  // Re-reads the current slash token (starting at `start`) as a regular expression.
  Token readRegex(std::size_t start, bool nlBefore);
  // Reads a template chunk starting right after ` or after the } closing a substitution.
  Token readTemplate(std::size_t start, bool nlBefore);

  std::size_t pos() const { return pos_; }

 private:
  bool skipSpace();  // returns whether a line terminator was seen
  Token readName(std::size_t start, bool nl);
  Token readNumber(std::size_t start, bool nl);
  Token readString(std::size_t start, bool nl);
  Token readPunct(std::size_t start, bool nl);
  std::uint32_t peekCp(std::size_t at, int* len) const;
  std::uint32_t readUnicodeEscape(std::size_t& i, bool allowBraces);
  [[noreturn]] void unexpectedChar(std::size_t at);

  std::string_view src_;
  Arena& arena_;
  std::size_t pos_ = 0;
  bool lineStart_ = true;
};

std::string_view tokenKindName(T t);
std::string describeToken(const Token& t);  // "punc (;)"
bool isKeyword(std::string_view s);
bool isIdStartCp(std::uint32_t cp);
bool isIdPartCp(std::uint32_t cp);
// An identifier name of ASCII letters, digits, "_" and "$" (what a string key can be written as
// without quotes, or reached with a dot).
bool isAsciiIdentifier(std::string_view s);

}  // namespace qb::jsmin
