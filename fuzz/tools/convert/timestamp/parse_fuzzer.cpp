// Feeds arbitrary bytes to the two text readers of the timestamp engine and checks what they
// promise: no crash, a valid result always inside the range, and every valid instant laid out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text/text.h"
#include "tools/convert/timestamp/timestamp_engine.h"

namespace ts = qb::timestamp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ts::Converter conv("Europe/Berlin");
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const ts::Parsed t = ts::parseTimestamp(text);
  if (t.valid()) {
    if (!ts::inRange(t.ms)) std::abort();
    if (ts::isoText(t.ms).empty() || ts::utcText(t.ms).empty() || conv.localText(t.ms).empty()) std::abort();
    if (conv.relativeText(t.ms, 1728451200000, "en-US").empty()) std::abort();
  }

  const ts::Parsed d = conv.parseDatetime(text);
  if (d.valid()) {
    if (!ts::inRange(d.ms)) std::abort();
    if (conv.localText(d.ms).empty()) std::abort();
  }
  if (d.empty() != qb::text::isBlank(text)) std::abort();
  return 0;
}
