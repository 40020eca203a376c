// `quillbench-cli binary`: standard input is the number, read in --source-base; the four bases as
// labelled lines (empty values for blank input), or "Invalid number" on standard error (status 1).
#include "cli/registry.h"
#include "tools/convert/binary/radix_engine.h"

namespace qb::cli {

Tool binaryCliTool() {
  using namespace qb::radix;
  Tool tool = Tool::of(qb::catalogue::ToolId::Binary, "Convert a non-negative integer of any size between bases 2, 8, 10 and 16");
  tool.options = {Option::choice("source-base", kBases, Base::Dec, "the base the input is written in")};
  tool.run = [](const Invocation& call) {
    const Conversion c = convert(call.input, call.choice(kBases, "source-base"));
    if (c.invalid) return Outcome::error(enText("tools.binary.invalidNumber"));
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 0; i < 4; ++i) fields.emplace_back(enText(kLabelKeys[i]), c.digits[i]);
    return Outcome::result(fieldLines(fields));
  };
  return tool;
}

}  // namespace qb::cli
