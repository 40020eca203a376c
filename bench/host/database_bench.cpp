// The database's start-up cost (load + migrate a fresh folder, and a second start that only checks
// the bookkeeping) and the round trip of the interface's most frequent statement, the use-record
// upsert, both directly and through the bridge with its worker threads and queued answer.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include "host/bridge/bridge.h"
#include "host/database/database.h"
#include "host/database/database_service.h"

using qb::host::Database;

namespace {

// This string is both the key of the migration map and the name passed to load and execute, so the
// two uses have to stay identical.
const QString kApp = QStringLiteral("sqlite:app.db");
// Builds a new map on every call. Both load benchmarks call it inside the timed loop, so that
// small cost is part of their figures.
std::map<QString, std::vector<qb::host::Migration>> list() { return {{kApp, qb::host::appMigrations()}}; }
// $1 is the tool id. The first run inserts a row with count 1; a repeat conflicts on tool_id and
// takes the update, so three runs leave one row with use_count 3.
const QString kUpsert = QStringLiteral(
    "INSERT INTO tool_usage (tool_id, use_count, last_used_at) VALUES ($1, 1, CURRENT_TIMESTAMP) "
    "ON CONFLICT(tool_id) DO UPDATE SET use_count = use_count + 1, last_used_at = excluded.last_used_at");

void BM_LoadAndMigrateFreshFolder(benchmark::State& state) {
  QTemporaryDir tmp;
  int i = 0;
  for (auto _ : state) {
    // A folder name of its own for each iteration (f0, f1, ...), because a reused folder would
    // already be migrated after the first pass.
    const QString folder = tmp.path() + QStringLiteral("/f%1").arg(i++);
    Database db(folder, list());
    if (db.load(kApp).failed) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadAndMigrateFreshFolder)->Unit(benchmark::kMillisecond);

void BM_LoadAlreadyMigrated(benchmark::State& state) {
  QTemporaryDir tmp;
  { Database(tmp.path(), list()).load(kApp); }
  for (auto _ : state) {
    // The scoped Database above has migrated this folder and is gone before timing starts. Opening
    // and destroying this one both count as measured time.
    Database db(tmp.path(), list());
    if (db.load(kApp).failed) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadAlreadyMigrated)->Unit(benchmark::kMillisecond);

void BM_UpsertDirect(benchmark::State& state) {
  QTemporaryDir tmp;
  Database db(tmp.path(), list());
  db.load(kApp);
  for (auto _ : state) {
    // The tool id stays the same, so after the first insert the loop measures the update branch on
    // a one-row table.
    if (db.execute(kApp, kUpsert, {"json-format"}).failed) state.SkipWithError("execute failed");
  }
}
BENCHMARK(BM_UpsertDirect)->Unit(benchmark::kMicrosecond);

void BM_UpsertThroughBridge(benchmark::State& state) {
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  static QCoreApplication* app = new QCoreApplication(argc, argv);
  (void)app;
  QTemporaryDir tmp;
  qb::host::Bridge bridge;
  bridge.allowDefaultPermissions();
  bridge.registerService(qb::host::makeDatabaseService(std::make_shared<Database>(tmp.path(), list())));
  // Makes the asynchronous invoke synchronous: the reply callback stores the outcome and ends the
  // local event loop.
  auto roundTrip = [&](const QString& command, const QJsonObject& args) {
    QEventLoop loop;
    bool failed = false;
    bridge.invoke(QStringLiteral("main"), command, args, [&](qb::host::Reply r) {
      failed = r.failed;
      loop.quit();
    });
    // The callback has to run from inside exec(), since a quit() before it starts has no effect
    // and the wait would not end. Staying here until the reply also keeps the captured locals
    // alive.
    loop.exec();
    return !failed;
  };
  roundTrip(QStringLiteral("plugin:sql|load"), {{"db", kApp}});
  // Built once, so the loop does not time the making of the JSON arguments. The single entry of
  // values fills $1.
  const QJsonObject args{{"db", kApp}, {"query", kUpsert}, {"values", QJsonArray{"json-format"}}};
  for (auto _ : state) {
    if (!roundTrip(QStringLiteral("plugin:sql|execute"), args)) state.SkipWithError("execute failed");
  }
}
BENCHMARK(BM_UpsertThroughBridge)->Unit(benchmark::kMicrosecond);

}  // namespace
