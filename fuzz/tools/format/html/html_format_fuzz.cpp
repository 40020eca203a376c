// Feeds arbitrary bytes to the HTML formatter in both modes: no crash or hang, and the layout
// (embedded style and script included) moves only white space.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/tools/format/css/layout_check.h"
#include "tools/format/html/html_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto formatted = qb::htmlformat::formatHtml(text, qb::htmlformat::Mode::Format);
  if (formatted.error.empty()) qb::fuzz::expectOnlySpaceChanged(text, formatted.output);
  (void)qb::htmlformat::formatHtml(text, qb::htmlformat::Mode::Minify);
  return 0;
}
