// CLI entry of the JSON formatter: standard input through the engine with the view's three
// options; the output pane on standard output, or the error line on standard error (status 1).
// Key collation follows the process's locale (LC_ALL, LC_COLLATE, LANG), as the view follows the
// system's; C and POSIX mean the root collation.

#include <cstdlib>
#include <string>

#include "cli/registry.h"
#include "tools/format/json/json_engine.h"

namespace qb::cli {

namespace {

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
  if (!result.error.empty()) return Outcome::error(enText("tools.json-format.invalid") + ": " + result.error);
  return Outcome::result(std::move(result.output));
}

}  // namespace

Tool jsonFormatCliTool() {
  Tool tool;
  tool.id = "json-format";
  tool.summary = "Format, minify and validate JSON with optional key sorting";
  tool.options = {Option::choice("mode", {"format", "minify"}, "format", "print indented or minified"),
                  Option::choice("indent", {"2", "4", "tab"}, "2", "indent unit in mode format"),
                  Option::toggle("sort-keys", false, "sort the keys of every object (collation of the process's locale)")};
  tool.run = run;
  return tool;
}

}  // namespace qb::cli
