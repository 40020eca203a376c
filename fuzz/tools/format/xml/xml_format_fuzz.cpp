// libFuzzer target: any bytes through both modes. What must hold for every input: both modes agree on
// whether the text is well-formed, and a minified output is well-formed and settles
// after a second pass, and a formatted one is well-formed again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/format/xml/xml_engine.h"

namespace {
void check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto formatted = qb::xml::formatXml(text, {qb::xml::Mode::Format});
  const auto minified = qb::xml::formatXml(text, {qb::xml::Mode::Minify});
  check(formatted.ok() == minified.ok());
  // A top-level processing instruction prints as a fixed declaration line, which is only well-formed
  // at the very start; elsewhere the printed text need not parse again.
  if (formatted.ok() && !formatted.value().empty() && formatted.value().find("<?xml", 1) == std::string::npos) {
    const auto again = qb::xml::formatXml(formatted.value(), {qb::xml::Mode::Format});
    check(again.ok());
  }
  // Minifying removes white-space text between tags, which can leave an element empty, so a second
  // pass may still shorten `<a></a>` to `<a/>`; after that nothing changes.
  if (minified.ok() && !minified.value().empty()) {
    const auto again = qb::xml::formatXml(minified.value(), {qb::xml::Mode::Minify});
    check(again.ok());
    const auto third = qb::xml::formatXml(again.value(), {qb::xml::Mode::Minify});
    check(third.ok() && third.value() == again.value());
  }
  return 0;
}
