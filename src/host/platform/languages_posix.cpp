// Preferred languages from the POSIX locale environment: the colon-separated
// LANGUAGE list first, then the one locale that governs messages. Locale names become language tags
// ("de_DE.UTF-8" and "de_DE@euro" become "de-DE"); "C" and "POSIX" (with any codeset) name none.
#include "host/platform/platform.h"

namespace qb::platform {
namespace {

// "de_DE.UTF-8@euro" -> "de-DE"; empty for "C", "POSIX" and empty names.
QString tagOf(const QString& localeName) {
  // A plain scan: this runs at every start, before the first window, where compiling a pattern
  // costs more than the rest of the locale set-up.
  QString name = localeName.trimmed();
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (name[i] == QLatin1Char('.') || name[i] == QLatin1Char('@')) {
      name.truncate(i);
      break;
    }
  }
  if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")) return {};
  name.replace(QLatin1Char('_'), QLatin1Char('-'));
  return name;
}

}  // namespace

QStringList preferredLanguagesFrom(const QString& language, const QString& lcAll,
                                   const QString& lcMessages, const QString& lang) {
  QStringList tags;
  auto add = [&tags](const QString& name) {
    const QString tag = tagOf(name);
    if (!tag.isEmpty() && !tags.contains(tag)) tags << tag;
  };
  for (const QString& entry : language.split(QLatin1Char(':'), Qt::SkipEmptyParts)) add(entry);
  // POSIX precedence: the first of these that is set is the messages locale; the others are unused.
  for (const QString* value : {&lcAll, &lcMessages, &lang}) {
    if (!value->trimmed().isEmpty()) {
      add(*value);
      break;
    }
  }
  return tags;
}

QStringList preferredLanguages() {
  auto env = [](const char* name) { return qEnvironmentVariable(name); };
  return preferredLanguagesFrom(env("LANGUAGE"), env("LC_ALL"), env("LC_MESSAGES"), env("LANG"));
}

}  // namespace qb::platform
