// Catalogue lookup. Each of the nine catalogues is parsed at most once, on the first lookup that
// needs it, into a flat map from dotted key to text; lookups afterwards are one hash probe (two when
// the key falls back to en-US). The flat maps are built under std::call_once, so a lookup from a
// worker thread is safe too.

#include "shell/i18n/localizer.h"

#include "shell/i18n/catalogue_data.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>

#include <array>
#include <mutex>

namespace qb::i18n {
namespace {

// Must equal the number of entries in locales() and nativeLabel(), because indexOf() and the slots
// run up to it without checking the lists' sizes.
constexpr int kLocaleCount = 9;
// The position of "en-US" in locales(); reordering that list without changing this would make
// another language the fallback.
constexpr int kEnglish = 2;

using detail::Parsed;

// A std::once_flag can be neither copied nor moved, so the slots sit in a fixed array and not in a
// growing container.
struct Slot {
  std::once_flag once;
  Parsed catalogue;
};

std::array<Slot, kLocaleCount>& catalogueSlots() {
  static std::array<Slot, kLocaleCount> all;
  return all;
}

// An exact, case-sensitive match: "en-US" gives 2, "en-us" gives -1. System tags go through
// detectLocale() first.
int indexOf(const QString& code) {
  const QStringList& codes = locales();
  for (int i = 0; i < kLocaleCount; ++i) {
    if (codes[i] == code) return i;
  }
  return -1;
}

// Joins nested names with dots, so {"app": {"name": "X"}} becomes "app.name" -> "X". Only the
// first problem is recorded, and the walk goes on with the remaining keys.
void flatten(const QJsonObject& object, const QString& prefix, int depth, Parsed& out) {
  // The root object has depth 0, so groups down to depth 16 are read and a deeper one is left out.
  // This bounds the recursion.
  if (depth > detail::kMaxDepth) {
    if (out.error.isEmpty()) {
      out.error = QStringLiteral("nesting deeper than %1 levels at %2").arg(detail::kMaxDepth).arg(prefix);
    }
    return;
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    const QString key = prefix.isEmpty() ? it.key() : prefix + QLatin1Char('.') + it.key();
    const QJsonValue value = it.value();
    if (value.isString()) {
      out.texts.insert(key, value.toString());
    } else if (value.isObject()) {
      flatten(value.toObject(), key, depth + 1, out);
    } else if (out.error.isEmpty()) {
      out.error = QStringLiteral("%1 is neither a text nor a group").arg(key);
    }
  }
}

// The reference stays valid for the process, since the slots are static and are written only
// inside call_once. A failed load is remembered too: its texts stay empty, lookups fall through to
// English or the key, and it is not tried again.
const Parsed& catalogue(int index) {
  Slot& slot = catalogueSlots()[static_cast<std::size_t>(index)];
  std::call_once(slot.once, [&] {
    const QString& code = locales()[index];
    const QByteArray bytes = detail::compiledCatalogue(code);
    if (bytes.isEmpty()) {
      slot.catalogue.error = QStringLiteral("catalogue %1 is not compiled in").arg(code);
    } else {
      slot.catalogue = detail::parseCatalogue(bytes);
    }
  });
  return slot.catalogue;
}

bool isNameChar(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
         (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') || c == QLatin1Char('-');
}

}  // namespace

// The order is shared with the labels in nativeLabel(), the parse slots and kEnglish; a new locale
// has to be added at the same position everywhere.
const QStringList& locales() {
  static const QStringList codes = {
      QStringLiteral("zh-CN"), QStringLiteral("zh-TW"), QStringLiteral("en-US"),
      QStringLiteral("ja-JP"), QStringLiteral("ko-KR"), QStringLiteral("it-IT"),
      QStringLiteral("de-DE"), QStringLiteral("ru-RU"), QStringLiteral("fr-FR"),
  };
  return codes;
}

QString nativeLabel(const QString& code) {
  static const QStringList labels = {
      QStringLiteral("简体中文"), QStringLiteral("繁體中文"), QStringLiteral("English"),
      QStringLiteral("日本語"),   QStringLiteral("한국어"),   QStringLiteral("Italiano"),
      QStringLiteral("Deutsch"),  QStringLiteral("Русский"),  QStringLiteral("Français"),
  };
  const int index = indexOf(code);
  return index < 0 ? QString() : labels[index];
}

bool isSupported(const QString& code) { return indexOf(code) >= 0; }

// The first tag that matches a supported language wins, so the user's order counts: "pt-BR",
// "de-AT" gives "de-DE". If none matches, the default locale is returned.
QString detectLocale(const QStringList& preferredTags) {
  struct Prefix {
    const char* prefix;
    const char* code;
  };
  static const Prefix table[] = {
      {"en", "en-US"}, {"ja", "ja-JP"}, {"ko", "ko-KR"}, {"it", "it-IT"},
      {"de", "de-DE"}, {"ru", "ru-RU"}, {"fr", "fr-FR"},
  };
  for (const QString& raw : preferredTags) {
    QString tag = raw.trimmed().toLower();
    // POSIX forms carry an encoding and a modifier ("zh_TW.UTF-8@euro"); they name no region or
    // script, so they must not take part in the "tw"/"hk"/"mo"/"hant" test.
    const qsizetype cut = tag.indexOf(QLatin1Char('.'));
    if (cut >= 0) tag.truncate(cut);
    const qsizetype at = tag.indexOf(QLatin1Char('@'));
    if (at >= 0) tag.truncate(at);
    // Chinese needs more than its prefix: "zh_TW.UTF-8" is cut to "zh_tw" and gives zh-TW, while
    // "zh-Hans-CN" has none of the markers and gives zh-CN.
    if (tag.startsWith(QLatin1String("zh"))) {
      const bool traditional = tag.contains(QLatin1String("tw")) || tag.contains(QLatin1String("hk")) ||
                               tag.contains(QLatin1String("mo")) || tag.contains(QLatin1String("hant"));
      return traditional ? QStringLiteral("zh-TW") : QStringLiteral("zh-CN");
    }
    for (const Prefix& p : table) {
      if (tag.startsWith(QLatin1String(p.prefix))) return QString::fromLatin1(p.code);
    }
  }
  return defaultLocale();
}

QStringList systemPreferredLanguages() {
  QStringList tags = QLocale::system().uiLanguages();
  // Keeps detection supplied with at least one tag when the system reports no list.
  if (tags.isEmpty()) tags.append(QLocale::system().name());
  return tags;
}

// Replaces {name} in one pass and does not scan inserted values again, so a value containing
// braces appears as it is. With count = 3, "{count} of {max}" becomes "3 of {max}": unknown names
// stay visible.
QString substitute(const QString& text, const QHash<QString, QString>& params) {
  if (params.isEmpty() || !text.contains(QLatin1Char('{'))) return text;
  QString out;
  out.reserve(text.size());
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const QChar c = text[i];
    if (c == QLatin1Char('{')) {
      qsizetype j = i + 1;
      while (j < n && isNameChar(text[j])) ++j;
      // Requires a closed, non-empty name. For "{}", "{a b}" or an unclosed brace only the "{" is
      // copied, and scanning resumes right after it.
      if (j < n && j > i + 1 && text[j] == QLatin1Char('}')) {
        const auto found = params.constFind(text.mid(i + 1, j - i - 1));
        if (found != params.constEnd()) {
          out += found.value();
          i = j + 1;
          continue;
        }
      }
    }
    out += c;
    ++i;
  }
  return out;
}

// An unsupported locale has no own map and is answered in English. A key found nowhere comes back
// as its own text, so callers always get something to show.
QString text(const QString& locale, const QString& key, const QHash<QString, QString>& params) {
  const int index = indexOf(locale);
  const detail::Texts* own = index >= 0 && index != kEnglish ? &catalogue(index).texts : nullptr;
  // en-US is parsed only when a key is missing from the locale's own catalogue (or it is en-US).
  if (own) {
    const auto found = own->constFind(key);
    if (found != own->constEnd()) return substitute(found.value(), params);
  }
  return detail::lookup(nullptr, catalogue(kEnglish).texts, key, params);
}

namespace detail {

// Malformed JSON or a root that is not an object yields no texts at all, whereas a bad leaf found
// by flatten() sets the error but keeps the other texts.
Parsed parseCatalogue(const QByteArray& json) {
  Parsed result;
  QJsonParseError parseError{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
    result.error = parseError.error != QJsonParseError::NoError
                       ? QStringLiteral("%1 at offset %2").arg(parseError.errorString()).arg(parseError.offset)
                       : QStringLiteral("the catalogue is not a JSON object");
    return result;
  }
  flatten(doc.object(), QString(), 0, result);
  return result;
}

QByteArray compiledCatalogue(const QString& code) {
  if (!isSupported(code)) return {};
  QFile file(QStringLiteral(":/qb/locales/%1.json").arg(code));
  // Empty bytes stand for any failure to open; catalogue() turns them into its "not compiled in"
  // error.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QString lookup(const Texts* own, const Texts& fallback, const QString& key, const QHash<QString, QString>& params) {
  if (own) {
    const auto found = own->constFind(key);
    if (found != own->constEnd()) return substitute(found.value(), params);
  }
  const auto found = fallback.constFind(key);
  if (found != fallback.constEnd()) return substitute(found.value(), params);
  return substitute(key, params);
}

}  // namespace detail

// Looks only in the locale's own catalogue, so it can be false for a key that text() still answers
// from en-US.
bool contains(const QString& locale, const QString& key) {
  const int index = indexOf(locale);
  return index >= 0 && catalogue(index).texts.contains(key);
}

QStringList keys(const QString& locale) {
  const int index = indexOf(locale);
  if (index < 0) return {};
  QStringList all = catalogue(index).texts.keys();
  // QHash returns its keys in no defined order; sorting makes the lists of two locales comparable.
  all.sort();
  return all;
}

// Parses the catalogue if that has not happened yet; an empty result means it loaded without a
// problem.
QString loadError(const QString& locale) {
  const int index = indexOf(locale);
  if (index < 0) return QStringLiteral("unsupported locale %1").arg(locale);
  return catalogue(index).error;
}

}  // namespace qb::i18n
