// JavaScript formatter engine (Format): the layout, with unexpected failures turned into a message.

#include "tools/format/js/js_engine.h"

#include <exception>
#include <new>

#include "tools/format/beautifier/beautifier.h"

namespace qb::jsformat {

Result formatJs(std::string_view text, Indent indent) {
  Result result;
  if (text.empty()) return result;
  try {
    qb::Result<std::string> laid = qb::beautify::beautifyJs(text, indentSize(indent));
    if (laid.ok())
      result.output = std::move(laid.value());
    else
      result.error = laid.failure().message;
  } catch (const std::bad_alloc&) {
    result.output.clear();
    result.error = "Not enough memory to format this text.";
  } catch (const std::exception& e) {
    result.output.clear();
    result.error = e.what();
  }
  return result;
}

}  // namespace qb::jsformat
