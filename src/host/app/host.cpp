// Start-up, in this order: the font configuration, loading on a thread of its own while the display
// is connected (then the font database, filled there too); the session bus, connecting on another;
// the migration list; the four services (global shortcut, window state, clipboard, database;
// registering creates nothing on disk); the static context on a short-lived thread with an 8 MiB
// stack, joined at once; the main window "main", centred, then moved to the remembered placement;
// the interface mounted into it; the event loop until the window closes, when the placement is
// written. No database is opened here: the interface loads it when it needs it.
#include "host/app/host.h"

#include <QApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QStyle>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <exception>
#include <memory>

#include "host/app/fatal.h"
#include "host/app/host_context.h"
#include "host/app/main_window.h"
#include "host/bridge/bridge.h"
#include "host/database/database_service.h"
#include "host/paths/paths.h"
#include "host/platform/bus_warmup.h"
#include "host/platform/font_warmup.h"
#include "host/services/clipboard_service.h"
#include "host/services/window_service.h"
#include "host/services/window_state_service.h"
#include "host/shortcut/shortcut_service.h"

namespace qb::host {

namespace {

struct ContextJob {
  HostContext context;
  QString error;
};

void* buildContextThread(void* arg) {
  auto* job = static_cast<ContextJob*>(arg);
  try {
    job->context = buildHostContext();
  } catch (const std::exception& e) {
    job->error = QString::fromUtf8(e.what());
  } catch (...) {
    job->error = QStringLiteral("building the application context failed");
  }
  return nullptr;
}

// Builds the static context on a thread with an 8 MiB stack and waits for it.
HostContext buildContextOnLargeStack() {
  ContextJob job;
  pthread_attr_t attr;
  pthread_t thread;
  if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, std::size_t{8} << 20) != 0 ||
      pthread_create(&thread, &attr, &buildContextThread, &job) != 0) {
    dieWith(QStringLiteral("unable to create thread with 8MiB stack"));
  }
  pthread_attr_destroy(&attr);
  pthread_join(thread, nullptr);
  if (!job.error.isEmpty()) dieWith(job.error);
  return std::move(job.context);
}

// SIGINT and SIGTERM (Ctrl+C in the terminal, the session ending) close the main window like the
// user would, so the placement is written; the handler only writes a byte to a pipe.
int g_signalPipe[2] = {-1, -1};

void onSignal(int) {
  const char byte = 1;
  ssize_t ignored = ::write(g_signalPipe[1], &byte, 1);
  (void)ignored;
}

void closeOnSignals(QWidget* window) {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // then signals keep their default
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char buffer[16];
    while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    window->close();
  });
  struct sigaction action {};
  action.sa_handler = &onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int runHost(int argc, char** argv, const MountInterface& mountInterface) {
  installFatalHandler();
  // Overlaps the connection to the display, then the set-up of the services and the window.
  qb::platform::FontWarmUp fonts;

  // The program takes no command-line option: only Qt's own arguments would be read, so none are
  // passed on.
  (void)argc;
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication app(qtArgc, qtArgv);  // a missing display ends here, through the fatal handler
  fonts.applicationReady();
  qb::platform::BusWarmUp bus;  // joined at exit, so that nothing on the way to the first frame waits for it
  QApplication::setApplicationName(QString::fromLatin1(kProductName));
  QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
  QApplication::setDesktopFileName(QString::fromLatin1(kIdentifier));
  // Hiding the main window must not end the program; closing it does (below).
  QApplication::setQuitOnLastWindowClosed(false);

  // 2. The migration list of the database service.
  std::map<QString, std::vector<Migration>> migrations{{QStringLiteral("sqlite:app.db"), appMigrations()}};

  // 3. The four services, in order. The window service answers the core window commands.
  const QString folder = dataFolder();
  Bridge bridge;
  bridge.registerService(makeShortcutService());
  auto windowState = std::make_unique<WindowStateService>(folder + QLatin1Char('/') +
                                                          QLatin1String(WindowStateService::kFileName));
  WindowStateService* placement = windowState.get();
  bridge.registerService(std::move(windowState));
  bridge.registerService(std::make_unique<ClipboardService>());
  bridge.registerService(makeDatabaseService(std::make_shared<Database>(folder, std::move(migrations))));
  auto windows = std::make_unique<WindowService>();
  WindowService* windowService = windows.get();
  bridge.registerService(std::move(windows));

  // 4. The static context.
  const HostContext context = buildContextOnLargeStack();
  for (const auto& [label, commands] : context.permissions) {
    for (const QString& command : commands) bridge.allow(label, command);
  }

  // 5. The main window, centred at its default size, then moved to the remembered placement.
  const WindowConfig& config = context.mainWindow;
  MainWindow window;
  window.setObjectName(config.label);
  window.setWindowTitle(config.title);
  window.setMinimumSize(config.minimumSize);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) dieWith(QStringLiteral("no screen to show the main window on"));
  window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, config.innerSize, screen->availableGeometry()));
  placement->restore(config.label, &window);
  windowService->addWindow(config.label, &window);

  // 6. The interface.
  mountInterface(&window, bridge, config.label);
  fonts.join();  // long done: the interface has measured its texts

  // 7. Always shown at start, whatever visibility was remembered: with no tray icon, a window
  // saved while hidden would otherwise leave the user nothing to click.
  QObject::connect(&window, &MainWindow::closed, &app, [&] {
    placement->save(config.label, &window);
    QApplication::quit();
  });
  closeOnSignals(&window);
  window.show();
  window.activateWindow();

  const int status = QApplication::exec();
  if (status != 0) dieWith(QStringLiteral("the event loop ended with status %1").arg(status));
  return 0;
}

}  // namespace qb::host
