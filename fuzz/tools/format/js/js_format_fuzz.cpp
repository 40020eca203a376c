// Feeds arbitrary bytes to the JavaScript layout with both indents: no crash or hang, and only white
// space moves.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/tools/format/css/layout_check.h"
#include "tools/format/js/js_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto indent : {qb::jsformat::Indent::Two, qb::jsformat::Indent::Four}) {
    const auto r = qb::jsformat::formatJs(text, indent);
    if (r.error.empty()) qb::fuzz::expectOnlySpaceChanged(text, r.output);
  }
  return 0;
}
