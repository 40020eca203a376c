// CLI entry of the HTML formatter: standard input through the engine in the chosen mode; the output
// pane on standard output, or the bare error message on standard error (status 1).

#include <string>

#include "cli/registry.h"
#include "tools/format/html/html_engine.h"

namespace qb::cli {

namespace {

Outcome run(const Invocation& inv) {
  qb::htmlformat::Result result = qb::htmlformat::formatHtml(inv.input, inv.choice(qb::htmlformat::kModes, "mode"));
  if (!result.error.empty()) return Outcome::error(result.error);
  return Outcome::result(std::move(result.output));
}

}  // namespace

Tool htmlFormatCliTool() {
  Tool tool;
  tool.id = "html-format";
  tool.summary = "Format or minify HTML";
  tool.options = {Option::choice("mode", qb::htmlformat::kModes, qb::htmlformat::Mode::Format, "lay out with indent 2, or minify")};
  tool.run = run;
  return tool;
}

}  // namespace qb::cli
