// Slug: trim, lower-case when asked, then one pass that writes ASCII letters and digits and turns
// every run of anything else into one separator, never at the start or the end.
#include "tools/convert/url-path/slug.h"

#include "common/text/case_map.h"
#include "common/text/text.h"

namespace qb::urlpath {

namespace {
bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

std::string slug(std::string_view text, const Options& options) {
  const std::string_view trimmed = qb::text::trimWide(text);
  const std::string mapped = options.lowercase ? qb::text::toLowerFull(trimmed) : std::string(trimmed);
  const char sep = options.separator == Separator::Hyphen ? '-' : '_';
  std::string out;
  out.reserve(mapped.size());
  bool pending = false;  // a run of other characters seen since the last letter or digit
  for (const char c : mapped) {
    if (!isAsciiAlnum(c)) {
      pending = true;
      continue;
    }
    if (pending && !out.empty()) out.push_back(sep);
    pending = false;
    out.push_back(c);
  }
  return out;
}

std::string pathOf(std::string_view slug) {
  std::string path;
  if (slug.empty()) return path;
  path.reserve(slug.size() + 1);
  path.push_back('/');
  path.append(slug);
  return path;
}

}  // namespace qb::urlpath
