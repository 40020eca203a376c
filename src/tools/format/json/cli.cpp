// CLI entry of the JSON formatter: standard input through the engine with the view's three
// options; the output pane on standard output, or the error line on standard error (status 1).
// Key collation follows the process's locale (LC_ALL, LC_COLLATE, LANG), as the view follows the
// system's; C and POSIX mean the root collation.

#include <cstdlib>
#include <string>

#include "cli/registry.h"
#include "shell/i18n/localizer.h"
#include "tools/format/json/json_engine.h"

namespace qb::cli {

namespace {

Option choice(const char* name, std::vector<std::string> values, const char* help) {
  Option o;
  o.name = name;
  o.kind = Option::Kind::Choice;
  o.defaultValue = values.front();
  o.choices = std::move(values);
  o.help = help;
  return o;
}

std::string invalidLabel() {
  const QString key = QStringLiteral("tools.json-format.invalid");
  const QString text = qb::i18n::text(QStringLiteral("en-US"), key);
  return (text.isEmpty() || text == key) ? std::string("Invalid JSON") : text.toStdString();
}

Outcome run(const Invocation& inv) {
  qb::json::Options options;
  options.mode = inv.option("mode") == "minify" ? qb::json::Mode::Minify : qb::json::Mode::Format;
  const std::string& indent = inv.option("indent");
  options.indent = indent == "4" ? qb::json::Indent::Four : indent == "tab" ? qb::json::Indent::Tab : qb::json::Indent::Two;
  options.sortKeys = inv.on("sort-keys");
  if (options.sortKeys)
    options.collationLocale = qb::json::collationLocaleFromPosix(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"),
                                                                 std::getenv("LANG"));
  qb::json::Result result = qb::json::formatJson(inv.input, options);
  if (!result.error.empty()) return Outcome::error(invalidLabel() + ": " + result.error);
  return Outcome::result(std::move(result.output));
}

}  // namespace

Tool jsonFormatCliTool() {
  Tool tool;
  tool.id = "json-format";
  tool.summary = "Format, minify and validate JSON with optional key sorting";
  Option sort;
  sort.name = "sort-keys";
  sort.kind = Option::Kind::Switch;
  sort.defaultValue = "off";
  sort.help = "sort the keys of every object (collation of the process's locale)";
  tool.options = {choice("mode", {"format", "minify"}, "print indented or minified"),
                  choice("indent", {"2", "4", "tab"}, "indent unit in mode format"), sort};
  tool.run = run;
  return tool;
}

}  // namespace qb::cli
