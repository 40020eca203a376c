// `quillbench-cli markdown-html`: standard input converted in the chosen direction; the output pane on
// standard output, or the error line ("Parse error: …") on standard error.
#include "cli/registry.h"
#include "tools/convert/markdown-html/markdown_engine.h"

namespace qb::cli {

Tool markdownHtmlCliTool() {
  using namespace qb::markdown;
  Tool tool = Tool::of(qb::catalogue::ToolId::MarkdownHtml, "Convert GitHub Flavored Markdown to HTML, or HTML to Markdown");
  tool.options = {Option::choice("direction", kDirections, Direction::ToHtml, "Markdown to HTML, or HTML to Markdown")};
  tool.run = [](const Invocation& call) {
    qb::Result<std::string> result = convert(call.input, call.choice(kDirections, "direction"));
    if (!result) return Outcome::failure(result.failure(), enText("tools.markdown-html.parseError"));
    return Outcome::result(std::move(result.value()));
  };
  return tool;
}

}  // namespace qb::cli
