// `quillbench-cli xml-format`: standard input through the engine in the chosen mode; the output pane
// on standard output, or the error line ("Invalid XML: …") on standard error.
#include "cli/registry.h"
#include "tools/format/xml/xml_engine.h"

namespace qb::cli {

Tool xmlFormatCliTool() {
  Tool tool;
  tool.id = "xml-format";
  tool.summary = "Check that XML is well-formed and print it indented or minified";
  tool.options = {Option::choice("mode", {"format", "minify"}, "format", "print indented by two spaces, or minified")};
  tool.run = [](const Invocation& call) {
    qb::xml::Options options;
    options.mode = call.option("mode") == "minify" ? qb::xml::Mode::Minify : qb::xml::Mode::Format;
    qb::Result<std::string> result = qb::xml::formatXml(call.input, options);
    if (!result) return Outcome::error(enText("tools.xml-format.invalidXml") + ": " + result.failure().message);
    return Outcome::result(std::move(result.value()));
  };
  return tool;
}

}  // namespace qb::cli
