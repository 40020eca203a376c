// The tokeniser's lexical forms, dialect by dialect: each row lists the tokens a text cuts into,
// as kind letters and texts, so a form that swallows too much or too little shows at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/format/sql/sql_token.h"

namespace {

using qb::sql::Dialect;
using qb::sql::TokenKind;

// Checks the tokeniser by flattening its result into one string and comparing that with a
// hand-written one. The table tests loop over Row values and hand each input to describe, which
// calls tokenize and turns every token's kind into a character through letter. The line-start test
// reads the tokens directly, because lineBefore does not appear in that string. The letters lose
// detail: block and line comments both give 'c', and a kind without a case of its own gives 'k',
// so a row cannot tell one keyword kind from another, and a newly added kind reads as a keyword
// until it gets a case.
char letter(TokenKind k) {
  switch (k) {
    case TokenKind::BlockComment: case TokenKind::LineComment: return 'c';
    case TokenKind::Disabled: return 'd';
    case TokenKind::QuotedIdentifier: return 'q';
    case TokenKind::Number: return 'n';
    case TokenKind::String: return 's';
    case TokenKind::Identifier: return 'i';
    case TokenKind::Parameter: return 'p';
    case TokenKind::Variable: return 'v';
    case TokenKind::Operator: return 'o';
    case TokenKind::PropertyAccess: return '.';
    case TokenKind::Open: return '(';
    case TokenKind::Close: return ')';
    case TokenKind::Comma: return ',';
    case TokenKind::Semicolon: return ';';
    case TokenKind::Asterisk: return '*';
    case TokenKind::FunctionName: return 'f';
    case TokenKind::DataType: return 't';
    default: return 'k';  // any keyword
  }
}

// "kind:text" for each token, joined by spaces.
std::string describe(const std::string& text, Dialect d) {
  qb::Result<std::vector<qb::sql::Token>> r = qb::sql::tokenize(text, d);
  // A refused text becomes a string too, so its row fails with the reason shown. Only the first
  // line of the message is kept; when it has no line break, find gives npos and substr keeps it
  // whole.
  if (!r) return "FAIL " + r.failure().message.substr(0, r.failure().message.find('\n'));
  std::string out;
  for (const qb::sql::Token& t : r.value()) {
    // The separator goes before each token but the first. Token texts may hold spaces and line
    // breaks themselves, as in "k:group \n  by", which is one token, so the result is fit for
    // comparing and not for splitting again.
    if (!out.empty()) out += ' ';
    out += letter(t.kind);
    out += ':';
    // The token is given the source text again to find its own part, so this must be the same
    // string that was tokenised.
    out += t.text(text);
  }
  return out;
}

// The expected tokens are written exactly as describe prints them, with one space between tokens
// and the white space inside a token kept.
struct Row {
  Dialect dialect;
  const char* input;
  const char* tokens;
};

TEST(SqlTokenize, ReadsEachDialectsForms) {
  // The same characters may cut differently by dialect. "$1" is a parameter in PostgreSql and a
  // variable in Snowflake; "->" is one operator in Spark and two in MariaDb; "#" opens a comment
  // in MySql but starts a name in TSql. The minus rule shows in the first row: "a-1" gives the
  // number -1 right after the name, while "a - 1" gives an operator and the number 1.
  const std::vector<Row> rows = {
      // Every dialect: numbers, the minus rule, comments, common operators.
      {Dialect::Sql, "a-1 a - 1 0x1F 0b101 1.5e-3 .5", "i:a n:-1 i:a o:- n:1 n:0x1F n:0b101 n:1.5e-3 n:.5"},
      {Dialect::Sql, "a /* b */ -- c\n<> != <= >=", "i:a c:/* b */ c:-- c o:<> o:!= o:<= o:>="},
      {Dialect::Sql, "N'a''b' U&'x' X'0F' 'it\\'s' \"q\"\"q\" `b` ? ||",
       "s:N'a''b' s:U&'x' s:X'0F' s:'it\\'s' q:\"q\"\"q\" q:`b` p:? o:||"},
      {Dialect::Sql, "group \n  by", "k:group \n  by"},
      {Dialect::Sql, "selectx select_1", "i:selectx i:select_1"},
      {Dialect::Sql, "caf\xc3\xa9 n\xcc\x83o", "i:caf\xc3\xa9 i:n\xcc\x83o"},
      // mysql and mariadb
      {Dialect::MySql, "# c\n@v @@g @'q' $x 1a \"s\" a->>'$.k' *.* <=> :=",
       "c:# c v:@v v:@@g v:@'q' i:$x i:1a s:\"s\" i:a o:->> s:'$.k' o:*.* o:<=> o::="},
      {Dialect::MariaDb, "a->b", "i:a o:- o:> i:b"},
      // postgresql
      {Dialect::PostgreSql, "$$ a $$ $t$ b $t$ E'\\n' $1 a$b 1_000",
       "s:$$ a $$ s:$t$ b $t$ s:E'\\n' p:$1 i:a$b n:1_000"},
      {Dialect::PostgreSql, "/* a /* b */ c */ x", "c:/* a /* b */ c */ i:x"},
      {Dialect::PostgreSql, "\\restrict abc\nx::int a OPERATOR(pg_catalog.+) b", "c:\\restrict abc i:x o::: t:int i:a o:OPERATOR(pg_catalog.+) i:b"},
      {Dialect::PostgreSql, "U&\"d\" a @> b !~* c [1]", "q:U&\"d\" i:a o:@> i:b o:!~* i:c (:[ n:1 ):]"},
      // sqlite
      {Dialect::Sqlite, "?1 :n @n $n::a(b) [x y] a == b", "p:?1 p::n p:@n p:$n::a(b) q:[x y] i:a o:== i:b"},
      // tsql
      {Dialect::TSql, "#tmp @p @@rowcount [a b] N'x' {fn now} /* a /* b */ */",
       "i:#tmp p:@p i:@@rowcount q:[a b] s:N'x' s:{fn now} c:/* a /* b */ */"},
      {Dialect::TSql, "a += 1 !< ::", "i:a o:+= n:1 o:!< o:::"},
      // plsql
      {Dialect::PlSql, "q'[it's]' nq'{x}' :1 :name &v &&w a$b#c ** =>",
       "s:q'[it's]' s:nq'{x}' p::1 p::name v:&v v:&&w i:a$b#c o:** o:=>"},
      // bigquery
      {Dialect::BigQuery, "'''a'b''' r'\\d' b\"x\" my-project.d @p @@v # c",
       "s:'''a'b''' s:r'\\d' s:b\"x\" i:my-project .:. i:d p:@p v:@@v c:# c"},
      // hive and spark
      {Dialect::Hive, "${hivevar:x} \"s\\\"\" a <=> b", "v:${hivevar:x} s:\"s\\\"\" i:a o:<=> i:b"},
      {Dialect::Spark, "r'\\d' X'0F' 1d a -> b", "s:r'\\d' s:X'0F' i:1d i:a o:-> i:b"},
      // snowflake
      {Dialect::Snowflake, "$$ x $$ $1 $name // c\na:b", "s:$$ x $$ v:$1 v:$name c:// c i:a .:: i:b"},
      // trino
      {Dialect::Trino, "{a} ? a => b", "(:{ i:a ):} p:? i:a o:=> i:b"},
  };
  // The expectation does not stop the loop, so one run reports all wrong rows, each named by its
  // input.
  for (const Row& r : rows) EXPECT_EQ(describe(r.input, r.dialect), r.tokens) << r.input;
}

// Words from each dialect's own keyword list: a reserved word is a keyword, a word that another
// dialect reserves but this one does not stays a name, and special-syntax functions are functions.
TEST(SqlTokenize, KnowsEachDialectsOwnKeywords) {
  // Neighbouring rows share words on purpose: "cube" and "lateral" are keywords for MySql and
  // plain names for MariaDb, and "columns views" changes from keywords to names between PlSql and
  // Sql.
  const std::vector<Row> rows = {
      {Dialect::PostgreSql, "json_table(x) xmlparse(y) none", "f:json_table (:( i:x ):) f:xmlparse (:( i:y ):) k:none"},
      {Dialect::MySql, "varying precision system cube lateral groups", "k:varying k:precision k:system k:cube k:lateral k:groups"},
      {Dialect::MariaDb, "varying slow cube lateral groups", "k:varying k:slow i:cube i:lateral i:groups"},
      {Dialect::PlSql, "sql columns views column_value", "k:sql k:columns k:views k:column_value"},
      {Dialect::Sql, "columns views", "i:columns i:views"},
  };
  for (const Row& r : rows) EXPECT_EQ(describe(r.input, r.dialect), r.tokens) << r.input;
}

TEST(SqlTokenize, MarksLineStarts) {
  // Cuts into five tokens: select, a, the comment, the comma and b. The comment counts as a token,
  // so the indexes below include it.
  const std::string text = "select\n  a -- x\n  , b";
  qb::Result<std::vector<qb::sql::Token>> r = qb::sql::tokenize(text, Dialect::Sql);
  ASSERT_TRUE(r.ok());
  const std::vector<qb::sql::Token>& t = r.value();
  // Must stop the test on a mismatch, since the indexes up to 4 would otherwise read past the end.
  ASSERT_EQ(t.size(), 5u);
  // The first token counts as starting a line although no line break stands before it.
  EXPECT_TRUE(t[0].lineBefore);
  EXPECT_TRUE(t[1].lineBefore);
  EXPECT_FALSE(t[2].lineBefore);
  // The break that ends the line comment still marks the comma after it; if the comment swallowed
  // it, this flag would be false.
  EXPECT_TRUE(t[3].lineBefore);
  EXPECT_FALSE(t[4].lineBefore);
}

}  // namespace
