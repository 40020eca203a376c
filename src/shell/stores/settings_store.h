#pragma once
// The user's four preferences (store id "settings"): theme, interface language, and the system-wide
// show/hide shortcut with its key combination. Loaded from app_settings at start, written back on
// every change; loading never writes. The store also owns the shortcut's registration with the host
// and the toggle of the main window when the hot key is pressed.

#include <QObject>
#include <QString>

#include "shell/stores/result.h"

namespace qb::stores {

// "Alt+Shift+D" and similar: modifiers, then exactly one key that is not a modifier.
bool isValidAccelerator(const QString& text);
inline const QString& defaultAccelerator() {
  static const QString text = QStringLiteral("Alt+Shift+D");
  return text;
}

// Asks the host about the window the interface runs in and hides it, or shows, restores and focuses it.
void toggleMainWindow();

class SettingsStore : public QObject {
  Q_OBJECT
 public:
  static SettingsStore& instance();

  QString theme() const { return theme_; }  // "light", "dark" or "system"
  QString locale() const { return locale_; }
  bool shortcutEnabled() const { return shortcutEnabled_; }
  QString shortcutAccelerator() const { return shortcutAccelerator_; }
  bool loaded() const { return loaded_; }
  bool systemDark() const { return systemDark_; }
  QString resolvedTheme() const;  // "light" or "dark"

  // Reads every setting and applies it; fails with the database failure when they cannot be read.
  void load(Done done = {});
  // The value changes at once; a failed write is passed on, the value stays in effect.
  void setTheme(const QString& theme, Done done = {});
  void setLocale(const QString& locale, Done done = {});
  // Applies the change with the host first; only then stores it. Fails with scope "shortcut" when
  // the host refuses (the store keeps its previous values) or with the database failure of a write.
  void setShortcut(bool enabled, const QString& accelerator, Done done = {});
  // Registers the stored shortcut again when it is enabled; never fails.
  void restoreShortcut(Done done = {});

  // The accelerator this process has registered with the host, if any (memory only).
  QString registeredAccelerator() const;

  // For tests: back to the initial state (defaults, nothing registered, not following the system).
  void resetForTests();

 signals:
  void themeChanged(const QString& theme);
  void resolvedThemeChanged(const QString& resolved);
  void localeChanged(const QString& locale);
  void shortcutChanged();
  void loadedChanged(bool loaded);

 private:
  SettingsStore();
  void setSystemDark(bool dark);
  void updateResolved(const QString& before);
  void applyShortcut(bool enabled, const QString& accelerator, Done done);
  void runShortcutJob(std::function<void(Done)> job, Done done);
  void startNextShortcutJob();

  QString theme_;
  QString locale_;
  bool shortcutEnabled_ = false;
  QString shortcutAccelerator_;
  bool loaded_ = false;
  bool systemDark_ = false;
  bool following_ = false;
  quint64 loadGeneration_ = 0;

  struct ShortcutQueue;
  ShortcutQueue* queue_;
};

}  // namespace qb::stores
