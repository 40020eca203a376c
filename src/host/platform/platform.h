#pragma once
// The few things the program asks of the operating system beyond Qt: the preferred languages, the
// dark-mode preference (followed live), and the platform's name. One implementation per platform,
// chosen by CMake; no widget carries #ifdef.

#include <QObject>
#include <QString>
#include <QStringList>

namespace qb::platform {

// The system's preferred language tags, most preferred first (e.g. "de-DE", "en-US"). On Linux from
// the POSIX locale environment: the LANGUAGE list, then the locale that rules messages (LC_ALL, else
// LC_MESSAGES, else LANG); "C" and "POSIX" name no language.
QStringList preferredLanguages();

// The same rule over given values (empty text = unset), for tests and for callers that have them.
QStringList preferredLanguagesFrom(const QString& language, const QString& lcAll,
                                   const QString& lcMessages, const QString& lang);

// "Windows", "macOS", "Linux" or "unknown".
QString platformName();

// The system's dark-mode preference. start() begins following it (asynchronously; never blocks
// start-up); changed() fires on every change. Without a source (no portal, no session bus): light.
// On Linux the source is the freedesktop settings portal (org.freedesktop.appearance color-scheme,
// 1 = dark), read once at start() and whenever the portal appears, then followed by its signal.
class SystemTheme : public QObject {
  Q_OBJECT
 public:
  static SystemTheme& instance();
  bool prefersDark() const { return dark_; }
  void start();

 signals:
  void changed(bool dark);

 protected:
  SystemTheme() = default;
  void setDark(bool dark);

 private:
  friend class SystemThemeSource;
  bool dark_ = false;
  bool started_ = false;
};

}  // namespace qb::platform
