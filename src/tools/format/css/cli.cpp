// CLI entry of the CSS formatter: standard input through the engine in the chosen mode; the output
// pane on standard output, or the bare error message on standard error (status 1).

#include <string>

#include "cli/registry.h"
#include "tools/format/css/css_engine.h"

namespace qb::cli {

namespace {

Outcome run(const Invocation& inv) {
  qb::css::Result result = qb::css::formatCss(inv.input, inv.choice(qb::css::kModes, "mode"));
  if (!result.error.empty()) return Outcome::error(result.error);
  return Outcome::result(std::move(result.output));
}

}  // namespace

Tool cssFormatCliTool() {
  Tool tool;
  tool.id = "css-format";
  tool.summary = "Format or minify CSS";
  tool.options = {Option::choice("mode", qb::css::kModes, qb::css::Mode::Format, "lay out with indent 2, or minify")};
  tool.run = run;
  return tool;
}

}  // namespace qb::cli
