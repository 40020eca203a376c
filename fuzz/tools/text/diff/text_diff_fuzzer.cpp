// Two texts cut from the input (the first byte picks the mode and where to cut): the changes must
// rebuild both texts exactly, common runs must be equal in both, line-mode rows hold no line feed,
// and the counts must match the rows. A second run with a tiny budget must end cleanly.
#include "tools/text/diff/text_diff.h"

#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const qb::diff::Mode mode = (data[0] & 1) ? qb::diff::Mode::Word : qb::diff::Mode::Line;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t cut = rest.empty() ? 0 : (static_cast<std::size_t>(data[0] >> 1) * rest.size()) / 127;
  const std::string_view a = rest.substr(0, std::min(cut, rest.size())), b = rest.substr(std::min(cut, rest.size()));

  const qb::diff::Changes found = qb::diff::changes(a, b, mode);
  if (found.status != qb::diff::SearchStatus::Done) std::abort();
  std::string ra, rb;
  for (const qb::diff::Change& c : found.changes) {
    if (c.text.empty()) std::abort();
    if (c.kind != qb::diff::Kind::Add) ra += c.text;
    if (c.kind != qb::diff::Kind::Del) rb += c.text;
  }
  if (ra != a || rb != b) std::abort();

  const qb::diff::Diff diff = qb::diff::diffTexts(a, b, mode);
  std::size_t added = 0, removed = 0;
  for (const qb::diff::Row& r : diff.rows) {
    if (r.text.empty()) std::abort();
    if (mode == qb::diff::Mode::Line && r.text.find('\n') != std::string::npos) std::abort();
    added += r.kind == qb::diff::Kind::Add;
    removed += r.kind == qb::diff::Kind::Del;
  }
  if (added != diff.added || removed != diff.removed) std::abort();

  const auto tiny = qb::diff::diffTexts(a, b, mode, 1024);
  if (tiny.outcome == qb::diff::Outcome::Rows && tiny.rows != diff.rows) std::abort();
  return 0;
}
