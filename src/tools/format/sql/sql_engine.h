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

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"
#include "tools/format/sql/sql_dialect.h"
#include "tools/format/sql/sql_token.h"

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

// The same in two steps, for a caller that passes the result on as it is written (the CLI): every
// check runs in checkSql, so that writing can no longer fail; write() then hands the text to the
// sink in pieces of some tens of kilobytes, and never holds it whole. The checked form keeps a view
// of `text`, which must outlive it.
class CheckedSql {
 public:
  using Sink = std::function<void(std::string_view)>;
  void write(const Sink& sink) const;

 private:
  friend qb::Result<CheckedSql> checkSql(std::string_view text, const Options& options);
  std::string_view text_;
  Options options_;
  std::vector<Token> tokens_;  // empty for blank text
};
qb::Result<CheckedSql> checkSql(std::string_view text, const Options& options);

// Every run of the wide white-space set made one space, both ends trimmed.
std::string collapseWhiteSpace(std::string_view text);

}  // namespace qb::sql
