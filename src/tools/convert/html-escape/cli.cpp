// `quillbench-cli html-escape`: the output pane of the chosen direction (neither can fail).
#include "cli/registry.h"
#include "tools/convert/html-escape/html_escape.h"

namespace qb::cli {

Tool htmlEscapeCliTool() {
  using namespace qb::htmlescape;
  Tool tool;
  tool.id = "html-escape";
  tool.summary = "Escape the five HTML special characters, or turn HTML into its plain text";
  std::vector<std::string> ids;
  for (const auto& c : kDirections) ids.emplace_back(c.id);
  tool.options = {Option::choice("direction", ids, "escape", "escape the text, or unescape HTML to text")};
  tool.run = [](const Invocation& call) {
    const Direction d = choiceFromId<Direction>(kDirections, call.option("direction")).value_or(Direction::Escape);
    return Outcome::result(convert(call.input, d));
  };
  return tool;
}

}  // namespace qb::cli
