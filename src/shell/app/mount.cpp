#include "shell/app/mount.h"

#include <QMainWindow>

#include "shell/app/app_shell.h"
#include "shell/app/context.h"
#include "shell/stores/settings_store.h"
#include "shell/widgets/accessible_scroll_area.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/toast.h"

namespace qb::shell {

void mount(QMainWindow* window, qb::host::Bridge& b, const QString& label) {
  setContext(&b, label);
  // Before any widget exists, so that no scroll area gets Qt's own interface (see the header).
  qb::widgets::installAccessibleScrollAreas();
  auto& settings = qb::stores::SettingsStore::instance();
  // The theme is in place before the first widget is drawn: before start-up the store holds its
  // defaults, so the interface shows the system theme in the detected locale.
  qb::widgets::applyTheme(settings.resolvedTheme() == QLatin1String("dark"));
  QObject::connect(&settings, &qb::stores::SettingsStore::resolvedThemeChanged, window,
                   [](const QString& resolved) { qb::widgets::applyTheme(resolved == QLatin1String("dark")); });

  qb::widgets::Toasts::instance().setHost(window);
  auto* shell = new AppShell(window);
  window->setCentralWidget(shell);
  window->setWindowTitle(shell->title());
  QObject::connect(shell, &AppShell::titleChanged, window, &QMainWindow::setWindowTitle);
}

}  // namespace qb::shell
