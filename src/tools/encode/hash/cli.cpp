// `quillbench-cli hash`: the five digests of standard input, one labelled line each. When libcrypto
// cannot provide the SHA digests, MD5 alone is printed and the view's warning goes to standard error
// (a notice beside a result: exit status 0).
#include "cli/registry.h"
#include "tools/encode/hash/digest.h"

namespace qb::cli {

Tool hashCliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::Hash, "MD5, SHA-1, SHA-256, SHA-384 and SHA-512 of the input's UTF-8 bytes");
  tool.options = {Option::toggle("uppercase", false, "upper-case hexadecimal digits")};
  tool.run = [](const Invocation& call) {
    const auto digests = qb::digest::hashAll(call.input, call.on("uppercase"));
    std::vector<std::pair<std::string, std::string>> fields;
    for (const auto& row : digests->rows) fields.emplace_back(row.algorithm, row.hex);
    Outcome outcome = Outcome::result(fieldLines(fields));
    if (digests->shaMissing)
      outcome.err = enText("tools.hash.unavailable") + "\n";
    return outcome;
  };
  return tool;
}

}  // namespace qb::cli
