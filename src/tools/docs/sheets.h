#pragma once
// The seven cheat sheets and their search, without Qt. Each sheet's content is a table of its own
// (content/*.cpp): ordered sections of entries, each a name (command, syntax or code), a one-line
// description in Simplified Chinese and an optional example (which may span lines). The content is
// the same in every interface language.
//
// Search: the query is trimmed (wide white space) and lower-cased with the Unicode default case
// mapping; an entry is kept when its lower-cased name, description or example contains the query;
// a section without kept entries is dropped. An empty query keeps everything.

#include <string>
#include <string_view>
#include <vector>

namespace qb::docs {

struct Item {
  std::string name;
  std::string desc;
  std::string example;  // empty: the entry has no example
};

struct Section {
  std::string title;
  std::vector<Item> items;
};

struct Sheet {
  std::string toolId;  // doc-sql ...
  std::string path;    // /docs/sql ...
  std::vector<Section> sections;
};

// The seven sheets in catalogue order.
const std::vector<const Sheet*>& sheets();
const Sheet* sheetByPath(std::string_view path);
const Sheet* sheetByToolId(std::string_view toolId);

// The Unicode default lower-case mapping of UTF-8 text.
std::string lowerCase(std::string_view text);

struct ShownSection {
  const Section* section;
  std::vector<const Item*> items;  // in order
};

// The sections and entries that the search text leaves on the sheet (empty: "No matching entries"
// when the trimmed query is not empty).
std::vector<ShownSection> search(const Sheet& sheet, std::string_view query);

// Whether the trimmed query is empty (everything is shown).
bool isEmptyQuery(std::string_view query);

}  // namespace qb::docs
