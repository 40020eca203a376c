// `quillbench-cli xml-format`: standard input through the engine in the chosen mode; the output pane
// on standard output, or the error line ("Invalid XML: …") on standard error.
#include "cli/registry.h"
#include "tools/format/xml/xml_engine.h"

namespace qb::cli {

Tool xmlFormatCliTool() {
  using namespace qb::xml;
  Tool tool = Tool::of(qb::catalogue::ToolId::XmlFormat, "Check that XML is well-formed and print it indented or minified");
  tool.options = {Option::choice("mode", kModes, Mode::Format, "print indented by two spaces, or minified")};
  tool.run = [](const Invocation& call) {
    qb::Result<std::string> result = formatXml(call.input, {call.choice(kModes, "mode")});
    if (!result) return Outcome::failure(result.failure(), enText("tools.xml-format.invalidXml"));
    return Outcome::result(std::move(result.value()));
  };
  return tool;
}

}  // namespace qb::cli
