// CLI entry of the CSS formatter: standard input through the engine in the chosen mode; the output
// pane on standard output, or the bare error message on standard error (status 1).

#include "cli/registry.h"
#include "tools/format/beautifier/beautifier.h"
#include "tools/format/beautifier/format_or_minify_cli.h"
#include "tools/format/css/css_engine.h"

namespace qb::cli {

Tool cssFormatCliTool() {
  return qb::beautify::formatOrMinifyCliTool("css-format", "Format or minify CSS", qb::css::kModes, qb::css::formatCss,
                                             qb::beautify::layOutCss);
}

}  // namespace qb::cli
