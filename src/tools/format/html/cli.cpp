// CLI entry of the HTML formatter: standard input through the engine in the chosen mode; the output
// pane on standard output, or the bare error message on standard error (status 1).

#include "cli/registry.h"
#include "tools/format/beautifier/beautifier.h"
#include "tools/format/beautifier/format_or_minify_cli.h"
#include "tools/format/html/html_engine.h"

namespace qb::cli {

Tool htmlFormatCliTool() {
  return qb::beautify::formatOrMinifyCliTool("html-format", "Format or minify HTML", qb::htmlformat::kModes, qb::htmlformat::formatHtml,
                                             qb::beautify::layOutHtml);
}

}  // namespace qb::cli
