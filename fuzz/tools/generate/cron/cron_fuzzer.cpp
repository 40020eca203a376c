// Feeds arbitrary bytes to both cron engines and the builder's field derivations and checks what
// they promise: no crash or hang; an expression the schedule engine accepts yields runs that are
// whole seconds and strictly increasing (also across Berlin's daylight-saving changes); every
// description is non-empty UTF-8 with no placeholder left; a field state rebuilds to a text that
// derives the same state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/text/text.h"
#include "common/zone/zone.h"
#include "tools/generate/cron/builder.h"
#include "tools/generate/cron/describe.h"
#include "tools/generate/cron/schedule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const qb::zone::Zone berlin = qb::zone::Zone::named("Europe/Berlin").value_or(qb::zone::Zone::utc());
  if (size > 4096) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  for (const auto& language : qb::cron::kLanguages) {
    const auto d = qb::cron::describe(text, language.value);
    if (d.ok() && (d.value().empty() || d.value().find("%s") != std::string::npos || !qb::text::isUtf8(d.value())))
      std::abort();
  }

  const auto schedule = qb::cron::parseSchedule(text);
  if (schedule.ok()) {
    // Start moments spread over years, from the input's first bytes.
    std::int64_t start = 1700000000000;
    for (std::size_t i = 0; i < size && i < 4; ++i) start += static_cast<std::int64_t>(data[i]) * 86400000LL * 37;
    qb::cron::Cursor cursor(schedule.value(), berlin, start + 123);
    std::int64_t last = start + 123;
    for (int i = 0; i < 5; ++i) {
      const auto run = cursor.next();
      if (!run) break;
      if (*run <= last || *run % 1000 != 0) std::abort();
      last = *run;
    }
  }

  if (const auto states = qb::cron::fieldStates(text)) {
    const std::string rebuilt = qb::cron::expressionText(*states);
    const auto again = qb::cron::fieldStates(rebuilt);
    if (!again || qb::cron::expressionText(*again) != rebuilt) std::abort();
  }
  return 0;
}
