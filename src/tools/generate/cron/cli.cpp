// `quillbench-cli cron`: reads the expression; prints the description, then each of the next five
// runs in the process's time zone (TZ), one line each, every line ended by a line feed. An invalid
// expression prints the builder's one error text.
#include <chrono>

#include "cli/registry.h"
#include "tools/generate/cron/builder.h"

namespace qb::cli {

Tool cronCliTool() {
  Tool tool;
  tool.id = "cron";
  tool.summary = "Describe a five-field cron expression and list its next five runs";
  tool.takesLocale = true;
  tool.takesNow = true;
  tool.run = [](const Invocation& call) {
    const auto localeIt = call.options.find("locale");
    const std::string locale = localeIt == call.options.end() || localeIt->second.empty() ? "en-US" : localeIt->second;
    const auto nowIt = call.options.find("now");
    const std::int64_t now =
        nowIt == call.options.end() || nowIt->second.empty()
            ? std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()
            : std::stoll(nowIt->second);
    const qb::cron::Evaluation e =
        qb::cron::evaluate(call.input, qb::cron::languageForLocale(locale), qb::cron::systemZone(), now);
    if (!e.valid) return Outcome::error(enText("tools.cron.invalid"));
    std::string out = e.description + "\n";
    for (const std::string& run : e.runs) out += run + "\n";
    return Outcome::result(std::move(out));
  };
  return tool;
}

}  // namespace qb::cli
