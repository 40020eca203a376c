// Base64 tool engine; see base64_engine.h. The common input (no inner white space) is decoded in
// place without a copy; only input holding ASCII white space is compacted first.
#include "tools/encode/base64/base64_engine.h"

#include <cstring>
#include <optional>

#include "common/text/text.h"
#include "tools/encode/base64/base64_codec.h"

namespace qb::base64 {

namespace {

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Drops the padding that restoring it would leave droppable: with length remainder 0 up to two
// trailing "=", with remainder 3 up to one (the restored "=" makes two), with remainder 2 none.
std::optional<std::string_view> withoutPadding(std::string_view s) {
  const std::size_t r = s.size() % 4;
  if (r == 1) return std::nullopt;
  std::size_t strip = r == 0 ? 2 : r == 3 ? 1 : 0;
  while (strip > 0 && !s.empty() && s.back() == '=') {
    s.remove_suffix(1);
    --strip;
  }
  return s;
}

std::optional<std::string> decodeCompact(std::string_view s) {
  const std::optional<std::string_view> data = withoutPadding(s);
  if (!data) return std::nullopt;
  return decodeUnpadded(*data);
}

std::string replaceLoneSurrogates(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const qb::text::Decoded d = qb::text::decodeAt(text, i);
    if (!d.valid || (d.cp >= 0xD800 && d.cp <= 0xDFFF))
      out.append("\xEF\xBF\xBD");
    else
      out.append(text.substr(i, d.len));
    i += d.len;
  }
  return out;
}

// Text comes as UTF-8 (the CLI checks it) or WTF-8 (the interface), so a lone surrogate, ED A0..BF,
// is the one thing to look for, and memchr finds the few ED bytes fast.
bool hasLoneSurrogate(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while ((p = static_cast<const char*>(std::memchr(p, '\xED', static_cast<std::size_t>(end - p))))) {
    if (p + 1 < end && static_cast<unsigned char>(p[1]) >= 0xA0) return true;
    ++p;
  }
  return false;
}

}  // namespace

std::string encodeText(std::string_view text, bool urlSafe) {
  if (!hasLoneSurrogate(text)) return encodeBytes(text, urlSafe);
  return encodeBytes(replaceLoneSurrogates(text), urlSafe);
}

std::optional<std::string> decodeText(std::string_view text) {
  const std::string_view trimmed = qb::text::trimWide(text);
  std::optional<std::string> bytes = decodeCompact(trimmed);
  if (!bytes) {
    std::string compact;
    compact.reserve(trimmed.size());
    for (const char c : trimmed)
      if (!isAsciiSpace(c)) compact.push_back(c);
    if (compact.size() == trimmed.size()) return std::nullopt;  // no white space: the failure stands
    bytes = decodeCompact(compact);
    if (!bytes) return std::nullopt;
  }
  if (!isStrictUtf8(*bytes)) return std::nullopt;
  if (bytes->starts_with("\xEF\xBB\xBF")) bytes->erase(0, 3);
  return bytes;
}

Outcome convert(std::string_view text, Direction direction, bool urlSafe) {
  if (text.empty()) return {};
  if (direction == Direction::Encode) return {encodeText(text, urlSafe), false};
  std::optional<std::string> decoded = decodeText(text);
  if (!decoded) return {{}, true};
  return {std::move(*decoded), false};
}

}  // namespace qb::base64
