// Properties over a corpus of real-shaped scripts in several dialects: formatting the output again
// changes nothing, and the significant tokens are those of the input (keywords apart from their
// case and inner spacing). Large inputs (a 50,000-item IN list, 5,000 nested brackets) format.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/format/sql/sql_engine.h"
#include "tools/format/sql/sql_token.h"
#include "sql_test_tokens.h"

namespace {

using qb::sql::Dialect;

struct Script {
  Dialect dialect;
  const char* text;
};

const std::vector<Script>& corpus() {
  static const std::vector<Script> scripts = {
      {Dialect::Sql,
       "with recursive r(n) as (select 1 union all select n + 1 from r where n < 10) select n, sum(n) over "
       "(partition by mod(n, 2) order by n rows between unbounded preceding and current row) as s from r "
       "where n between 2 and 8 and (n <> 5 or n is null) order by n desc fetch first 3 rows only;"},
      {Dialect::PostgreSql,
       "-- schema\ncreate table if not exists app.users (\n  id bigserial primary key,\n  email text not null "
       "unique,\n  tags text[] default '{}',\n  meta jsonb,\n  created_at timestamptz not null default now()\n);\n"
       "create index concurrently users_email on app.users using btree (lower(email));\n"
       "insert into app.users (email, meta) values ('a@b.c', '{\"k\": 1}'::jsonb) on conflict (email) do update "
       "set meta = excluded.meta returning id;\n"
       "create function f(a int) returns int as $$ begin return a + 1; end $$ language plpgsql;\n"
       "select u.email, m->>'k' as k, array_agg(t order by t) from app.users u, unnest(u.tags) t "
       "left join lateral (select 1) x on true where u.meta @> '{\"a\":1}' group by 1, 2 having count(*) > 1;"},
      {Dialect::TSql,
       "create procedure dbo.p @id int, @name nvarchar(50) = null as\nbegin\n  set nocount on;\n"
       "  declare @n int = 0;\n  if @id > 0\n  begin\n    select top (10) [t].[a], t.b from dbo.t as t with (nolock) "
       "where t.id = @id and t.name like N'%x%' order by t.a offset 0 rows fetch next 5 rows only;\n  end\n"
       "  else\n    update t set a += 1 output inserted.a where b in (select b from u);\nend;\n"
       "merge into t using s on t.id = s.id when matched then update set t.a = s.a when not matched then "
       "insert (id, a) values (s.id, s.a);"},
      {Dialect::MySql,
       "create table `t` (`id` int unsigned not null auto_increment, `s` set('a','b'), primary key (`id`)) "
       "engine=InnoDB default charset=utf8mb4;\n# comment\ninsert into t (s) values ('a'), ('b') on duplicate key "
       "update s = values(s);\nselect @x := 1, a xor b, if(a, 1, 2) from t limit 10, 20;"},
      {Dialect::Sqlite,
       "create table if not exists notes (id integer primary key autoincrement, body text check (length(body) > 0), "
       "at datetime default current_timestamp);\ninsert or ignore into notes (body) values (:body), (?2);\n"
       "select json_extract(body, '$.a') -> 'b' from notes where id = $id order by id desc limit 5 offset 2;"},
      {Dialect::BigQuery,
       "select * except (x), struct(a as b) from `proj-1.ds.t` t, unnest(t.arr) as e "
       "where date(t.ts) >= date_sub(current_date(), interval 7 day) qualify row_number() over (partition by t.id "
       "order by t.ts desc) = 1;"},
      {Dialect::PlSql,
       "create or replace procedure p(a in number) is\n  v varchar2(10) := q'[it's]';\nbegin\n  select count(*) "
       "into v from dual connect by level <= a;\n  dbms_output.put_line(v || '!');\nend;"},
      {Dialect::Snowflake,
       "select v:a.b::string as ab, f.value from t, lateral flatten(input => v:items) f where $1 > 0 "
       "qualify rank() over (order by ab) < 3;"},
      {Dialect::Hive,
       "insert overwrite table t partition (dt = '${hivevar:dt}') select a, b from s lateral view explode(c) x as y "
       "distribute by a sort by b;"},
      {Dialect::Spark, "select transform(arr, x -> x + 1), m['k'] from t where a <=> b cluster by a;"},
      {Dialect::Trino, "select map_keys(m), arr[1], cast(row(1, 2) as row(a int, b int)) from t cross join unnest(x) "
                       "with ordinality as u(v, i);"},
      {Dialect::MariaDb, "select a from t where b regexp '^x' and c xor d group by a with rollup;"},
      // Found by the fuzzer: a name after a dot that starts with a digit kept its space only in the
      // input, and "E.0.D" read back as something else.
      {Dialect::Spark, "E.\r0.D"},
      {Dialect::MySql, "select E. 0.D"},
      // Also found by the fuzzer: the name 0 (of "0.0e", no number as a letter follows its fraction)
      // then a dot and 0e was written "0. 0e", which reads back as the number "0.".
      {Dialect::Spark, "e.\n0.0e"},
      {Dialect::MySql, "select a.\n1.5x, b"},
  };
  return scripts;
}

TEST(SqlProperties, FormattingIsStableAndKeepsTokens) {
  for (const Script& s : corpus()) {
    for (qb::sql::KeywordCase kc : {qb::sql::KeywordCase::Upper, qb::sql::KeywordCase::Preserve}) {
      qb::sql::Options options;
      options.dialect = s.dialect;
      options.keywordCase = kc;
      qb::Result<std::string> once = qb::sql::formatSql(s.text, options);
      ASSERT_TRUE(once.ok()) << s.text << "\n" << once.failure().message;
      qb::Result<std::string> twice = qb::sql::formatSql(once.value(), options);
      ASSERT_TRUE(twice.ok()) << once.value() << "\n" << twice.failure().message;
      EXPECT_EQ(twice.value(), once.value()) << s.text;
      EXPECT_EQ(qb::sqltest::significant(once.value(), s.dialect), qb::sqltest::significant(s.text, s.dialect)) << once.value();
      // Minify keeps the tokens on one line.
      options.mode = qb::sql::Mode::Minify;
      qb::Result<std::string> minified = qb::sql::formatSql(s.text, options);
      ASSERT_TRUE(minified.ok());
      EXPECT_EQ(minified.value(), qb::sql::collapseWhiteSpace(once.value()));
    }
  }
}

TEST(SqlProperties, LargeListsAndDeepNestingFormat) {
  std::string list = "select * from t where id in (";
  for (int i = 0; i < 50000; ++i) list += (i ? ", " : "") + std::to_string(i);
  list += ")";
  qb::Result<std::string> r = qb::sql::formatSql(list, {});
  ASSERT_TRUE(r.ok());
  EXPECT_NE(r.value().find("\n    49999\n  )"), std::string::npos);

  std::string deep = "select ";
  for (int i = 0; i < 5000; ++i) deep += "(";
  deep += "1";
  for (int i = 0; i < 5000; ++i) deep += ")";
  r = qb::sql::formatSql(deep, {});
  ASSERT_TRUE(r.ok());
  // Indentation stops growing at a fixed depth, so the output stays proportional to the input.
  EXPECT_LT(r.value().size(), deep.size() * 500);
  qb::Result<std::string> again = qb::sql::formatSql(r.value(), {});
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.value(), r.value());
}

