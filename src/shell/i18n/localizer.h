#pragma once
// Localisation lookup, without widgets (the CLI uses it too). Nine catalogues, compiled into the
// binary from src/shell/locales/<code>.json, each a tree of groups whose leaves are texts; a key is
// the dotted path to a leaf ("tools.json-format.title").
//
// Lookup: the text of the key in the given locale; if absent, the en-US text; if absent too, the key
// itself. Placeholders "{name}" are replaced by the given values; no other character is special.

#include <QHash>
#include <QString>
#include <QStringList>

namespace qb::i18n {

// The nine locale codes, in the order of the language choice.
const QStringList& locales();
QString nativeLabel(const QString& code);  // "简体中文", "English", ...
bool isSupported(const QString& code);     // exactly one of the nine (case-sensitive)
inline const QString& defaultLocale() {
  static const QString code = QStringLiteral("en-US");
  return code;
}

// The first locale from the system's preferred language tags (first match wins; en-US otherwise).
QString detectLocale(const QStringList& preferredTags);

QString text(const QString& locale, const QString& key, const QHash<QString, QString>& params = {});

// Every key of a locale's catalogue (for the consistency test).
QStringList keys(const QString& locale);

}  // namespace qb::i18n
