#pragma once
// What the tokeniser knows of one dialect: its lexical forms (as flags and operator lists) and its
// keyword matcher. Each dialect's lexicon is built once, on first use, and shared by every later
// call (construction is thread-safe: a function-local static per dialect).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/format/sql/sql_dialect.h"
#include "tools/format/sql/sql_token.h"

namespace qb::sql {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Word lists compiled for matching: candidates indexed by their upper-cased first word, each
// bucket in tokenising order (list priority, then the longest phrase first).
class KeywordMatcher {
 public:
  struct Candidate {
    std::string phrase;  // upper case, one space between words
    TokenKind kind;
    std::uint8_t priority;
    bool alsoReserved;   // a function name that is a reserved word too (IF, LEFT): used when no "(" follows
  };
  struct Match {
    std::uint32_t length = 0;  // 0: no keyword
    TokenKind kind = TokenKind::Identifier;
    bool alsoReserved = false;
  };

  void add(std::string_view list, TokenKind kind, std::uint8_t priority);
  void finish();  // sorts the buckets and marks function names that are reserved words too

  // `isIdentChar` tells whether a code point at a byte offset continues a bare identifier.
  template <class IsIdentAt>
  Match match(std::string_view text, std::size_t pos, std::string_view firstWordUpper, IsIdentAt isIdentAt) const;

 private:
  std::unordered_map<std::string, std::vector<Candidate>, StringHash, std::equal_to<>> buckets_;
};

struct Lexicon {
  Dialect dialect = Dialect::Sql;
  KeywordMatcher keywords;
  bool hasLimit = false;

  // Bare identifiers.
  bool identDollar = false;       // $ inside
  bool identDollarFirst = false;  // $ may start one
  bool identHash = false;         // # inside
  bool identAt = false;           // @ inside
  bool identHashAtFirst = false;  // may start with # or @ (tsql)
  bool identDash = false;         // - inside (bigquery project names)
  bool identDigitFirst = false;   // may start with a digit

  // Comments.
  bool hashComment = false;       // # to the end of the line
  bool slashComment = false;      // // to the end of the line
  bool nestedBlockComments = false;
  bool restrictComments = false;  // \restrict and \unrestrict lines

  // Quoted identifiers.
  bool doubleQuotedIdent = false;
  bool backquotedIdent = false;
  bool bracketIdent = false;      // [name]
  bool unicodeIdent = false;      // U&"name"

  // Numbers.
  bool numberUnderscores = false;

  // Grouping.
  bool squareBrackets = false;
  bool braces = false;

  // Property access besides ".".
  bool doubleDotAccess = false;   // ..
  bool colonAccess = false;       // :

  // Operators other than the common ones, longest first within each first character.
  std::array<std::vector<std::string>, 128> operators;
  // Operators written without spaces around them.
  std::vector<std::string> tightOperators;

  bool isTight(std::string_view op) const {
    for (const std::string& t : tightOperators)
      if (t == op) return true;
    return false;
  }
};

const Lexicon& lexicon(Dialect dialect);

// ---- implementation of the matcher's template ----

inline bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

template <class IsIdentAt>
KeywordMatcher::Match KeywordMatcher::match(std::string_view text, std::size_t pos, std::string_view firstWordUpper,
                                            IsIdentAt isIdentAt) const {
  auto it = buckets_.find(firstWordUpper);
  if (it == buckets_.end()) return {};
  for (const Candidate& c : it->second) {
    std::size_t p = pos;
    bool ok = true;
    for (char pc : c.phrase) {
      if (pc == ' ') {
        if (p >= text.size() || !isAsciiSpace(text[p])) { ok = false; break; }
        while (p < text.size() && isAsciiSpace(text[p])) ++p;
        continue;
      }
      if (p >= text.size()) { ok = false; break; }
      char ic = text[p];
      if (ic >= 'a' && ic <= 'z') ic = static_cast<char>(ic - 32);
      if (ic != pc) { ok = false; break; }
      ++p;
    }
    if (!ok) continue;
    if (p < text.size() && isIdentAt(p)) continue;
    return {static_cast<std::uint32_t>(p - pos), c.kind, c.alsoReserved};
  }
  return {};
}

}  // namespace qb::sql
