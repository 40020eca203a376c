// `quillbench-cli base64`: the output pane, or "Invalid Base64 input" on standard error (status 1).
#include "cli/registry.h"
#include "tools/encode/base64/base64_engine.h"

namespace qb::cli {

// Describes the command's two options and runs the same engine conversion as the view, turning its
// outcome into a result or an error.
Tool base64CliTool() {
  using namespace qb::base64;
  Tool tool = Tool::of(qb::catalogue::ToolId::Base64, "Encode text as Base64 (standard or URL-safe) or decode Base64 to UTF-8 text");
  tool.options = {Option::choice("direction", kDirections, Direction::Encode, "encode or decode"),
                  Option::toggle("url-safe", false, "encode with the URL-safe alphabet, without padding")};
  tool.run = [](const Invocation& call) {
    // Decoding ignores url-safe and takes both alphabets. When encoding, "a" gives "YQ==" without
    // it and "YQ" with it.
    qb::base64::Outcome r = convert(call.input, call.choice(kDirections, "direction"), call.on("url-safe"));
    if (r.failed) return qb::cli::Outcome::error(enText(kInvalidKey));
    return qb::cli::Outcome::result(std::move(r.output));
  };
  return tool;
}

}  // namespace qb::cli
