#pragma once
// CLI entries of the beautifier's formatters: the output pane on standard output, or the bare error
// message on standard error (status 1). A layout's output is streamed (written line block by line
// block, never joined), so formatting a large file holds its layout, not also the finished text.
// Header-only: included by the tools' CLI entries, which link the CLI core; the beautifier library
// itself stays free of it.

#include <string>
#include <utility>

#include "cli/registry.h"
#include "common/text/text.h"
#include "tools/format/beautifier/format_or_minify.h"

namespace qb::beautify {

inline qb::cli::Outcome outcomeOf(Formatted result) {
  if (!result.error.empty()) return qb::cli::Outcome::error(result.error);
  return qb::cli::Outcome::result(std::move(result.output));
}

inline qb::cli::Outcome outcomeOf(LaidOut result) {
  if (!result.error.empty()) return qb::cli::Outcome::error(result.error);
  if (!result.output) return qb::cli::Outcome::result({});
  return qb::cli::Outcome::streamed(
      [output = std::move(result.output)](const qb::cli::Outcome::Sink& sink) { output->write(sink); });
}

// `layOut` over the text, streamed.
inline qb::cli::Outcome laidOutcome(std::string_view text, LayOut layOut, int indentSize) {
  return outcomeOf(guardedLayout([&] { return layOut(text, indentSize); }));
}

// A Format / Minify tool: standard input through `format` in the mode chosen by --mode; Format is
// `layOut` with indent size 2, streamed (the same text as `format` gives; blank input gives nothing).
template <std::size_t N>
qb::cli::Tool formatOrMinifyCliTool(std::string id, std::string summary, const qb::Choice<Mode> (&modes)[N],
                                    Formatted (*format)(std::string_view, Mode), LayOut layOut) {
  qb::cli::Tool tool;
  tool.id = std::move(id);
  tool.summary = std::move(summary);
  tool.options = {qb::cli::Option::choice("mode", modes, Mode::Format, "lay out with indent 2, or minify")};
  tool.run = [&modes, format, layOut](const qb::cli::Invocation& inv) {
    const Mode mode = inv.choice(modes, "mode");
    if (mode != Mode::Format) return outcomeOf(format(inv.input, mode));
    if (qb::text::isBlank(inv.input)) return qb::cli::Outcome::result({});
    return laidOutcome(inv.input, layOut, 2);
  };
  return tool;
}

}  // namespace qb::beautify
