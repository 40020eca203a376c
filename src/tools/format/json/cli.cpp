// CLI entry of the JSON formatter: standard input through the engine with the view's three
// options; the output pane on standard output, streamed as it is printed, or the error line on
// standard error (status 1).
// Key collation follows the process's locale (LC_ALL, LC_COLLATE, LANG), as the view follows the
// system's; C and POSIX mean the root collation.

#include <QLocale>

#include <cstdlib>
#include <memory>
#include <string>

#include "cli/registry.h"
#include "tools/format/json/json_engine.h"

namespace qb::cli {

namespace {

Outcome run(const Invocation& inv) {
  qb::json::Options options;
  options.mode = inv.choice(qb::json::kModes, "mode");
  options.indent = inv.choice(qb::json::kIndents, "indent");
  options.sortKeys = inv.on("sort-keys");
  if (options.sortKeys)
    options.collationLocale = qb::json::collationLocaleFromPosix(std::getenv("LC_ALL"), std::getenv("LC_COLLATE"),
                                                                 std::getenv("LANG"));
  // The whole text is parsed first (a syntax error leaves standard output empty); the printed text
  // then goes out as it is produced, with no cap on its size and never held whole.
  auto formatter = std::make_shared<qb::json::Formatter>();
  qb::json::Result result;
  const bool printable = formatter->prepare(inv.input, options, result);
  if (result.tooDeep) {
    // The nesting limit is no judgement on the text: the view's notice, not "Invalid JSON".
    std::string message = enText("tools.json-format.tooDeep");
    const std::string levels = QLocale(QLocale::English, QLocale::UnitedStates).toString(qulonglong{qb::json::kMaxDepth}).toStdString();
    message.replace(message.find("{levels}"), 8, levels);
    return Outcome::error(message);
  }
  if (!result.error.empty())
    return Outcome::failure(qb::Failure::plain(std::move(result.error)), enText("tools.json-format.invalid"));
  if (!printable) return Outcome::result({});  // blank input
  return Outcome::streamed([formatter](const Outcome::Sink& sink) { formatter->printTo(sink); });
}

}  // namespace

Tool jsonFormatCliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::JsonFormat, "Format, minify and validate JSON with optional key sorting");
  tool.options = {Option::choice("mode", qb::json::kModes, qb::json::Mode::Format, "print indented or minified"),
                  Option::choice("indent", qb::json::kIndents, qb::json::Indent::Two, "indent unit in mode format"),
                  Option::toggle("sort-keys", false, "sort the keys of every object (collation of the process's locale)")};
  tool.run = run;
  return tool;
}

}  // namespace qb::cli
