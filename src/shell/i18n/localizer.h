#pragma once
// Localisation lookup, without widgets (the CLI uses it too). Nine catalogues, compiled into the
// binary from src/shell/locales/<code>.json, each a tree of groups whose leaves are texts; a key is
// the dotted path to a leaf ("tools.json-format.title").
//
// Lookup: the text of the key in the given locale; if absent, the en-US text; if absent too, the key
// itself. Placeholders "{name}" are replaced by the given values (a placeholder without a value stays
// as written); no other character is special.
//
// A catalogue is parsed on its first lookup only (start-up parses the current locale's file, plus
// en-US when a key falls back), and stays in memory for the process.
//
// Writing keys in code: a test scans every .h/.cpp under src/ and checks that each key it finds
// exists in the en-US catalogue. It looks at the argument list of every call of `tr(` or `text(`
// (qualified or not, e.g. `qb::i18n::tr(`, `i18n::text(`) and takes every string literal in it that
// looks like a whole key, i.e. starts with one of the groups app., categories., common., tools.,
// settings., docsView. and has no blanks or '%'. These forms are all recognised:
//     qb::i18n::tr(QStringLiteral("common.copy"))     qb::i18n::tr(u"common.copy"_s)
//     i18n::tr("common.copy")                         qb::i18n::text(locale, QStringLiteral("common.copy"))
//     qb::i18n::tr(u"tools.random-number.insufficientRange"_s, {{u"n"_s, n}})
// Keys built at run time ("tools." + id + ".title") are not seen by the scan; the catalogue test
// covers the per-tool title and desc keys.
//
// Inside a member function of a QObject subclass, an unqualified tr names QObject::tr (Qt's own
// translator, which returns its argument unchanged), even after `using qb::i18n::tr;` at namespace
// scope. With a QString argument that fails to compile; with a plain "..." literal it compiles and
// shows the key. Write qb::i18n::tr there (or put the using-declaration inside the function body).
// The scan rejects an unqualified tr("...") with a plain literal key for that reason.

#include <QHash>
#include <QString>
#include <QStringList>

#include "common/key.h"

namespace qb::i18n {

// The nine locale codes, in the order of the language choice.
const QStringList& locales();
QString nativeLabel(const QString& code);  // "简体中文", "English", ...; empty for an unsupported code
bool isSupported(const QString& code);     // exactly one of the nine (case-sensitive)
inline const QString& defaultLocale() {
  static const QString code = QStringLiteral("en-US");
  return code;
}

// The first locale from the system's preferred language tags (first match wins; en-US otherwise).
// Tags are BCP 47 ("zh-Hant-HK") or POSIX ("de_DE.UTF-8", "zh_TW"); case does not matter.
QString detectLocale(const QStringList& preferredTags);

// The system's preferred language tags, most preferred first (from QLocale::system()).
QStringList systemPreferredLanguages();

QString text(const QString& locale, const QString& key, const QHash<QString, QString>& params = {});
inline QString text(const QString& locale, Key key, const QHash<QString, QString>& params = {}) {
  return text(locale, QString::fromLatin1(key.path), params);
}

// Replaces each "{name}" whose name has a value in params; everything else stays as it is.
QString substitute(const QString& text, const QHash<QString, QString>& params);

// Whether the key is in that locale's own catalogue (no fallback).
bool contains(const QString& locale, const QString& key);

// Every key of a locale's catalogue, sorted (for the consistency test).
QStringList keys(const QString& locale);

// Empty when the locale's compiled-in catalogue parsed cleanly; otherwise what went wrong.
QString loadError(const QString& locale);

}  // namespace qb::i18n