// The checked text is written in pieces: a script far longer than a piece, made of one statement
// repeated (multi-byte text, comments, trailing spaces at the cut points), must come out as that
// statement's own layout repeated, and every piece must end on a code point boundary.
TEST(SqlProperties, WritingInPiecesKeepsTheWholeText) {
  const std::string unit = "select 'd\xC3\xA9j\xC3\xA0', \"na\xC3\xAFve\" /* c\n *  d */ from t   -- \xE2\x82\xAC  \nwhere x = 1;  \n";
  std::string script;
  while (script.size() < 400000) script += unit;
  for (const qb::sql::Mode mode : {qb::sql::Mode::Format, qb::sql::Mode::Minify}) {
    qb::sql::Options options;
    options.mode = mode;
    const qb::Result<std::string> one = qb::sql::formatSql(unit, options);
    ASSERT_TRUE(one.ok());
    std::string expected;
    for (std::size_t at = 0; at < script.size(); at += unit.size())
      expected += (at ? (mode == qb::sql::Mode::Format ? "\n\n" : " ") : "") + one.value();

    qb::Result<qb::sql::CheckedSql> checked = qb::sql::checkSql(script, options);
    ASSERT_TRUE(checked.ok());
    std::string whole;
    int pieces = 0;
    checked.value().write([&](std::string_view piece) {
      if (!piece.empty()) ++pieces;
      if (!whole.empty() && !piece.empty()) {
        EXPECT_NE(static_cast<unsigned char>(piece[0]) & 0xC0, 0x80);
      }
      whole.append(piece);
    });
    EXPECT_GT(pieces, 3);
    EXPECT_EQ(whole, expected);
    EXPECT_EQ(qb::sql::formatSql(script, options).value(), expected);
  }
}

}  // namespace
