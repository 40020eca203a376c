// CLI entry of the SQL formatter: standard input through the engine with the view's three options;
// the output pane on standard output, or the error line ("Error: " and the message) on standard
// error (status 1). The text is checked whole first, then laid out straight to standard output, so
// that the formatted text is never held in memory.

#include <memory>

#include "cli/registry.h"
#include "tools/format/sql/sql_engine.h"

namespace qb::cli {

Tool sqlFormatCliTool() {
  using namespace qb::sql;
  Tool tool = Tool::of(qb::catalogue::ToolId::SqlFormat, "Format or minify SQL in one of twelve dialects");
  tool.options = {Option::choice("dialect", kDialects, Dialect::Sql, "SQL dialect of the input"),
                  Option::toggle("uppercase-keywords", true, "write keywords in upper case"),
                  Option::choice("mode", kModes, Mode::Format, "lay out on lines, or collapse onto one line")};
  tool.run = [](const Invocation& call) {
    Options options;
    options.dialect = call.choice(kDialects, "dialect");
    options.keywordCase = call.on("uppercase-keywords") ? KeywordCase::Upper : KeywordCase::Preserve;
    options.mode = call.choice(kModes, "mode");
    qb::Result<CheckedSql> checked = checkSql(call.input, options);
    if (!checked) return Outcome::failure(checked.failure(), enText("common.error"));
    auto ready = std::make_shared<const CheckedSql>(std::move(checked.value()));
    return Outcome::streamed([ready](const Outcome::Sink& sink) { ready->write(sink); });
  };
  return tool;
}

}  // namespace qb::cli
