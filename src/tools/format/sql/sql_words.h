#pragma once
// The word lists of one dialect. Each list is a few comma-separated chunks (so dialects can share
// chunks); a word with spaces is a phrase, whose words may stand apart by any white space in the
// input. The matcher (sql_keywords.cpp) upper-cases and indexes them once per dialect.

#include <string_view>
#include <vector>

#include "tools/format/sql/sql_dialect.h"

namespace qb::sql {

using WordList = std::vector<std::string_view>;

struct WordLists {
  WordList select;          // SELECT, SELECT DISTINCT ...
  WordList clauses;         // clause keywords that put their body on the next lines
  WordList oneLineClauses;  // clause keywords that keep their body on their own line
  WordList setOperations;
  WordList joins;
  WordList phrases;         // keyword phrases (ON DELETE, ROWS BETWEEN ...)
  WordList dataTypes;       // words and phrases
  WordList functions;
  WordList reserved;        // every other keyword
  bool sqliteKeywords = false;  // add the linked SQLite library's own keyword list to `reserved`
};

const WordLists& wordLists(Dialect dialect);

// One builder per dialect family, each in its own file.
WordLists standardWords();   // sql
WordLists mysqlWords(bool mariadb);
WordLists postgresqlWords();
WordLists sqliteWords();
WordLists tsqlWords();
WordLists plsqlWords();
WordLists bigqueryWords();
WordLists hiveWords();
WordLists sparkWords();
WordLists snowflakeWords();
WordLists trinoWords();

// Chunks shared by several dialects.
extern const std::string_view kCommonSetOperations;  // UNION [ALL|DISTINCT], EXCEPT ..., INTERSECT ...
extern const std::string_view kCommonJoins;          // JOIN, INNER JOIN, LEFT [OUTER] JOIN ...
extern const std::string_view kCommonPhrases;        // ON DELETE ..., ON UPDATE ..., ROWS/RANGE BETWEEN
extern const std::string_view kCommonAggregates;     // COUNT, SUM, AVG, MIN, MAX ...
extern const std::string_view kCommonWindowFunctions;

}  // namespace qb::sql
