// Full case mapping; see case_map.h. The ICU call runs on UTF-16 and is sized in two passes
// (preflight, then the real call) because the mapped text may be longer than the source.
#include "common/text/case_map.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "common/text/text.h"

namespace qb::text {

namespace {

bool allAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

std::string mapIcu(std::string_view text, bool upper) {
  const std::u16string src = utf16FromWtf8(text);
  const auto* in = reinterpret_cast<const UChar*>(src.data());
  const auto inLen = static_cast<int32_t>(src.size());
  std::u16string dst(src.size() + 16, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    auto* out = reinterpret_cast<UChar*>(dst.data());
    const auto cap = static_cast<int32_t>(dst.size());
    const int32_t n = upper ? u_strToUpper(out, cap, in, inLen, "", &status)
                            : u_strToLower(out, cap, in, inLen, "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      dst.assign(static_cast<std::size_t>(n), u'\0');
      continue;
    }
    if (U_FAILURE(status)) return std::string(text);  // only on allocation failure inside ICU
    return wtf8FromUtf16(dst.data(), static_cast<std::size_t>(n));
  }
  return std::string(text);
}

std::string mapAscii(std::string_view text, bool upper) {
  std::string out(text);
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

std::string toLowerFull(std::string_view text) { return allAscii(text) ? mapAscii(text, false) : mapIcu(text, false); }

std::string toUpperFull(std::string_view text) { return allAscii(text) ? mapAscii(text, true) : mapIcu(text, true); }

std::string capitalizeFull(std::string_view text) {
  if (text.empty()) return {};
  const std::size_t first = decodeAt(text, 0).len;
  return toUpperFull(text.substr(0, first)) + std::string(text.substr(first));
}

}  // namespace qb::text
