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

// Gives exactly what qb::text::wtf8FromUtf16 gives, written straight into the result (sized in
// advance) instead of one append per unit: the input of megabytes crosses here on the interface
// thread at every edit, where the appends took tens of milliseconds.
inline std::string toEngineText(const QString& text) {
  const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
  const std::size_t n = static_cast<std::size_t>(text.size());
  auto isPair = [in, n](std::size_t i) {
    return in[i] >= 0xD800 && in[i] <= 0xDBFF && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF;
  };
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = in[i];
    if (c < 0x80) bytes += 1;
    else if (c < 0x800) bytes += 2;
    else if (isPair(i)) bytes += 4, ++i;
    else bytes += 3;  // a lone surrogate too, as its own code point
  }
  std::string out(bytes, '\0');
  char* o = out.data();
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = in[i];
    if (cp < 0x80) {
      *o++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
      *o++ = static_cast<char>(0xC0 | (cp >> 6));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (isPair(i)) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(in[i + 1]) - 0xDC00);
      ++i;
      *o++ = static_cast<char>(0xF0 | (cp >> 18));
      *o++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *o++ = static_cast<char>(0xE0 | (cp >> 12));
      *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *o++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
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
