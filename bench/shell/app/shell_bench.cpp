// The shell's interactive paths, in a window on the offscreen platform with the real database
// service in a private folder: from start-up "ready" to the dashboard drawn, opening a tool view
// from the menu (view created and drawn), the side menu recomputed and drawn for a keystroke, and the
// command palette opened and typed into.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "host/bridge/bridge.h"
#include "host/database/database.h"
#include "host/database/database_service.h"
#include "host/database/migrations.h"
#include "shell/app/app_shell.h"
#include "shell/app/command_palette.h"
#include "shell/app/mount.h"
#include "shell/app/side_menu.h"
#include "shell/catalogue/catalogue.h"
#include "shell/stores/app_store.h"
#include "shell/stores/toolbox_store.h"

namespace {

// The application exists before any widget member of the harness.
struct Application {
  Application() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "shell_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

struct Harness : Application {
  Harness() {
    database = std::make_shared<qb::host::Database>(
        folder.path(), std::map<QString, std::vector<qb::host::Migration>>{
                           {QStringLiteral("sqlite:app.db"), qb::host::appMigrations()}});
    database->load(QStringLiteral("sqlite:app.db"));
    // A user with a few favourites and a full recents list.
    database->execute(QStringLiteral("sqlite:app.db"),
                      QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('json-format'), ('uuid'), ('base64')"), {});
    const auto& tools = qb::catalogue::tools();
    for (int i = 0; i < 10; ++i) {
      database->execute(QStringLiteral("sqlite:app.db"),
                        QStringLiteral("INSERT INTO tool_usage (tool_id, use_count) VALUES ($1, 1)"),
                        {tools.at(static_cast<size_t>(i * 3)).id});
    }
    bridge.registerService(qb::host::makeDatabaseService(database));
    bridge.allowDefaultPermissions(QStringLiteral("main"));
    window.resize(1200, 800);
    qb::shell::mount(&window, bridge, QStringLiteral("main"));
    shell = qobject_cast<qb::shell::AppShell*>(window.centralWidget());
    window.show();
    QElapsedTimer clock;
    clock.start();
    while (qb::stores::AppStore::instance().phase() != qb::stores::AppStore::Phase::Ready && clock.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    settle();
  }
  static void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  QTemporaryDir folder;
  std::shared_ptr<qb::host::Database> database;
  qb::host::Bridge bridge;
  QMainWindow window;
  qb::shell::AppShell* shell = nullptr;
};

Harness& harness() {
  static Harness* h = new Harness();
  return *h;
}

// "ready": the stores have just loaded (the dashboard takes the favourites and recents), the overlay
// goes and the shell beneath is drawn without the blur.
void BM_ReadyToDashboardDrawn(benchmark::State& state) {
  Harness& h = harness();
  auto& app = qb::stores::AppStore::instance();
  auto& toolbox = qb::stores::ToolboxStore::instance();
  h.shell->navigate(QStringLiteral("/"));
  for (auto _ : state) {
    state.PauseTiming();
    app.setPhaseForTests(qb::stores::AppStore::Phase::Initializing);
    h.window.repaint();
    Harness::settle();
    state.ResumeTiming();
    emit toolbox.favoritesChanged();
    emit toolbox.recentsChanged();
    app.setPhaseForTests(qb::stores::AppStore::Phase::Ready);
    h.window.repaint();
  }
}
BENCHMARK(BM_ReadyToDashboardDrawn)->Unit(benchmark::kMillisecond);

// Opening each tool in turn from the dashboard: the old view goes, the new one is built and drawn.
void BM_OpenToolView(benchmark::State& state) {
  Harness& h = harness();
  const auto& tools = qb::catalogue::tools();
  size_t next = 0;
  for (auto _ : state) {
    state.PauseTiming();
    h.shell->navigate(QStringLiteral("/"));
    h.window.repaint();
    Harness::settle();
    const QString path = tools.at(next++ % tools.size()).path;
    state.ResumeTiming();
    h.shell->navigate(path);
    h.window.repaint();
  }
}
BENCHMARK(BM_OpenToolView)->Unit(benchmark::kMillisecond);

// The worst single tool, to see which view dominates: every tool once per iteration, the slowest kept.
void BM_OpenSlowestToolView(benchmark::State& state) {
  Harness& h = harness();
  QString slowest;
  double worst = 0;
  for (auto _ : state) {
    worst = 0;
    for (const auto& tool : qb::catalogue::tools()) {
      h.shell->navigate(QStringLiteral("/"));
      h.window.repaint();
      Harness::settle();
      QElapsedTimer clock;
      clock.start();
      h.shell->navigate(tool.path);
      h.window.repaint();
      const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      if (ms > worst) {
        worst = ms;
        slowest = tool.id;
      }
    }
    state.SetIterationTime(worst / 1000.0);
  }
  state.SetLabel(slowest.toStdString());
}
BENCHMARK(BM_OpenSlowestToolView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// One keystroke in the menu search: the menu recomputed for the text and drawn.
void BM_MenuSearchKeystroke(benchmark::State& state) {
  Harness& h = harness();
  QLineEdit* search = h.shell->sideMenu()->searchBox();
  const QStringList steps = {QStringLiteral("j"), QStringLiteral("js"), QStringLiteral("jso"), QStringLiteral("json"),
                             QString(), QStringLiteral("m"), QStringLiteral("md"), QString()};
  size_t next = 0;
  for (auto _ : state) {
    search->setText(steps.at(static_cast<qsizetype>(next++ % static_cast<size_t>(steps.size()))));
    h.shell->sideMenu()->repaint();
  }
}
BENCHMARK(BM_MenuSearchKeystroke)->Unit(benchmark::kMillisecond);

// The command palette: opened (filled with every entry and drawn), then one keystroke in it (matched
// and redrawn). Target: under 10 ms each.
void BM_PaletteOpen(benchmark::State& state) {
  Harness& h = harness();
  auto* palette = h.shell->palette();
  for (auto _ : state) {
    palette->popUp();
    h.window.repaint();
    state.PauseTiming();
    palette->close();
    Harness::settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PaletteOpen)->Unit(benchmark::kMillisecond);

void BM_PaletteKeystroke(benchmark::State& state) {
  Harness& h = harness();
  auto* palette = h.shell->palette();
  palette->popUp();
  const QStringList steps = {QStringLiteral("j"), QStringLiteral("jf"), QStringLiteral("j"), QString(),
                             QStringLiteral("b"), QStringLiteral("ba"), QStringLiteral("bas"), QString()};
  size_t next = 0;
  for (auto _ : state) {
    palette->searchField()->setText(steps.at(static_cast<qsizetype>(next++ % static_cast<size_t>(steps.size()))));
    palette->repaint();
  }
  palette->close();
}
BENCHMARK(BM_PaletteKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
