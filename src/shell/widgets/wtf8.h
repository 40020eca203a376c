#pragma once
// Text between a view and an engine: QString to WTF-8 (every UTF-16 code unit kept, a lone
// surrogate as its own three-byte code point) and back, so that an engine sees exactly what the user
// typed and a result that passes a lone surrogate through shows it again. This is the one way engine
// text becomes a QString: QString::fromUtf8 would drop a leading byte-order mark.
//
// pastedText() is the same for the clipboard: the pasted bytes decoded with every character kept
// (QMimeData::text() also drops a leading byte-order mark).
#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <string>
#include <string_view>

#include "common/text/text.h"

namespace qb::widgets {

inline std::string toEngineText(const QString& text) {
  return qb::text::wtf8FromUtf16(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
}

inline QString fromEngineText(std::string_view text) {
  // Decoded straight into the string: a 10 MB paste or result is converted once, not copied again.
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  const auto units = static_cast<qsizetype>(qb::text::utf16FromWtf8(text, reinterpret_cast<char16_t*>(out.data())));
  out.truncate(units);
  if (units < out.capacity() / 4 * 3) out.squeeze();  // mostly non-ASCII: give the spare room back
  return out;
}

inline QString pastedText(const QMimeData* mime) {
  if (!mime) return {};
  for (const char* format : {"text/plain;charset=utf-8", "text/plain"}) {
    const QString type = QString::fromLatin1(format);
    if (!mime->hasFormat(type)) continue;
    const QByteArray bytes = mime->data(type);
    if (bytes.isEmpty()) continue;
    return fromEngineText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  return mime->text();
}

}  // namespace qb::widgets
