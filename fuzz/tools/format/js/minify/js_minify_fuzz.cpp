// libFuzzer target for the minifier. For every UTF-8 input (the CLI and the view never pass other
// bytes): a result or a syntax error, no crash or hang; a result parses again, both through the
// whole pipeline and through the printer alone.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text/text.h"
#include "tools/format/js/minify/js_minify.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (!qb::text::isUtf8(input)) return 0;
  auto r = qb::jsmin::minify(input);
  if (!r.ok()) {
    if (r.failure().message.empty()) std::abort();
    return 0;
  }
  auto again = qb::jsmin::minify(r.value());
  if (!again.ok()) std::abort();
  qb::jsmin::MinifyOptions plain;
  plain.compress = false;
  plain.mangle = false;
  if (!qb::jsmin::minify(r.value(), plain).ok()) std::abort();
  return 0;
}
