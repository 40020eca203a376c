// `quillbench-cli html-escape`: the output pane of the chosen direction (neither can fail).
#include "cli/registry.h"
#include "tools/convert/html-escape/html_escape.h"

namespace qb::cli {

Tool htmlEscapeCliTool() {
  using namespace qb::htmlescape;
  Tool tool = Tool::of(qb::catalogue::ToolId::HtmlEscape, "Escape the five HTML special characters, or turn HTML into its plain text");
  tool.options = {Option::choice("direction", kDirections, Direction::Escape, "escape the text, or unescape HTML to text")};
  tool.run = [](const Invocation& call) {
    return Outcome::result(convert(call.input, call.choice(kDirections, "direction")));
  };
  return tool;
}

}  // namespace qb::cli
