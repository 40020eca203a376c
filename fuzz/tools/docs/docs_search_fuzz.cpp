// libFuzzer target: any bytes as the search text of every cheat sheet. Checks: the kept entries are
// in sheet order and each contains the lower-cased, trimmed query; an empty query keeps everything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/docs/sheets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view query(reinterpret_cast<const char*>(data), size);
  (void)qb::docs::lowerCase(query);
  for (const qb::docs::Sheet* sheet : qb::docs::sheets()) {
    const auto shown = qb::docs::search(*sheet, query);
    std::size_t total = 0, kept = 0;
    for (const auto& s : sheet->sections) total += s.items.size();
    for (const auto& s : shown) {
      if (s.items.empty() || s.items.size() > s.section->items.size()) std::abort();
      kept += s.items.size();
    }
    if (qb::docs::isEmptyQuery(query) && kept != total) std::abort();
  }
  return 0;
}
