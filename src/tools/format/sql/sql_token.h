#pragma once
// Tokens of the SQL formatter. A token is a kind, the byte range of its text in the input (never
// copied) and whether a line break stood before it, which is all the layout writer needs of the
// white space between tokens (comments' placement). 16 bytes a token.

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "tools/format/sql/sql_dialect.h"

namespace qb::sql {

enum class TokenKind : std::uint8_t {
  BlockComment,
  LineComment,
  Disabled,          // a formatting-off region, copied unchanged
  QuotedIdentifier,
  Number,
  KeywordPhrase,     // ON DELETE, ROWS BETWEEN ...
  Case,
  End,
  Between,
  Limit,
  Clause,            // starts a line; its body on the next lines, one level deeper
  OneLineClause,     // starts a line; its body stays on the keyword's line
  Select,
  SetOperation,
  When,
  Else,
  Then,
  Join,
  And,
  Or,
  Xor,
  FunctionName,
  DataType,          // one word or a phrase (CHARACTER VARYING)
  ParamDataType,     // a data type followed by "(": VARCHAR(20)
  Reserved,          // any other keyword
  Parameter,
  Variable,
  String,
  Identifier,
  Semicolon,
  Comma,
  Open,              // ( [ {
  Close,             // ) ] }
  Operator,
  Asterisk,
  PropertyAccess,    // . (and .. or : where the dialect says so)
};

struct Token {
  std::uint32_t begin = 0;    // byte offset of the text
  std::uint32_t length = 0;   // bytes of text
  TokenKind kind = TokenKind::Identifier;
  bool lineBefore : 1 = false;      // the white space before holds a line feed, or the token opens the input
  bool betweenAnd : 1 = false;      // the AND of BETWEEN x AND y: a plain keyword, no line break
  bool upperSubscript : 1 = false;  // a data type used as an array type (TEXT[]): written as a keyword
  bool alsoReserved : 1 = false;    // a function name that is a reserved word too: a keyword when no "(" follows
  std::uint32_t partner = 0;        // an opening bracket's closing one and back; CASE's END

  std::string_view text(std::string_view input) const { return input.substr(begin, length); }
};
static_assert(sizeof(Token) == 16);

inline bool isCommentKind(TokenKind k) {
  return k == TokenKind::BlockComment || k == TokenKind::LineComment || k == TokenKind::Disabled;
}

// Keywords written in upper case under KeywordCase::Upper.
inline bool isKeywordKind(TokenKind k) {
  switch (k) {
    case TokenKind::KeywordPhrase: case TokenKind::Case: case TokenKind::End: case TokenKind::Between:
    case TokenKind::Limit: case TokenKind::Clause: case TokenKind::OneLineClause: case TokenKind::Select:
    case TokenKind::SetOperation: case TokenKind::When: case TokenKind::Else: case TokenKind::Then:
    case TokenKind::Join: case TokenKind::And: case TokenKind::Or: case TokenKind::Xor:
    case TokenKind::Reserved:
      return true;
    default:
      return false;
  }
}

// Cuts the text into tokens for the dialect, or fails with the lexical message (the position is the
// 1-based line and code-point column of the first character that starts no token).
qb::Result<std::vector<Token>> tokenize(std::string_view text, Dialect dialect);

// Line and column of a byte offset: 1 plus the line feeds before it, and 1 plus the code points
// between the last line feed and it.
qb::TextPosition positionOf(std::string_view text, std::size_t offset);

}  // namespace qb::sql
