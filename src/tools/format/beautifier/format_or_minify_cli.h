#pragma once
// CLI entries of the beautifier's formatters: the output pane on standard output, or the bare error
// message on standard error (status 1). Header-only: included by the tools' CLI entries, which link
// the CLI core; the beautifier library itself stays free of it.

#include <string>
#include <utility>

#include "cli/registry.h"
#include "tools/format/beautifier/format_or_minify.h"

namespace qb::beautify {

inline qb::cli::Outcome outcomeOf(Formatted result) {
  if (!result.error.empty()) return qb::cli::Outcome::error(result.error);
  return qb::cli::Outcome::result(std::move(result.output));
}

// A Format / Minify tool: standard input through `format` in the mode chosen by --mode.
template <std::size_t N>
qb::cli::Tool formatOrMinifyCliTool(std::string id, std::string summary, const qb::Choice<Mode> (&modes)[N],
                                    Formatted (*format)(std::string_view, Mode)) {
  qb::cli::Tool tool;
  tool.id = std::move(id);
  tool.summary = std::move(summary);
  tool.options = {qb::cli::Option::choice("mode", modes, Mode::Format, "lay out with indent 2, or minify")};
  tool.run = [&modes, format](const qb::cli::Invocation& inv) { return outcomeOf(format(inv.input, inv.choice(modes, "mode"))); };
  return tool;
}

}  // namespace qb::beautify
