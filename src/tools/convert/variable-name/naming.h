#pragma once
// Variable-name converter engine: a phrase or identifier is split into lower-case words and written
// in eight naming styles. Case boundaries are seen only between ASCII characters (a1B, XMLParser);
// words are separated by the wide white-space set, "_" and "-"; lower- and upper-casing use Unicode
// full case mapping (a leading ß capitalises to SS).
//
// The words are held compactly (their letters in one string, an end offset per word), and each
// style can be written in pieces into a sink, so that a large text costs a few times its size
// however many styles are printed.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qb::varname {

// The lower-cased words of a text: word i is letters[ends[i-1] .. ends[i]).
struct WordList {
  std::string letters;
  std::vector<std::size_t> ends;

  std::size_t size() const { return ends.size(); }
  bool empty() const { return ends.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(letters).substr(begin, ends[i] - begin);
  }
};

WordList wordsOf(std::string_view text);
std::vector<std::string> splitWords(std::string_view text);

// The eight styles in display order; their names are the labels, the same in every locale.
inline constexpr std::array<const char*, 8> kStyleNames = {"camelCase",  "PascalCase", "snake_case", "CONSTANT_CASE",
                                                            "kebab-case", "dot.case",   "path/case",  "Title Case"};

// Writes style `style` (an index into kStyleNames) of the words into `sink`, in pieces of a few
// tens of kilobytes that together are the whole value. Nothing is written for no words.
using Sink = std::function<void(std::string_view)>;
void writeStyle(const WordList& words, std::size_t style, const Sink& sink);

// The eight values, or none at all when the text holds no word.
struct Styles {
  WordList words;
  std::array<std::string, 8> values;
  bool empty() const { return words.empty(); }
};
Styles styles(std::string_view text);

inline constexpr std::string_view kSample = "user profile name";

}  // namespace qb::varname
