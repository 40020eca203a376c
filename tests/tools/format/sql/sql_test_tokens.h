#pragma once
// The significant tokens of a text, for the tests' "nothing is lost" checks: every token's text, with
// keywords, function names and data types upper-cased and their inner white space made one space,
// and comments compared by their words (block comments are re-indented). A text that does not
// tokenise gives no tokens.

#include <string>
#include <string_view>
#include <vector>

#include "tools/format/sql/sql_token.h"

namespace qb::sqltest {

inline std::vector<std::string> significant(std::string_view text, qb::sql::Dialect d) {
  qb::Result<std::vector<qb::sql::Token>> r = qb::sql::tokenize(text, d);
  std::vector<std::string> out;
  if (!r) return out;
  for (const qb::sql::Token& t : r.value()) {
    std::string s(t.text(text));
    if (t.kind == qb::sql::TokenKind::BlockComment || t.kind == qb::sql::TokenKind::LineComment) {
      // Block comments are re-indented: compare their words.
      std::string words;
      bool space = false;
      for (char c : s) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') { space = true; continue; }
        if (space && !words.empty()) words += ' ';
        space = false;
        words += c;
      }
      s = words;
    } else if (qb::sql::isKeywordKind(t.kind) || t.kind == qb::sql::TokenKind::FunctionName ||
               t.kind == qb::sql::TokenKind::DataType) {
      std::string w;
      bool space = false;
      for (char c : s) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\r') { space = true; continue; }
        if (space) w += ' ';
        space = false;
        w += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
      }
      s = w;
    }
    out.push_back(s);
  }
  return out;
}

}  // namespace qb::sqltest
