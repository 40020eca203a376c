#pragma once
// Variable-name converter engine: a phrase or identifier is split into lower-case words and written
// in eight naming styles. Case boundaries are seen only between ASCII characters (a1B, XMLParser);
// words are separated by the wide white-space set, "_" and "-"; lower- and upper-casing use Unicode
// full case mapping (a leading ß capitalises to SS).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qb::varname {

std::vector<std::string> splitWords(std::string_view text);

// The eight styles in display order; their names are the labels, the same in every locale.
inline constexpr std::array<const char*, 8> kStyleNames = {"camelCase",  "PascalCase", "snake_case", "CONSTANT_CASE",
                                                            "kebab-case", "dot.case",   "path/case",  "Title Case"};

// The eight values, or none at all when the text holds no word.
struct Styles {
  std::vector<std::string> words;
  std::array<std::string, 8> values;
  bool empty() const { return words.empty(); }
};
Styles styles(std::string_view text);

inline constexpr std::string_view kSample = "user profile name";

}  // namespace qb::varname
