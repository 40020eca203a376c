// `quillbench-cli variable-name`: the eight naming styles as lines labelled by style name; nothing
// when the input holds no word. The words are split once and each style is streamed to standard
// output in turn, so that no style is ever held whole.
#include <memory>

#include "cli/registry.h"
#include "tools/convert/variable-name/naming.h"

namespace qb::cli {

Tool variableNameCliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::VariableName, "Split a phrase or identifier into words and write them in eight naming styles");
  tool.run = [](const Invocation& call) {
    auto words = std::make_shared<const qb::varname::WordList>(qb::varname::wordsOf(call.input));
    if (words->empty()) return Outcome::result({});
    return Outcome::streamed([words](const Outcome::Sink& sink) {
      for (std::size_t i = 0; i < qb::varname::kStyleNames.size(); ++i) {
        sink(qb::varname::kStyleNames[i]);
        sink("\t");
        qb::varname::writeStyle(*words, i, sink);
        sink("\n");
      }
    });
  };
  return tool;
}

}  // namespace qb::cli
