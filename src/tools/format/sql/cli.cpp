// CLI entry of the SQL formatter: standard input through the engine with the view's three options;
// the output pane on standard output, or the error line on standard error (status 1).

#include <string>
#include <vector>

#include "cli/registry.h"
#include "tools/format/sql/sql_engine.h"

namespace qb::cli {

namespace {

template <class E, std::size_t N>
std::vector<std::string> ids(const qb::Choice<E> (&table)[N]) {
  std::vector<std::string> out;
  for (const qb::Choice<E>& c : table) out.emplace_back(c.id);
  return out;
}

Outcome run(const Invocation& inv) {
  qb::sql::Options options;
  options.dialect = qb::choiceFromId<qb::sql::Dialect>(qb::sql::kDialects, inv.option("dialect")).value_or(qb::sql::Dialect::Sql);
  options.keywordCase = inv.on("uppercase-keywords") ? qb::sql::KeywordCase::Upper : qb::sql::KeywordCase::Preserve;
  options.mode = qb::choiceFromId<qb::sql::Mode>(qb::sql::kModes, inv.option("mode")).value_or(qb::sql::Mode::Format);
  qb::Result<std::string> result = qb::sql::formatSql(inv.input, options);
  if (!result) return Outcome::error(enText("common.error") + ": " + result.failure().message);
  return Outcome::result(std::move(result.value()));
}

}  // namespace

Tool sqlFormatCliTool() {
  Tool tool;
  tool.id = "sql-format";
  tool.summary = "Format or minify SQL in one of twelve dialects";
  tool.options = {Option::choice("dialect", ids(qb::sql::kDialects), "sql", "SQL dialect of the input"),
                  Option::toggle("uppercase-keywords", true, "write keywords in upper case"),
                  Option::choice("mode", ids(qb::sql::kModes), "format", "lay out on lines, or collapse onto one line")};
  tool.run = run;
  return tool;
}

}  // namespace qb::cli
