// Resident memory of the whole program while a user goes through every tool: the real shell in a
// window on the offscreen platform, with the real database service in a private folder. One round
// opens all thirty tools one after the other from the menu's routes (each with its sample input
// computed) and returns to the dashboard. Figures (MB, from /proc/self/status):
//   rss_start     the dashboard drawn, before any tool was opened;
//   rss_round1    back on the dashboard after the first round;
//   rss_round10   back on the dashboard after the tenth;
//   growth_2_10   rss_round10 minus the figure after round 2 (what leaving a tool fails to free);
//   peak          the highest figure seen while a tool was open.
//   build/bench/shell/app/memory_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <memory>

#include "host/bridge/bridge.h"
#include "host/database/database.h"
#include "host/database/database_service.h"
#include "host/database/migrations.h"
#include "shell/app/app_shell.h"
#include "shell/app/mount.h"
#include "shell/catalogue/catalogue.h"
#include "shell/stores/app_store.h"

namespace {

double residentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  }
  return -1;
}

// Until the view's work is done and deleted widgets are gone (a tool's first computation may run
// on a worker; 300 ms covers the sample inputs).
void settle() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 300) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

void BM_AllToolsThenDashboard(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "memory_bench";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);

  QTemporaryDir folder;
  auto database = std::make_shared<qb::host::Database>(
      folder.path(), std::map<QString, std::vector<qb::host::Migration>>{
                         {QStringLiteral("sqlite:app.db"), qb::host::appMigrations()}});
  qb::host::Bridge bridge;
  bridge.registerService(qb::host::makeDatabaseService(database));
  bridge.allowDefaultPermissions(QStringLiteral("main"));
  QMainWindow window;
  window.resize(1200, 800);
  qb::shell::mount(&window, bridge, QStringLiteral("main"));
  auto* shell = qobject_cast<qb::shell::AppShell*>(window.centralWidget());
  window.show();
  QElapsedTimer ready;
  ready.start();
  while (qb::stores::AppStore::instance().phase() != qb::stores::AppStore::Phase::Ready && ready.elapsed() < 10000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  settle();

  for (auto _ : state) {
    const double start = residentMb();
    double peak = start, round1 = 0, round2 = 0, round10 = 0;
    for (int round = 1; round <= 10; ++round) {
      for (const auto& tool : qb::catalogue::tools()) {
        shell->navigate(tool.path);
        settle();
        peak = std::max(peak, residentMb());
      }
      shell->navigate(QStringLiteral("/"));
      settle();
      // What the allocator keeps for reuse is not held by the program.
      malloc_trim(0);
      const double now = residentMb();
      if (round == 1) round1 = now;
      if (round == 2) round2 = now;
      if (round == 10) round10 = now;
    }
    state.counters["rss_start"] = start;
    state.counters["rss_round1"] = round1;
    state.counters["rss_round10"] = round10;
    state.counters["growth_2_10"] = round10 - round2;
    state.counters["peak"] = peak;
  }
}
BENCHMARK(BM_AllToolsThenDashboard)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
