// libFuzzer target: any bytes through unescape (gumbo) and escape. Checks what must hold for every
// input: no crash or unbounded recursion; the text content of UTF-8 input is UTF-8; and, for UTF-8
// input without NUL or CR, unescaping the escaped text gives the text back less its leading white
// space (control characters and noncharacters included, which the parser keeps).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text/text.h"
#include "tools/convert/html-escape/html_escape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const std::string text = qb::htmlescape::unescape(in);
  // Lone surrogates (WTF-8, as text from the interface holds them) pass through; all else is UTF-8.
  if (qb::text::isUtf8(in) && !qb::text::isUtf8(text)) std::abort();
  const std::string escaped = qb::htmlescape::escape(in);
  if (qb::text::isUtf8(in) && in.find('\0') == std::string_view::npos && in.find('\r') == std::string_view::npos) {
    // White space the parser drops before the body: ASCII white space only.
    std::size_t lead = 0;
    while (lead < in.size() && (in[lead] == ' ' || in[lead] == '\t' || in[lead] == '\n' || in[lead] == '\f')) ++lead;
    if (qb::htmlescape::unescape(escaped) != in.substr(lead)) std::abort();
  }
  return 0;
}
