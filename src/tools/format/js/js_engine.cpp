// JavaScript formatter engine (Format): the layout, with unexpected failures turned into a message.

#include "tools/format/js/js_engine.h"

#include "tools/format/beautifier/beautifier.h"
#include "tools/format/beautifier/format_or_minify.h"

namespace qb::jsformat {

Result formatJs(std::string_view text, Indent indent) {
  if (text.empty()) return {};
  return qb::beautify::guarded([&] { return qb::beautify::beautifyJs(text, indentSize(indent)); });
}

}  // namespace qb::jsformat
