#pragma once
// The few things the program asks of the operating system beyond Qt: the preferred languages, the
// dark-mode preference (followed live), and the platform's name. One implementation per platform,
// chosen by CMake; no widget carries #ifdef.

#include <QObject>
#include <QString>
#include <QStringList>

namespace qb::platform {

// The system's preferred language tags, most preferred first (e.g. "de-DE", "en-US").
QStringList preferredLanguages();

// "Windows", "macOS", "Linux" or "unknown".
QString platformName();

// The system's dark-mode preference. start() begins following it (asynchronously; never blocks
// start-up); changed() fires on every change. Without a source (no portal, no session bus): light.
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
  bool dark_ = false;
  bool started_ = false;
};

}  // namespace qb::platform
