#pragma once
// The layout writer: one pass over the checked tokens (sql_parse.h) with an explicit stack of open
// clauses, brackets and CASE expressions, writing lines and indentation as it goes. Whether a
// bracketed group stays on one line is decided when it opens, by measuring at most the first
// 50 characters of its inline form, so the whole pass stays linear. The text is handed on in pieces
// as it is written: only the end of the current line is ever taken back (trailing spaces), so all
// before it can go.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/format/sql/sql_dialect.h"
#include "tools/format/sql/sql_token.h"

namespace qb::sql {

struct LayoutOptions {
  Dialect dialect = Dialect::Sql;
  KeywordCase keywordCase = KeywordCase::Upper;
  std::string_view indent = "  ";
};

// Inline groups hold at most this many characters, counting the space after their last token.
inline constexpr std::size_t kInlineWidth = 50;
// Indentation stops growing at this depth, so that deeply nested input gives output of linear size.
inline constexpr int kMaxIndentLevel = 100;

// Writes the laid-out text into `sink` in pieces of some tens of kilobytes (each ends at a code point
// boundary), or into `out` whole.
using Sink = std::function<void(std::string_view)>;
void layout(std::string_view text, const std::vector<Token>& tokens, const LayoutOptions& options, const Sink& sink);
void layout(std::string_view text, const std::vector<Token>& tokens, const LayoutOptions& options, std::string& out);

}  // namespace qb::sql
