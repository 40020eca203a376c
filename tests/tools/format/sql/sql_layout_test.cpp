// Layout of whole statements: one row per rule, in several dialects, compared line by line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/format/sql/sql_engine.h"

namespace {

using qb::sql::Dialect;
using qb::sql::KeywordCase;
using qb::sql::Mode;

// One row of the layout tables. Rows are written as positional brace lists, so the member order is
// part of every row: a new member belongs at the end with a default, otherwise the existing rows
// would fill the wrong fields or stop compiling. Both the rule table and the comment table use
// this type, but the comment test copies only the dialect into the options, so a keyword case or
// mode set in one of its rows would have no effect.
struct Case {
  // Streamed into the assertions of the row. Many rows share one test, so this text is what tells
  // which of them failed.
  const char* what;
  Dialect dialect;
  const char* input;
  // The complete output, compared exactly. It has no line break at the end, even when the last
  // statement closes with a semicolon.
  const char* expected;
  // Upper explains why most rows have lower case input and upper case keywords in the expected
  // text. Names such as count or coalesce are still expected as typed.
  KeywordCase keywordCase = KeywordCase::Upper;
  // Because the lists are positional, a row that wants Minify has to spell out the keyword case
  // before it, even when that is the default Upper.
  Mode mode = Mode::Format;
};

// Shared by the formatted row and the minified row, so any edit here changes two expected texts.
// The pieces join without a separator, which is why the first one ends in a space after "where".
const char* kSample =
    "select u.id, u.name, count(o.id) as order_count from users u left join orders o on o.user_id = u.id where "
    "u.created_at > '2026-01-01' group by u.id having count(o.id) > 2 order by order_count desc limit 10;";

// Rows work in pairs that mark both sides of a rule. Bracket content stays inline at
// 10+2+10+2+10+2+13 = 49 characters and is broken when the last name grows to 14, giving 50.
// Length is not the only cause: a short group is also broken when it holds an OR, a subquery or
// the ORDER BY of a window, whereas the AND of a BETWEEN leaves it inline. When changing one row
// of such a pair, check its neighbour too.
TEST(SqlLayout, FollowsEachRule) {
  // In the row with the no-break space (bytes C2 A0) the literal is split before "distinct" on
  // purpose. A hex escape takes in every hex digit that follows it, so the "d" would otherwise
  // become part of the escape.
  const std::vector<Case> cases = {
      {"the sample", Dialect::Sql, kSample,
       "SELECT\n  u.id,\n  u.name,\n  count(o.id) AS order_count\nFROM\n  users u\n"
       "  LEFT JOIN orders o ON o.user_id = u.id\nWHERE\n  u.created_at > '2026-01-01'\nGROUP BY\n  u.id\n"
       "HAVING\n  count(o.id) > 2\nORDER BY\n  order_count DESC\nLIMIT\n  10;"},
      {"a phrase across any white space", Dialect::PostgreSql, "select a is\xc2\xa0" "distinct \n from b",
       "SELECT\n  a IS DISTINCT FROM b"},
      {"the sample minified", Dialect::Sql, kSample,
       "SELECT u.id, u.name, count(o.id) AS order_count FROM users u LEFT JOIN orders o ON o.user_id = u.id "
       "WHERE u.created_at > '2026-01-01' GROUP BY u.id HAVING count(o.id) > 2 ORDER BY order_count DESC LIMIT 10;",
       KeywordCase::Upper, Mode::Minify},
      {"keywords as typed, phrase spaces made one", Dialect::Sql,
       "select a as b from t left   join u on x group   by a order by a desc limit 1",
       "select\n  a as b\nfrom\n  t\n  left join u on x\ngroup by\n  a\norder by\n  a desc\nlimit\n  1",
       KeywordCase::Preserve},
      {"subquery in FROM", Dialect::Sql, "select a from (select a from t) x",
       "SELECT\n  a\nFROM\n  (\n    SELECT\n      a\n    FROM\n      t\n  ) x"},
      {"a short group with OR is broken", Dialect::Sql, "select * from t where (a = 1 or b = 2) and c = 3",
       "SELECT\n  *\nFROM\n  t\nWHERE\n  (\n    a = 1\n    OR b = 2\n  )\n  AND c = 3"},
      {"IN list inline", Dialect::PostgreSql, "select * from t where x in (1, 2, 3)",
       "SELECT\n  *\nFROM\n  t\nWHERE\n  x IN (1, 2, 3)"},
      // 49 characters of content (plus the space after the last token: 50) stay inline.
      {"49 characters inline", Dialect::Sql, "select coalesce(aaaaaaaaaa, bbbbbbbbbb, cccccccccc, ddddddddddddd)",
       "SELECT\n  coalesce(aaaaaaaaaa, bbbbbbbbbb, cccccccccc, ddddddddddddd)"},
      {"50 characters broken", Dialect::Sql, "select coalesce(aaaaaaaaaa, bbbbbbbbbb, cccccccccc, dddddddddddddd)",
       "SELECT\n  coalesce(\n    aaaaaaaaaa,\n    bbbbbbbbbb,\n    cccccccccc,\n    dddddddddddddd\n  )"},
      {"statements with an empty line between", Dialect::Sql, "select 1; select 2;", "SELECT\n  1;\n\nSELECT\n  2;"},
      {"UPDATE is a one-line clause", Dialect::Sql, "update t set a = 1 where id = 2",
       "UPDATE t\nSET\n  a = 1\nWHERE\n  id = 2"},
      {"minus belongs to the number", Dialect::Sql, "select a-1, a - 1, a-b", "SELECT\n  a -1,\n  a - 1,\n  a - b"},
      {"minify collapses strings too", Dialect::Sql, "select 'a   b'", "SELECT 'a b'", KeywordCase::Upper,
       Mode::Minify},
      {"set operation alone on its line", Dialect::MySql, "select a from t union all select b from u",
       "SELECT\n  a\nFROM\n  t\nUNION ALL\nSELECT\n  b\nFROM\n  u"},
      {"LIMIT offset, count", Dialect::MySql, "select a from t limit 5, 10", "SELECT\n  a\nFROM\n  t\nLIMIT\n  5, 10"},
      {"CASE with its parts on lines", Dialect::Sql,
       "select case when a = 1 then 'x' when a = 2 and b = 3 then 'y' else 'z' end as c from t",
       "SELECT\n  CASE\n    WHEN a = 1 THEN 'x'\n    WHEN a = 2\n    AND b = 3 THEN 'y'\n    ELSE 'z'\n  END AS c\n"
       "FROM\n  t"},
      {"CASE with an operand", Dialect::Sql, "select case x when 1 then 2 end",
       "SELECT\n  CASE x\n    WHEN 1 THEN 2\n  END"},
      {"BETWEEN keeps its AND", Dialect::Sql, "select * from t where a between 1 and 10 and b = 2",
       "SELECT\n  *\nFROM\n  t\nWHERE\n  a BETWEEN 1 AND 10\n  AND b = 2"},
      {"BETWEEN inside a group keeps it inline", Dialect::Sql, "select coalesce(a between 1 and 2)",
       "SELECT\n  coalesce(a BETWEEN 1 AND 2)"},
      {"a window frame's AND stays", Dialect::Sql, "select sum(a) over (order by b rows between 1 preceding and current row)",
       "SELECT\n  sum(a) OVER (\n    ORDER BY\n      b ROWS BETWEEN 1 preceding AND CURRENT ROW\n  )"},
      {"XOR starts its line in mysql", Dialect::MySql, "select * from t where a xor b",
       "SELECT\n  *\nFROM\n  t\nWHERE\n  a\n  XOR b"},
      {"CREATE TABLE body broken when long", Dialect::PostgreSql,
       "create table t (id serial primary key, name varchar(100) not null, created timestamptz default now())",
       "CREATE TABLE t (\n  id serial PRIMARY KEY,\n  name varchar(100) NOT NULL,\n  created timestamptz DEFAULT now()\n)"},
      {"INSERT ... VALUES", Dialect::TSql, "insert into mytable (bitcolumn) values (2)",
       "INSERT INTO\n  mytable (bitcolumn)\nVALUES\n  (2)"},
      {"function names and data types keep their case", Dialect::Sql, "select Count(*), cast(x as VarChar(10))",
       "SELECT\n  Count(*),\n  cast(x AS VarChar(10))"},
      {"a keyword after AS or around a dot is a name", Dialect::Sql, "select t.select, a as end from t",
       "SELECT\n  t.select,\n  a AS end\nFROM\n  t"},
      {"FROM inside a call is no clause", Dialect::Sql, "select extract(year from d), trim(both 'x' from s) from t",
       "SELECT\n  extract(YEAR FROM d),\n  trim(BOTH 'x' FROM s)\nFROM\n  t"},
      {"function name without a call is a name", Dialect::Sql, "select count from t", "SELECT\n  count\nFROM\n  t"},
      {"postgresql casts without spaces", Dialect::PostgreSql, "select '{}'::json, a->>'k', x[1:2]",
       "SELECT\n  '{}'::json,\n  a ->> 'k',\n  x[1:2]"},
      {"array type of a data type", Dialect::PostgreSql, "create table t (flags text[])",
       "CREATE TABLE t (flags TEXT[])"},
      {"tsql :: and .. access", Dialect::TSql, "select a::b, db..t.c from db..t",
       "SELECT\n  a::b,\n  db..t.c\nFROM\n  db..t"},
      {"plsql @ without spaces", Dialect::PlSql, "select * from t@remote", "SELECT\n  *\nFROM\n  t@remote"},
      {"colon elsewhere: space after only", Dialect::Trino, "select a : b", "SELECT\n  a: b"},
      {"snowflake colon access", Dialect::Snowflake, "select v:name::string from t",
       "SELECT\n  v:name::string\nFROM\n  t"},
      {"mysql SET before a bracket is a function", Dialect::MySql, "create table t (c set('a', 'b'))",
       "CREATE TABLE t (c set('a', 'b'))"},
      {"no -- made of two tokens", Dialect::Sql, "select - -1", "SELECT\n  - -1"},
      {"operators side by side keep apart", Dialect::TSql, "select a: ::b", "SELECT\n  a: ::b"},
      {"block END outside CASE", Dialect::TSql, "begin select 1; end",
       "BEGIN\nSELECT\n  1;\n\nEND"},
      {"privileges of GRANT are no clauses", Dialect::PostgreSql, "grant select, insert, update on t to r",
       "GRANT SELECT,\nINSERT,\nUPDATE ON t TO r"},
      {"privileges of GRANT in standard sql", Dialect::Sql, "grant select on t to r; revoke delete on t from r",
       "GRANT SELECT ON t TO r;\n\nREVOKE DELETE ON t FROM r"},
      {"tsql table hint is no WITH clause", Dialect::TSql, "select a from t with (nolock)",
       "SELECT\n  a\nFROM\n  t WITH (NOLOCK)"},
      {"empty statement after the last semicolon dropped", Dialect::Sql, "select 1;\n\n  ", "SELECT\n  1;"},
  };
  for (const Case& c : cases) {
    // Built anew for each row, so a dialect, case or mode chosen by one row cannot carry over into
    // the next.
    qb::sql::Options options;
    options.dialect = c.dialect;
    options.keywordCase = c.keywordCase;
    options.mode = c.mode;
    qb::Result<std::string> r = qb::sql::formatSql(c.input, options);
    // The value may be read only after this check. A failed ASSERT leaves the whole test, so later
    // rows do not run; the streamed failure message is evaluated only in that case, when there is
    // a failure to read.
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.failure().message;
    // EXPECT rather than ASSERT, so one run reports every row whose layout differs.
    EXPECT_EQ(r.value(), c.expected) << c.what;
  }
}

// The line break before a comment in the input decides its place: "a, -- about a" stays behind the
// comma, while a comment that starts a line gets a line of its own at the current indentation. A
// line comment also swallows whatever follows it on the line, so the text after it must move down;
// that is why the short group in f(a, -- x b) is broken although it would fit inline.
TEST(SqlLayout, PlacesComments) {
  // The multi-line rows differ in how inner lines are indented. Starred lines go one column deeper
  // than the opening, so at indentation 2 the star lands after 3 spaces; other lines are stripped
  // and put at the indentation itself. In the formatting-off row only the opening marker is
  // indented: the text after it, up to and including the closing marker, keeps its own columns,
  // spacing and lower case.
  const std::vector<Case> cases = {
      {"line comment on its own line", Dialect::Sql, "-- lead\nselect a, -- about a\n  b\n  -- own line\nfrom t",
       "-- lead\nSELECT\n  a, -- about a\n  b\n  -- own line\nFROM\n  t"},
      {"line comment after a clause keyword stays on its line", Dialect::Sql, "select -- note\na from t",
       "SELECT -- note\n  a\nFROM\n  t"},
      {"inline block comment", Dialect::Sql, "select a /* x */ + b", "SELECT\n  a /* x */ + b"},
      {"block comment at a line start gets its own lines", Dialect::Sql, "select a,\n/* the b */ b",
       "SELECT\n  a,\n  /* the b */\n  b"},
      {"starred block comment reindented", Dialect::Sql, "select a,\n      /**\n        * one\n        * two\n        */ b",
       "SELECT\n  a,\n  /**\n   * one\n   * two\n   */\n  b"},
      {"other multi-line block comment lines stripped", Dialect::Sql, "select 1\n/* x\n      y */",
       "SELECT\n  1\n  /* x\n  y */"},
      {"a comment after the semicolon stays there", Dialect::Sql, "select 1; -- done\nselect 2",
       "SELECT\n  1; -- done\n\nSELECT\n  2"},
      {"line comment breaks an inline group", Dialect::Sql, "select f(a, -- x\n b)",
       "SELECT\n  f (\n    a, -- x\n    b\n  )"},
      {"formatting-off region copied unchanged", Dialect::Sql,
       "select a\n/* format: off */\nselect   x ,y\n/* format: on */\nfrom t",
       "SELECT\n  a\n  /* format: off */\nselect   x ,y\n/* format: on */\nFROM\n  t"},
  };
  for (const Case& c : cases) {
    // Case and mode stay at the defaults of Options, so the upper case, multi-line expected texts
    // here also depend on those defaults.
    qb::sql::Options options;
    options.dialect = c.dialect;
    qb::Result<std::string> r = qb::sql::formatSql(c.input, options);
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.failure().message;
    EXPECT_EQ(r.value(), c.expected) << c.what;
  }
}

// A row for input that must be refused, giving both the message text and the separate position
// that comes with it.
struct FailureCase {
  const char* what;
  Dialect dialect;
  const char* input;
  const char* message;  // the whole message, or its first line for structure failures
  // Both count from 1, and the column starts again on each line. Input that ends too early is
  // reported one past its last character: "select (1" has 9 characters, so the column is 10. An
  // unclosed string or comment is reported where it opens instead, as in "select 'abc" at column
  // 8.
  int line, column;
};

// The forms are a lexical error in the default dialect, which advises choosing another dialect; a
// lexical error in a chosen dialect, which names it; and a structure error, which names the
// offending token. The dialect name in the message need not match the enumerator, as TSql gives
// "transactsql".
TEST(SqlLayout, FailsInThreeForms) {
  // Lexical messages quote at most 10 characters from the failing position: "` b c d e f g h" is
  // cut after "e" and its space. In the unclosed comment row the single closing mark ends only the
  // inner comment, since PostgreSQL nests them, so the outer one is reported. Structure messages
  // show a keyword in upper case even when typed in lower case, as in the SELECT row.
  const std::vector<FailureCase> cases = {
      {"hash comment in sql", Dialect::Sql, "select 1 # x",
       "Parse error: Unexpected \"# x\" at line 1 column 10.\nThis likely happens because you're using the default "
       "\"sql\" dialect.\nIf possible, please select a more specific dialect (like sqlite, postgresql, etc).",
       1, 10},
      {"dialect name in the hint", Dialect::TSql, "select\n  a ` b c d e f g h",
       "Parse error: Unexpected \"` b c d e \" at line 2 column 5.\nSQL dialect used: \"transactsql\".", 2, 5},
      {"unclosed block comment", Dialect::PostgreSql, "select 1 /* a /* b */",
       "Parse error: Unexpected \"/* a /* b \" at line 1 column 10.\nSQL dialect used: \"postgresql\".", 1, 10},
      {"unclosed string", Dialect::Sql, "select 'abc",
       "Parse error: Unexpected \"'abc\" at line 1 column 8.\nThis likely happens because you're using the default "
       "\"sql\" dialect.\nIf possible, please select a more specific dialect (like sqlite, postgresql, etc).", 1, 8},
      {"unclosed bracket", Dialect::Sql, "select (1", "Parse error at token: \u00ab" "EOF" "\u00bb at line 1 column 10", 1, 10},
      {"unopened bracket", Dialect::Sql, "select 1)", "Parse error at token: ) at line 1 column 9", 1, 9},
      {"bracket kinds mixed", Dialect::PostgreSql, "select (a]", "Parse error at token: ] at line 1 column 10", 1, 10},
      {"comma inside CASE", Dialect::PostgreSql, "set\nto a, in which case x, y",
       "Parse error at token: , at line 2 column 22", 2, 22},
      {"property access after a bracket", Dialect::PostgreSql, "insert into t values(...)",
       "Parse error at token: . at line 1 column 22", 1, 22},
      {"property access before a number", Dialect::Sql, "select t. 1", "Parse error at token: 1 at line 1 column 11", 1, 11},
      {"semicolon inside a group", Dialect::Sql, "select (1; select 2)",
       "Parse error at token: ; at line 1 column 10", 1, 10},
      {"CASE without END", Dialect::Sql, "select case when a then b", "Parse error at token: \u00ab" "EOF" "\u00bb at line 1 column 26", 1, 26},
      {"a clause inside CASE", Dialect::Sql, "select case when a then select end",
       "Parse error at token: SELECT at line 1 column 25", 1, 25},
      {"LIMIT with three values", Dialect::MySql, "select a limit 1, 2, 3", "Parse error at token: , at line 1 column 20", 1, 20},
  };
  for (const FailureCase& c : cases) {
    qb::sql::Options options;
    options.dialect = c.dialect;
    qb::Result<std::string> r = qb::sql::formatSql(c.input, options);
    ASSERT_FALSE(r.ok()) << c.what;
    const std::string& m = r.failure().message;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It looks at the expected text, not the actual one, so an error of the wrong form still fails
    // the comparison. Structure messages continue with further lines that the rows leave out,
    // hence the cut at the first line break; lexical messages are compared whole because their
    // hint lines are part of what is tested.
    if (std::string(c.message).rfind("Parse error at token", 0) == 0)
      EXPECT_EQ(m.substr(0, m.find('\n')), c.message) << c.what << "\n" << m;
    else
      EXPECT_EQ(m, c.message) << c.what;
    // The position is optional, and reading an empty one is undefined, so the test must stop here
    // before the two checks below.
    ASSERT_TRUE(r.failure().at.has_value()) << c.what;
    // The same numbers already appear in the message text; checking them here as well keeps the
    // two from drifting apart.
    EXPECT_EQ(r.failure().at->line, c.line) << c.what;
    EXPECT_EQ(r.failure().at->column, c.column) << c.what;
  }
}

// Input without any token is a success with empty output, not an error and not a lone line break.
TEST(SqlLayout, BlankInputGivesNothing) {
  // The last string adds a no-break space (U+00A0) and an ideographic space (U+3000) in UTF-8, so
  // white space here must cover more than the ASCII characters.
  for (const char* blank : {"", "   ", "\n\t \xc2\xa0\xe3\x80\x80"}) {
    qb::Result<std::string> r = qb::sql::formatSql(blank, {});
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value(), "");
  }
}

}  // namespace
