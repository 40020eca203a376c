// `quillbench-cli color`: standard input is the colour text; the four notations as labelled lines,
// with empty values for blank input, or "Invalid color value" on standard error (status 1).
#include "cli/registry.h"
#include "tools/convert/color/color_engine.h"

namespace qb::cli {

Tool colorCliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::Color, "Read a hex colour (3 or 6 digits) and print it as HEX, RGB, HSL and HSV");
  tool.run = [](const Invocation& call) {
    const qb::color::Reading reading = qb::color::read(call.input);
    if (reading.invalid) return Outcome::error(enText("tools.color.invalidColor"));
    const auto& o = reading.out;
    return Outcome::result(fieldLines({{qb::color::kLabels[0], o.hex},
                                       {qb::color::kLabels[1], o.rgb},
                                       {qb::color::kLabels[2], o.hsl},
                                       {qb::color::kLabels[3], o.hsv}}));
  };
  return tool;
}

}  // namespace qb::cli
