#pragma once
// The SQL formatter's option tables: the twelve dialects (in the order the dialect selector lists
// them, each labelled by its id), the keyword case and the mode. The view, the CLI entry and the
// engine all read them from here.

#include <string_view>

#include "common/choice.h"

namespace qb::sql {

enum class Dialect { Sql, MySql, MariaDb, PostgreSql, Sqlite, TSql, PlSql, BigQuery, Hive, Snowflake, Spark, Trino };
inline constexpr int kDialectCount = 12;

inline constexpr qb::Choice<Dialect> kDialects[] = {
    {Dialect::Sql, "sql", "", "sql"},
    {Dialect::MySql, "mysql", "", "mysql"},
    {Dialect::MariaDb, "mariadb", "", "mariadb"},
    {Dialect::PostgreSql, "postgresql", "", "postgresql"},
    {Dialect::Sqlite, "sqlite", "", "sqlite"},
    {Dialect::TSql, "tsql", "", "tsql"},
    {Dialect::PlSql, "plsql", "", "plsql"},
    {Dialect::BigQuery, "bigquery", "", "bigquery"},
    {Dialect::Hive, "hive", "", "hive"},
    {Dialect::Snowflake, "snowflake", "", "snowflake"},
    {Dialect::Spark, "spark", "", "spark"},
    {Dialect::Trino, "trino", "", "trino"},
};

enum class KeywordCase { Upper, Preserve };
inline constexpr qb::Choice<KeywordCase> kKeywordCases[] = {
    {KeywordCase::Upper, "upper", "", "upper"},
    {KeywordCase::Preserve, "preserve", "", "preserve"},
};

enum class Mode { Format, Minify };
inline constexpr qb::Choice<Mode> kModes[] = {
    {Mode::Format, "format", "tools.sql-format.format", ""},
    {Mode::Minify, "minify", "tools.sql-format.minify", ""},
};

// The dialect's name in messages ("transactsql" for tsql; the id for the others).
std::string_view dialectName(Dialect dialect);

}  // namespace qb::sql
