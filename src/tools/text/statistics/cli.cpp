// `quillbench-cli text-stats`: the nine counts of standard input, one labelled line each, in the
// view's order and with its en-US labels.
#include "cli/registry.h"
#include "tools/text/statistics/text_stats.h"

#include <string>

namespace qb::cli {

Tool textStatsCliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::TextStats,
                       "Characters, words (CJK aware), sentences, paragraphs, lines and UTF-8 bytes of the input");
  tool.run = [](const Invocation& call) {
    const qb::textstats::Counts counts = qb::textstats::count(call.input);
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& item : qb::textstats::kItems) {
      fields.emplace_back(enText((std::string("tools.text-stats.") + item.key).c_str()),
                          std::to_string(counts.*item.value));
    }
    return Outcome::result(fieldLines(fields));
  };
  return tool;
}

}  // namespace qb::cli
