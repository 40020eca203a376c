// `quillbench-cli variable-name`: the eight naming styles as lines labelled by style name; nothing
// when the input holds no word.
#include "cli/registry.h"
#include "tools/convert/variable-name/naming.h"

namespace qb::cli {

Tool variableNameCliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::VariableName, "Split a phrase or identifier into words and write them in eight naming styles");
  tool.run = [](const Invocation& call) {
    const qb::varname::Styles s = qb::varname::styles(call.input);
    if (s.empty()) return Outcome::result({});
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 0; i < s.values.size(); ++i) fields.emplace_back(qb::varname::kStyleNames[i], s.values[i]);
    return Outcome::result(fieldLines(fields));
  };
  return tool;
}

}  // namespace qb::cli
