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

#include "common/text/text.h"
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

// Byte length of the white-space character (the wide set) at `p`, or 0: what separates tokens also
// separates the words of a keyword phrase.
inline std::size_t spaceLengthAt(std::string_view s, std::size_t p) {
  if (p >= s.size()) return 0;
  const unsigned char c = static_cast<unsigned char>(s[p]);
  if (c < 0x80) return isAsciiSpace(static_cast<char>(c)) ? 1 : 0;
  const qb::text::Decoded d = qb::text::decodeAt(s, p);
  return qb::isWideSpace(d.cp) ? d.len : 0;
}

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
        std::size_t l = spaceLengthAt(text, p);
        if (l == 0) { ok = false; break; }
        while (l) {
          p += l;
          l = spaceLengthAt(text, p);
        }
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
