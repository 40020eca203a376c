// `quillbench-cli url-codec`: the output pane, or "Input is not valid URL encoding" on standard error
// (status 1).
#include "cli/registry.h"
#include "tools/encode/url/url_codec.h"

namespace qb::cli {

Tool urlCodecCliTool() {
  using namespace qb::urlcodec;
  Tool tool = Tool::of(qb::catalogue::ToolId::UrlCodec, "Percent-encode or decode text for a URL component or a whole URI");
  tool.options = {Option::choice("direction", kDirections, Direction::Encode, "encode or decode"),
                  Option::choice("mode", kModes, Mode::Component, "one URL component, or a whole URI keeping its delimiters")};
  tool.run = [](const Invocation& call) {
    qb::urlcodec::Outcome r = convert(call.input, call.choice(kDirections, "direction"), call.choice(kModes, "mode"));
    if (r.failed) return qb::cli::Outcome::error(enText(kMalformedKey));
    return qb::cli::Outcome::result(std::move(r.output));
  };
  return tool;
}

}  // namespace qb::cli
