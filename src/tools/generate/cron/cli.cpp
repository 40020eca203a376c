// `quillbench-cli cron`: reads the expression; prints the description, then each of the next five
// runs in the process's time zone (TZ), one line each, every line ended by a line feed. An invalid
// expression prints the builder's one error text.
#include "cli/registry.h"
#include "tools/generate/cron/builder.h"

namespace qb::cli {

Tool cronCliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::Cron, "Describe a five-field cron expression and list its next five runs");
  tool.takesLocale = true;
  tool.takesNow = true;
  tool.run = [](const Invocation& call) {
    const qb::cron::Evaluation e = qb::cron::evaluate(call.input, qb::cron::languageForLocale(call.locale()),
                                                      qb::zone::Zone::local(), call.nowMs());
    if (!e.valid) return Outcome::error(enText("tools.cron.invalid"));
    std::string out = e.description + "\n";
    for (const std::string& run : e.runs) out += run + "\n";
    return Outcome::result(std::move(out));
  };
  return tool;
}

}  // namespace qb::cli
