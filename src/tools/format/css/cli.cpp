// CLI entry of the CSS formatter: standard input through the engine in the chosen mode; the output
// pane on standard output, or the bare error message on standard error (status 1).

#include <string>

#include "cli/registry.h"
#include "tools/format/css/css_engine.h"

namespace qb::cli {

namespace {

Outcome run(const Invocation& inv) {
  const auto mode = qb::choiceFromId<qb::css::Mode>(qb::css::kModes, inv.option("mode"));
  qb::css::Result result = qb::css::formatCss(inv.input, mode.value_or(qb::css::Mode::Format));
  if (!result.error.empty()) return Outcome::error(result.error);
  return Outcome::result(std::move(result.output));
}

}  // namespace

Tool cssFormatCliTool() {
  Tool tool;
  tool.id = "css-format";
  tool.summary = "Format or minify CSS";
  std::vector<std::string> ids;
  for (const auto& c : qb::css::kModes) ids.emplace_back(c.id);
  tool.options = {Option::choice("mode", ids, "format", "lay out with indent 2, or minify")};
  tool.run = run;
  return tool;
}

}  // namespace qb::cli
