// libFuzzer target: any bytes through the parser, the key sort and both printers. Checks what must
// hold for every input: a result or an error, never both; a result is valid UTF-8 and formats to
// itself again (idempotence), and the minified and indented forms hold the same value. Printed to a
// sink (the command line's way, without a tree when keys are not sorted), every input gives the same
// text, validity and message as the whole computation.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/format/json/json_engine.h"

namespace {

bool validUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p;
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || end - p < n) return false;
    std::uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int i = 1; i < n; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    p += n;
  }
  return true;
}

void check(bool condition) {
  if (!condition) std::abort();
}

// The same options through prepare() and printTo() agree with `whole` in everything.
void checkStreamed(std::string_view text, const qb::json::Options& options, const qb::json::Result& whole) {
  qb::json::Formatter formatter;
  qb::json::Result prepared;
  std::string pieces;
  if (formatter.prepare(text, options, prepared)) formatter.printTo([&](std::string_view p) { pieces += p; });
  check(prepared.valid == whole.valid && prepared.error == whole.error && prepared.tooDeep == whole.tooDeep);
  check(pieces == whole.output);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  qb::json::Options options;
  options.sortKeys = size > 0 && (data[0] & 1);
  options.indent = size > 1 && (data[1] & 1) ? qb::json::Indent::Tab : qb::json::Indent::Two;
  options.collationLocale = "root";

  qb::json::Result formatted = qb::json::formatJson(text, options);
  checkStreamed(text, options, formatted);
  check(formatted.valid == formatted.error.empty() || (!formatted.valid && formatted.output.empty()));
  if (!formatted.valid) {
    check(formatted.output.empty());
    return 0;
  }
  check(validUtf8(formatted.output));
  check(qb::json::formatJson(formatted.output, options).output == formatted.output);

  options.mode = qb::json::Mode::Minify;
  qb::json::Result minified = qb::json::formatJson(text, options);
  check(minified.valid && validUtf8(minified.output));
  checkStreamed(text, options, minified);
  check(qb::json::formatJson(formatted.output, options).output == minified.output);
  return 0;
}
