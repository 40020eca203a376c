// libFuzzer target: the first byte picks the dialect and keyword case, the rest is the text. What
// must hold for every input: no crash or hang; a formatted text formats again to itself; minify gives
// the formatted text with its white space collapsed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/format/sql/sql_engine.h"

namespace {
void check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  qb::sql::Options options;
  options.dialect = static_cast<qb::sql::Dialect>(data[0] % qb::sql::kDialectCount);
  options.keywordCase = (data[0] & 0x80) ? qb::sql::KeywordCase::Preserve : qb::sql::KeywordCase::Upper;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto formatted = qb::sql::formatSql(text, options);
  if (!formatted.ok()) return 0;
  const auto again = qb::sql::formatSql(formatted.value(), options);
  check(again.ok() && again.value() == formatted.value());
  options.mode = qb::sql::Mode::Minify;
  const auto minified = qb::sql::formatSql(text, options);
  check(minified.ok() && minified.value() == qb::sql::collapseWhiteSpace(formatted.value()));
  return 0;
}
