// Line-ending detection and normalisation, base indent.

#include "tools/format/beautifier/source.h"

namespace qb::beautify {

namespace {

bool isSeparator(std::string_view s, std::size_t i) {
  return i + 2 < s.size() + 0 && static_cast<unsigned char>(s[i]) == 0xE2 && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
         (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9);
}

}  // namespace

Source prepareSource(std::string_view input, bool jsSeparators) {
  Source src;
  src.text.reserve(input.size());
  for (std::size_t i = 0; i < input.size(); ++i) {
    const char c = input[i];
    if (c == '\r') {
      const bool pair = i + 1 < input.size() && input[i + 1] == '\n';
      if (src.eol.empty()) src.eol = pair ? "\r\n" : "\r";
      if (pair) ++i;
      src.text.push_back('\n');
    } else if (c == '\n') {
      if (src.eol.empty()) src.eol = "\n";
      src.text.push_back('\n');
    } else if (jsSeparators && c == '\xE2' && isSeparator(input, i)) {
      if (src.eol.empty()) src.eol = std::string(input.substr(i, 3));
      src.text.push_back('\n');
      i += 2;
    } else {
      src.text.push_back(c);
    }
  }
  if (src.eol.empty()) src.eol = "\n";
  std::size_t n = 0;
  while (n < src.text.size() && (src.text[n] == ' ' || src.text[n] == '\t')) ++n;
  src.baseIndent = src.text.substr(0, n);
  return src;
}

}  // namespace qb::beautify
