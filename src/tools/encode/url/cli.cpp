// `quillbench-cli url-codec`: the output pane, or "Input is not valid URL encoding" on standard error
// (status 1).
#include "cli/registry.h"
#include "tools/encode/url/url_codec.h"

namespace qb::cli {

Tool urlCodecCliTool() {
  using namespace qb::urlcodec;
  Tool tool;
  tool.id = "url-codec";
  tool.summary = "Percent-encode or decode text for a URL component or a whole URI";
  std::vector<std::string> directions, modes;
  for (const auto& c : kDirections) directions.emplace_back(c.id);
  for (const auto& c : kModes) modes.emplace_back(c.id);
  tool.options = {Option::choice("direction", directions, "encode", "encode or decode"),
                  Option::choice("mode", modes, "component", "one URL component, or a whole URI keeping its delimiters")};
  tool.run = [](const Invocation& call) {
    const Direction d = choiceFromId<Direction>(kDirections, call.option("direction")).value_or(Direction::Encode);
    const Mode m = choiceFromId<Mode>(kModes, call.option("mode")).value_or(Mode::Component);
    qb::urlcodec::Outcome r = convert(call.input, d, m);
    if (r.failed) return qb::cli::Outcome::error(enText(kMalformedKey));
    return qb::cli::Outcome::result(std::move(r.output));
  };
  return tool;
}

}  // namespace qb::cli
