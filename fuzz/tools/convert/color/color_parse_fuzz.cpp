// libFuzzer target: any text through the colour reader. Checks: a colour prints as HEX that reads
// back as the same colour, percentages stay within 0-100 and the hue within 0-360.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tools/convert/color/color_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const qb::color::Reading r = qb::color::read(in);
  if (r.color.has_value() == r.invalid && r.color) std::abort();
  if (!r.color) return 0;
  if (qb::color::parseColor(r.out.hex) != r.color) std::abort();
  int h = -1, s = -1, l = -1;
  if (std::sscanf(r.out.hsl.c_str(), "hsl(%d, %d%%, %d%%)", &h, &s, &l) != 3) std::abort();
  if (h < 0 || h > 360 || s < 0 || s > 100 || l < 0 || l > 100) std::abort();
  return 0;
}
