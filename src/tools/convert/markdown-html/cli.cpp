// `quillbench-cli markdown-html`: standard input converted in the chosen direction; the output pane on
// standard output, or the error line ("Parse error: …") on standard error.
#include "cli/registry.h"
#include "tools/convert/markdown-html/markdown_engine.h"

namespace qb::cli {

Tool markdownHtmlCliTool() {
  Tool tool;
  tool.id = "markdown-html";
  tool.summary = "Convert GitHub Flavored Markdown to HTML, or HTML to Markdown";
  tool.options = {Option::choice("direction", {"toHtml", "toMd"}, "toHtml", "Markdown to HTML, or HTML to Markdown")};
  tool.run = [](const Invocation& call) {
    const auto direction =
        call.option("direction") == "toMd" ? qb::markdown::Direction::ToMarkdown : qb::markdown::Direction::ToHtml;
    qb::Result<std::string> result = qb::markdown::convert(call.input, direction);
    if (!result) return Outcome::error(enText("tools.markdown-html.parseError") + ": " + result.failure().message);
    return Outcome::result(std::move(result.value()));
  };
  return tool;
}

}  // namespace qb::cli
