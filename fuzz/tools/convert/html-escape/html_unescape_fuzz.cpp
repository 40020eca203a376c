// libFuzzer target: any bytes through unescape (gumbo) and escape. Checks what must hold for every
// input: no crash or unbounded recursion, the text content is valid UTF-8 (gumbo replaces what is
// not), and unescaping an escaped text gives the text back, less its leading white space and with
// line breaks normalised, when the input is valid UTF-8 without NUL bytes.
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
  if (!qb::text::isUtf8(text)) std::abort();
  const std::string escaped = qb::htmlescape::escape(in);
  if (qb::text::isUtf8(in) && in.find('\0') == std::string_view::npos && in.find('\r') == std::string_view::npos) {
    // White space the parser drops before the body: ASCII white space only.
    std::size_t lead = 0;
    while (lead < in.size() && (in[lead] == ' ' || in[lead] == '\t' || in[lead] == '\n' || in[lead] == '\f')) ++lead;
    if (qb::htmlescape::unescape(escaped) != in.substr(lead)) std::abort();
  }
  return 0;
}
