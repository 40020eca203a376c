#pragma once
// The SQL formatter's engine: one pure function from text and settings to the formatted text or a
// failure. Stages, each in its own file:
//
//   tokenise   (sql_tokenize.cpp)  the dialect's lexical forms and keyword lists (sql_lexicon.cpp,
//                                  sql_words_*.cpp), matchers built once per dialect
//   structure  (sql_parse.cpp)     corrections by context, bracket/CASE/BETWEEN structure, explicit stack
//   layout     (sql_layout.cpp)    lines, indentation, spacing and keyword case in one pass
//   minify     (here)              the formatted text with every white-space run made one space
//
// Text is UTF-8 (or WTF-8 from the interface); positions in messages count code points.

#include <string>
#include <string_view>

#include "common/failure.h"
#include "tools/format/sql/sql_dialect.h"

namespace qb::sql {

struct Options {
  Dialect dialect = Dialect::Sql;
  KeywordCase keywordCase = KeywordCase::Upper;
  Mode mode = Mode::Format;
  std::string_view indent = "  ";
};

// Blank input (wide white space only) gives an empty text. Failures carry the message shown after
// "Error: " and the position it names.
qb::Result<std::string> formatSql(std::string_view text, const Options& options);

// Every run of the wide white-space set made one space, both ends trimmed.
std::string collapseWhiteSpace(std::string_view text);

}  // namespace qb::sql
