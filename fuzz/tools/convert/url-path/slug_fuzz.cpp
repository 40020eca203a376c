// libFuzzer target: any text through the slug builder. Checks: only ASCII letters, digits and the
// separator; no separator at either end or twice in a row; no upper case when lower-casing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/convert/url-path/slug.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  for (const bool lower : {true, false}) {
    const std::string s = qb::urlpath::slug(in, {qb::urlpath::Separator::Underscore, lower});
    if (!s.empty() && (s.front() == '_' || s.back() == '_')) std::abort();
    for (std::size_t i = 0; i < s.size(); ++i) {
      const char c = s[i];
      const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (!lower && c >= 'A' && c <= 'Z');
      if (!alnum && !(c == '_' && s[i - 1] != '_')) std::abort();
    }
  }
  return 0;
}
