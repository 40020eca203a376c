// CLI entry of the JavaScript formatter: --mode says which button is pressed. Format lays out the
// input with the chosen indent; Minify runs the minifier engine (when this build has it) and prefixes
// its message with the tool's minify error text.

#include <string>

#include "cli/registry.h"
#include "tools/format/beautifier/beautifier.h"
#include "tools/format/beautifier/format_or_minify_cli.h"
#include "tools/format/js/js_engine.h"
#ifdef QB_HAVE_JS_MINIFY
#include "tools/format/js/minify/js_minify.h"
#endif

namespace qb::cli {

namespace {

Outcome minify(const Invocation& inv) {
#ifdef QB_HAVE_JS_MINIFY
  qb::Result<std::string> r = qb::jsmin::minify(inv.input);
  if (!r.ok()) return Outcome::error(enText("tools.js-format.minifyError") + ": " + r.failure().message);
  return Outcome::result(std::move(r.value()));
#else
  (void)inv;
  return Outcome::error("The JavaScript minifier is not available in this build.");
#endif
}

Outcome run(const Invocation& inv) {
  if (inv.choice(qb::jsformat::kModes, "mode") == qb::jsformat::Mode::Minify) return minify(inv);
  // The same text as formatJs gives, streamed.
  if (inv.input.empty()) return Outcome::result({});
  return qb::beautify::laidOutcome(inv.input, qb::beautify::layOutJs,
                                   qb::jsformat::indentSize(inv.choice(qb::jsformat::kIndents, "indent")));
}

}  // namespace

Tool jsFormatCliTool() {
  Tool tool;
  tool.id = "js-format";
  tool.summary = "Format or minify JavaScript";
  tool.options = {Option::choice("mode", qb::jsformat::kModes, qb::jsformat::Mode::Format, "which button: Format or Minify"),
                  Option::choice("indent", qb::jsformat::kIndents, qb::jsformat::Indent::Two, "indent size for Format")};
  tool.run = run;
  return tool;
}

}  // namespace qb::cli
