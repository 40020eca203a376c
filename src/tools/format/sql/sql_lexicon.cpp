// Builds each dialect's lexicon on first use: its lexical forms as flags, its operator lists and its
// keyword matcher from the word lists. The universal keywords (CASE, END, BETWEEN, WHEN, ELSE,
// THEN, AND, OR, and XOR where the dialect has it) are added here, for every dialect alike.

#include "tools/format/sql/sql_lexicon.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>

#include "tools/format/sql/sql_words.h"

namespace qb::sql {

// Turns a dialect into the tables its text is tokenised with. lexicon() has buildLexicon run once
// for a dialect: buildLexicalForms sets the flags and operators, then buildKeywords passes the
// words of wordLists() to KeywordMatcher::add, which files them in buckets by first word. finish()
// has to follow the last add, because match() takes the first candidate that fits and so depends
// on the sorted order. Both static tables are indexed by the integer value of Dialect, which
// therefore has to stay below kDialectCount.
std::string_view dialectName(Dialect dialect) {
  if (dialect == Dialect::TSql) return "transactsql";
  return qb::choiceId<Dialect>(kDialects, dialect);
}

// The initialisers are positional: the list at index n serves the dialect whose integer value is
// n, so a new dialect needs its words at the matching place. The first call builds the lists of
// all dialects together.
const WordLists& wordLists(Dialect dialect) {
  static const WordLists lists[kDialectCount] = {
      standardWords(), mysqlWords(false), mysqlWords(true), postgresqlWords(), sqliteWords(), tsqlWords(),
      plsqlWords(),    bigqueryWords(),   hiveWords(),      snowflakeWords(),  sparkWords(),  trinoWords()};
  return lists[static_cast<int>(dialect)];
}

namespace {

// Lower-case letters are absent because add() tests text that normalisePhrase has already put in
// upper case.
bool isWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// White space is only remembered, and written as one space when the next visible character comes,
// so none is left at either end: "  order \n by " gives "ORDER BY".
std::string normalisePhrase(std::string_view raw) {
  std::string out;
  bool space = false;
  for (char c : raw) {
    if (isAsciiSpace(c)) {
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  }
  return out;
}

// Tokenising order of the word lists (a lower number is tried first).
enum Priority : std::uint8_t {
  // Candidates compete only within a bucket, that is, with the same first word. A keyword phrase
  // at 0 is tried before a clause at 6, and a function name at 17 before the same word as a
  // reserved one at 19.
  kPhrase = 0, kTypePhrase, kCase, kEnd, kBetween, kLimit, kClause, kSelect, kSetOp, kWhen, kElse, kThen,
  kJoin, kAnd, kOr, kXor, kFunction = 17, kDataType, kReserved
};

// The first byte is the index into a table of 128 lists, so an operator has to start with an ASCII
// character.
void addOps(Lexicon& lx, std::initializer_list<const char*> ops) {
  for (const char* op : ops) lx.operators[static_cast<unsigned char>(op[0])].push_back(op);
}

void buildLexicalForms(Lexicon& lx) {
  addOps(lx, {"<>", "<=", ">=", "!=", "+", "-", "/", ">", "<", "="});
  switch (lx.dialect) {
    case Dialect::Sql:
      lx.doubleQuotedIdent = lx.backquotedIdent = true;
      addOps(lx, {"||"});
      break;
    case Dialect::MySql:
    case Dialect::MariaDb:
      lx.backquotedIdent = true;
      lx.identDollar = lx.identDollarFirst = lx.identDigitFirst = true;
      lx.hashComment = true;
      // As separate tokens, *.* (GRANT ... ON *.*) would fail in parseStructure, which accepts no
      // asterisk before a property access.
      addOps(lx, {"%", ":=", "&", "|", "^", "~", "<<", ">>", "<=>", "&&", "||", "!", "*.*"});
      if (lx.dialect == Dialect::MySql) addOps(lx, {"->", "->>"});
      break;
    case Dialect::PostgreSql:
      lx.doubleQuotedIdent = lx.unicodeIdent = true;
      lx.identDollar = true;
      lx.nestedBlockComments = lx.restrictComments = true;
      lx.numberUnderscores = true;
      lx.squareBrackets = true;
      addOps(lx, {"%", "^", "|/", "||/", "@", "~", "&", "|", "#", "<<", ">>", "&&", "||", "::", ":", "->",
                  "->>", "#>", "#>>", "@>", "<@", "?", "?|", "?&", "#-", "@?", "@@", "@@@", "!!", "!", "~~",
                  "~~*", "!~~", "!~~*", "~*", "!~", "!~*", "<->", "<#>", "<=>", "&<", "&>", "<<|", "|>>", "&<|",
                  "|&>", "<^", ">^", "?#", "?-", "?-|", "?||", "~=", "-|-", "<<=", ">>=", "^@", "=>", "<<@",
                  "@>>", "&&&", "<<->>", "|=|", "<<#>>", "##", "@-@", "*<", "*>", "*<=", "*>=", "*<>", "*="});
      // This list concerns spacing alone; its entries stand among the operators above as well.
      lx.tightOperators = {"::", ":"};
      break;
    case Dialect::Sqlite:
      lx.doubleQuotedIdent = lx.backquotedIdent = lx.bracketIdent = true;
      addOps(lx, {"%", "~", "&", "|", "<<", ">>", "==", "->", "->>", "||"});
      break;
    case Dialect::TSql:
      lx.doubleQuotedIdent = lx.bracketIdent = true;
      lx.identHash = lx.identAt = lx.identDollar = lx.identHashAtFirst = true;
      lx.nestedBlockComments = true;
      lx.doubleDotAccess = true;
      addOps(lx, {"%", "&", "|", "^", "~", "!<", "!>", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "::", ":"});
      lx.tightOperators = {"::"};
      break;
    case Dialect::PlSql:
      lx.doubleQuotedIdent = true;
      lx.identDollar = lx.identHash = true;
      addOps(lx, {"**", ":=", "%", "~=", "^=", ">>", "<<", "=>", "@", "||"});
      lx.tightOperators = {"@"};
      break;
    case Dialect::BigQuery:
      lx.backquotedIdent = true;
      lx.identDash = true;
      lx.hashComment = true;
      lx.squareBrackets = true;
      addOps(lx, {"&", "|", "^", "~", ">>", "<<", "||", "=>"});
      break;
    case Dialect::Hive:
      lx.backquotedIdent = true;
      lx.squareBrackets = true;
      addOps(lx, {"%", "~", "^", "|", "&", "<=>", "==", "!", "||"});
      break;
    case Dialect::Snowflake:
      lx.doubleQuotedIdent = true;
      lx.identDollar = true;
      lx.slashComment = true;
      lx.squareBrackets = true;
      // The colon is property access here (col:field), so the operators below hold "::" and ":="
      // but no single ":".
      lx.colonAccess = true;
      addOps(lx, {"%", "::", "||", "=>", ":=", "->"});
      lx.tightOperators = {"::"};
      break;
    case Dialect::Spark:
      lx.backquotedIdent = true;
      lx.identDigitFirst = true;
      lx.squareBrackets = true;
      addOps(lx, {"%", "~", "^", "|", "&", "<=>", "==", "!", "||", "->"});
      break;
    case Dialect::Trino:
      lx.doubleQuotedIdent = true;
      lx.squareBrackets = lx.braces = true;
      addOps(lx, {"%", "->", "=>", ":", "||", "|", "^", "$"});
      break;
  }
  // Longer operators go first so that a search stopping at the first fit finds "->>" before "->"
  // and "-".
  for (auto& list : lx.operators)
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

// Priorities, not the order of these calls, decide which kind is tried first. The order counts for
// ties: add() drops a phrase already held at the same priority, so one listed under both clauses
// and oneLineClauses stays a Clause.
void buildKeywords(Lexicon& lx) {
  const WordLists& w = wordLists(lx.dialect);
  KeywordMatcher& m = lx.keywords;
  // A chunk may hold several phrases separated by commas; empty ones, as after a trailing comma,
  // are skipped. A space left after normalising means more than one word, which selects the
  // `multi` kind and priority.
  auto addSplit = [&](const WordList& chunks, TokenKind single, std::uint8_t singlePrio, TokenKind multi,
                      std::uint8_t multiPrio) {
    for (std::string_view chunk : chunks) {
      std::size_t start = 0;
      while (start < chunk.size()) {
        std::size_t comma = chunk.find(',', start);
        if (comma == std::string_view::npos) comma = chunk.size();
        std::string phrase = normalisePhrase(chunk.substr(start, comma - start));
        start = comma + 1;
        if (phrase.empty()) continue;
        bool isPhrase = phrase.find(' ') != std::string::npos;
        m.add(phrase, isPhrase ? multi : single, isPhrase ? multiPrio : singlePrio);
      }
    }
  };
  for (std::string_view chunk : w.clauses) {
    // LIMIT, where the dialect has it, is a kind of its own.
    std::size_t start = 0;
    while (start < chunk.size()) {
      std::size_t comma = chunk.find(',', start);
      if (comma == std::string_view::npos) comma = chunk.size();
      std::string phrase = normalisePhrase(chunk.substr(start, comma - start));
      start = comma + 1;
      if (phrase.empty()) continue;
      // The separate kind lets parseStructure count the commas that follow LIMIT.
      if (phrase == "LIMIT") {
        lx.hasLimit = true;
        m.add(phrase, TokenKind::Limit, kLimit);
      } else {
        m.add(phrase, TokenKind::Clause, kClause);
      }
    }
  }
  addSplit(w.oneLineClauses, TokenKind::OneLineClause, kClause, TokenKind::OneLineClause, kClause);
  addSplit(w.select, TokenKind::Select, kSelect, TokenKind::Select, kSelect);
  addSplit(w.setOperations, TokenKind::SetOperation, kSetOp, TokenKind::SetOperation, kSetOp);
  addSplit(w.joins, TokenKind::Join, kJoin, TokenKind::Join, kJoin);
  addSplit(w.phrases, TokenKind::Reserved, kReserved, TokenKind::KeywordPhrase, kPhrase);
  // Both forms are DataType, but a phrase gets priority 1 and a single word 18, so CHARACTER
  // VARYING is tried before a plain CHARACTER.
  addSplit(w.dataTypes, TokenKind::DataType, kDataType, TokenKind::DataType, kTypePhrase);
  addSplit(w.functions, TokenKind::FunctionName, kFunction, TokenKind::FunctionName, kFunction);
  addSplit(w.reserved, TokenKind::Reserved, kReserved, TokenKind::KeywordPhrase, kPhrase);
  if (w.sqliteKeywords) {
    const int count = sqlite3_keyword_count();
    for (int i = 0; i < count; ++i) {
      // SQLite's names are not zero-terminated, hence the length. At kReserved they come last, so
      // a word also held as a clause is still matched as a clause first.
      const char* name = nullptr;
      int length = 0;
      if (sqlite3_keyword_name(i, &name, &length) == SQLITE_OK && name)
        m.add(normalisePhrase(std::string_view(name, static_cast<std::size_t>(length))), TokenKind::Reserved, kReserved);
    }
  }
  m.add("CASE", TokenKind::Case, kCase);
  m.add("END", TokenKind::End, kEnd);
  m.add("BETWEEN", TokenKind::Between, kBetween);
  m.add("WHEN", TokenKind::When, kWhen);
  m.add("ELSE", TokenKind::Else, kElse);
  m.add("THEN", TokenKind::Then, kThen);
  m.add("AND", TokenKind::And, kAnd);
  m.add("OR", TokenKind::Or, kOr);
  const Dialect d = lx.dialect;
  // Elsewhere XOR is whatever the word lists make of it, or a plain name.
  if (d == Dialect::MySql || d == Dialect::MariaDb || d == Dialect::PlSql || d == Dialect::Spark)
    m.add("XOR", TokenKind::Xor, kXor);
  m.finish();
}

Lexicon buildLexicon(Dialect dialect) {
  Lexicon lx;
  // Both builders read the dialect from lx, so it is set before they run.
  lx.dialect = dialect;
  buildLexicalForms(lx);
  buildKeywords(lx);
  return lx;
}

}  // namespace

void KeywordMatcher::add(std::string_view phrase, TokenKind kind, std::uint8_t priority) {
  std::string p = normalisePhrase(phrase);
  if (p.empty()) return;
  std::size_t end = 0;
  while (end < p.size() && isWordChar(p[end])) ++end;
  if (end == 0) return;  // every keyword starts with a letter, digit or underscore
  // The key is the leading word, which match() looks up as firstWordUpper: ORDER BY is filed under
  // ORDER.
  std::vector<Candidate>& bucket = buckets_[p.substr(0, end)];
  // The same phrase may stay at two priorities, as LEFT does when it is both a function name and
  // reserved; finish() needs both entries.
  for (const Candidate& c : bucket)
    if (c.phrase == p && c.priority == priority) return;
  bucket.push_back({std::move(p), kind, priority, false});
}

void KeywordMatcher::finish() {
  for (auto& [key, bucket] : buckets_) {
    // At equal priority the longer phrase goes first, or UNION would match before UNION ALL was
    // tried.
    std::stable_sort(bucket.begin(), bucket.end(), [](const Candidate& a, const Candidate& b) {
      if (a.priority != b.priority) return a.priority < b.priority;
      return a.phrase.size() > b.phrase.size();
    });
    // match() stops at the function name and does not reach its reserved twin, so the flag carries
    // that fact to correct(). A data type of the same name does not count.
    for (Candidate& c : bucket) {
      if (c.kind != TokenKind::FunctionName) continue;
      for (const Candidate& other : bucket)
        if (other.phrase == c.phrase && other.kind != TokenKind::FunctionName && other.kind != TokenKind::DataType)
          c.alsoReserved = true;
    }
  }
}

const Lexicon& lexicon(Dialect dialect) {
  static std::once_flag once[kDialectCount];
  static Lexicon lexicons[kDialectCount];
  const int i = static_cast<int>(dialect);
  // Concurrent first calls for a dialect wait for one build, and other dialects are not held up.
  // If the build throws, the flag stays unset and the next call tries again.
  std::call_once(once[i], [&] { lexicons[i] = buildLexicon(dialect); });
  return lexicons[i];
}

}  // namespace qb::sql
