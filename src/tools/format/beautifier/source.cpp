// Line-ending detection and normalisation, base indent.

#include "tools/format/beautifier/source.h"

namespace qb::beautify {

namespace {

// Prepares input for a layout: it finds the line ending to use, turns line breaks into line feeds
// and takes the leading spaces and tabs as the base indent. Input with no carriage return, and no
// separator where those count, is viewed in place; otherwise the converted text is built inside
// the Source. prepareSource() appends to that text and tests whether eol is still empty, so it
// needs a fresh Source.
bool isSeparator(std::string_view s, std::size_t i) {
  return i + 2 < s.size() && static_cast<unsigned char>(s[i]) == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
         (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9);
}

}  // namespace

void prepareSource(std::string_view input, bool jsSeparators, Source& src) {
  std::size_t first = 0;
  while (first < input.size() && input[first] != '\r' && !(jsSeparators && isSeparator(input, first))) ++first;
  if (first == input.size()) {
    src.text = input;
    src.eol = "\n";
    std::size_t n = 0;
    while (n < input.size() && (input[n] == ' ' || input[n] == '\t')) ++n;
    src.baseIndent = std::string(input.substr(0, n));
    return;
  }
  std::string& text = src.normalised;
  text.reserve(input.size());
  // Copies stretches without a carriage return (or, for JavaScript, a separator's lead byte) at once.
  std::size_t i = 0;
  while (i < input.size()) {
    std::size_t j = i;
    // Until the ending is known a line feed also stops the copy; afterwards line feeds are copied
    // along with the rest.
    if (src.eol.empty()) {
      while (j < input.size() && input[j] != '\r' && input[j] != '\n' && !(jsSeparators && input[j] == '\xE2')) ++j;
    } else {
      while (j < input.size() && input[j] != '\r' && !(jsSeparators && input[j] == '\xE2')) ++j;
    }
    text.append(input.substr(i, j - i));
    if (j >= input.size()) break;
    const char c = input[j];
    if (c == '\r') {
      // "a\r\nb" sets eol to "\r\n", appends one line feed and moves on by two, so the pair counts
      // as one break.
      const bool pair = j + 1 < input.size() && input[j + 1] == '\n';
      if (src.eol.empty()) src.eol = pair ? "\r\n" : "\r";
      text.push_back('\n');
      i = j + (pair ? 2 : 1);
    } else if (c == '\n') {
      src.eol = "\n";
      text.push_back('\n');
      i = j + 1;
    } else if (isSeparator(input, j)) {
      if (src.eol.empty()) src.eol = std::string(input.substr(j, 3));
      text.push_back('\n');
      i = j + 3;
    } else {
      // The lead byte 0xE2 belonged to some other character; its remaining bytes follow with the
      // next stretch.
      text.push_back(c);
      i = j + 1;
    }
  }
  if (src.eol.empty()) src.eol = "\n";
  std::size_t n = 0;
  while (n < text.size() && (text[n] == ' ' || text[n] == '\t')) ++n;
  src.baseIndent = text.substr(0, n);
  src.text = text;
}

}  // namespace qb::beautify
