// `quillbench-cli binary`: standard input is the number, read in --source-base; the four bases as
// labelled lines (empty values for blank input), or "Invalid number" on standard error (status 1).
#include "cli/registry.h"
#include "tools/convert/binary/radix_engine.h"

namespace qb::cli {

Tool binaryCliTool() {
  using namespace qb::radix;
  Tool tool;
  tool.id = "binary";
  tool.summary = "Convert a non-negative integer of any size between bases 2, 8, 10 and 16";
  std::vector<std::string> ids;
  for (const auto& c : kBases) ids.emplace_back(c.id);
  tool.options = {Option::choice("source-base", ids, "10", "the base the input is written in")};
  tool.run = [](const Invocation& call) {
    const Base base = choiceFromId<Base>(kBases, call.option("source-base")).value_or(Base::Dec);
    const Conversion c = convert(call.input, base);
    if (c.invalid) return Outcome::error(enText("tools.binary.invalidNumber"));
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 0; i < 4; ++i) fields.emplace_back(enText(kLabelKeys[i]), c.digits[i]);
    return Outcome::result(fieldLines(fields));
  };
  return tool;
}

}  // namespace qb::cli
