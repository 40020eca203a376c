// Feeds arbitrary bytes to the CSS formatter in both modes: no crash or hang, and the layout moves
// only white space.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/tools/format/css/layout_check.h"
#include "tools/format/css/css_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto formatted = qb::css::formatCss(text, qb::css::Mode::Format);
  if (formatted.error.empty()) qb::fuzz::expectOnlySpaceChanged(text, formatted.output);
  (void)qb::css::formatCss(text, qb::css::Mode::Minify);
  return 0;
}
