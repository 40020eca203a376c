// The sheet table and the search. Each entry's lower-cased name, description and example are made
// once per process (with ICU's root locale, the Unicode default mapping), so a keystroke lower-cases
// only the query.
#include "tools/docs/sheets.h"

#include "common/text/text.h"
#include "tools/docs/content/content.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <map>

namespace qb::docs {

namespace {

struct Haystacks {
  std::vector<std::vector<std::string>> bySection;  // per entry: name, desc and example, lower-cased
};

const Haystacks& haystacksOf(const Sheet& sheet) {
  static std::map<const Sheet*, Haystacks> cache;
  auto it = cache.find(&sheet);
  if (it != cache.end()) return it->second;
  Haystacks h;
  for (const Section& s : sheet.sections) {
    std::vector<std::string> items;
    for (const Item& item : s.items)
      items.push_back(lowerCase(item.name) + '\n' + lowerCase(item.desc) + '\n' + lowerCase(item.example));
    h.bySection.push_back(std::move(items));
  }
  return cache.emplace(&sheet, std::move(h)).first->second;
}

}  // namespace

const std::vector<const Sheet*>& sheets() {
  static const std::vector<const Sheet*> all = {&content::sqlSheet(),      &content::gitSheet(),
                                                &content::linuxSheet(),    &content::markdownSheet(),
                                                &content::httpSheet(),     &content::regexSheet(),
                                                &content::curlSheet()};
  return all;
}

const Sheet* sheetByPath(std::string_view path) {
  for (const Sheet* s : sheets())
    if (s->path == path) return s;
  return nullptr;
}

const Sheet* sheetByToolId(std::string_view toolId) {
  for (const Sheet* s : sheets())
    if (s->toolId == toolId) return s;
  return nullptr;
}

std::string lowerCase(std::string_view text) {
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  u.toLower(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

bool isEmptyQuery(std::string_view query) { return qb::text::isBlank(query); }

std::vector<ShownSection> search(const Sheet& sheet, std::string_view query) {
  std::vector<ShownSection> shown;
  const std::string q = lowerCase(qb::text::trimWide(query));
  const Haystacks& hay = haystacksOf(sheet);
  for (std::size_t s = 0; s < sheet.sections.size(); ++s) {
    ShownSection section{&sheet.sections[s], {}};
    for (std::size_t i = 0; i < sheet.sections[s].items.size(); ++i) {
      // The three fields are joined by line feeds; a query can hold none (it is one line of a search
      // field), except when pasted, so match each field on its own then.
      const std::string& h = hay.bySection[s][i];
      bool hit = q.empty();
      if (!hit) {
        if (q.find('\n') == std::string::npos) {
          hit = h.find(q) != std::string::npos;
        } else {
          const Item& item = sheet.sections[s].items[i];
          hit = lowerCase(item.name).find(q) != std::string::npos || lowerCase(item.desc).find(q) != std::string::npos ||
                lowerCase(item.example).find(q) != std::string::npos;
        }
      }
      if (hit) section.items.push_back(&sheet.sections[s].items[i]);
    }
    if (!section.items.empty()) shown.push_back(std::move(section));
  }
  return shown;
}

}  // namespace qb::docs
