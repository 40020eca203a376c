// `quillbench-cli binary`: standard input is the number, read in --source-base; the four bases as
// labelled lines (empty values for blank input), or "Invalid number" on standard error (status 1).
// The number is read once; each base is then written to standard output in turn, so that a huge
// number never has its four outputs in memory together.
#include <memory>

#include "cli/registry.h"
#include "tools/convert/binary/radix_engine.h"

namespace qb::cli {

Tool binaryCliTool() {
  using namespace qb::radix;
  Tool tool = Tool::of(qb::catalogue::ToolId::Binary, "Convert a non-negative integer of any size between bases 2, 8, 10 and 16");
  tool.options = {Option::choice("source-base", kBases, Base::Dec, "the base the input is written in")};
  tool.run = [](const Invocation& call) {
    auto reading = std::make_shared<Reading>(read(call.input, call.choice(kBases, "source-base")));
    if (reading->kind == Reading::Kind::Invalid) return Outcome::error(enText("tools.binary.invalidNumber"));
    if (reading->kind == Reading::Kind::Blank) {
      std::vector<std::pair<std::string, std::string>> fields;
      for (const char* key : kLabelKeys) fields.emplace_back(enText(key), std::string());
      return Outcome::result(fieldLines(fields));
    }
    return Outcome::streamed([reading](const Outcome::Sink& sink) {
      for (std::size_t i = 0; i < kOutputBases.size(); ++i) {
        sink(enText(kLabelKeys[i]));
        sink("\t");
        reading->number.write(kOutputBases[i], sink);
        sink("\n");
      }
    });
  };
  return tool;
}

}  // namespace qb::cli
