#pragma once
// Text between a view and an engine: QString to WTF-8 (every UTF-16 code unit kept, a lone
// surrogate as its own three-byte code point) and back, so that an engine sees exactly what the user
// typed and a result that passes a lone surrogate through shows it again.
#include <QString>

#include <string>
#include <string_view>

#include "common/text/text.h"

namespace qb::widgets {

inline std::string toEngineText(const QString& text) {
  return qb::text::wtf8FromUtf16(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

inline QString fromEngineText(std::string_view text) {
  const std::u16string units = qb::text::utf16FromWtf8(text);
  return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(units.size()));
}

}  // namespace qb::widgets
