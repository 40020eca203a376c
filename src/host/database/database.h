#pragma once
// The application database: connection strings of the form "sqlite:<file>" name a file in the
// per-user folder; load() opens it (creating folder and file when needed), brings its schema up to
// date with the registered migrations and remembers the pool; execute() and select() run statements
// on a pooled connection. Every operation is synchronous and thread-safe; the bridge service runs
// them on worker threads. Every failure is a text in the Reply; nothing here ends the process.
//
// SQLite settings: rollback journal (DELETE mode, SQLite's default, so no side file outlives a
// statement), a busy timeout so that two running copies of the program share the file.

#include <QJsonArray>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "host/bridge/bridge.h"
#include "host/database/migrations.h"

namespace qb::host {

class ConnectionPool;

class Database {
 public:
  // `folder`: the per-user folder; `migrations`: the migration list per connection string.
  Database(QString folder, std::map<QString, std::vector<Migration>> migrations,
           int busyTimeoutMs = 5000);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  Reply load(const QString& db);
  Reply execute(const QString& db, const QString& query, const QJsonArray& values);
  Reply select(const QString& db, const QString& query, const QJsonArray& values);
  Reply close(const std::optional<QString>& db);
  // Renames the file of a connection that is not loaded, with its journal, WAL and shared-memory
  // files, to "<file>.damaged-<local time>" (and the same suffixes), so that the next load starts a
  // fresh database and nothing is deleted. Answers the new file name.
  Reply setAside(const QString& db);

  // The bookkeeping table kept by the migration runner.
  static const char* migrationTable();

 private:
  std::shared_ptr<ConnectionPool> pool(const QString& db);

  const QString folder_;
  const std::map<QString, std::vector<Migration>> migrations_;
  const int busyTimeoutMs_;
  std::mutex loadLock_;   // one load at a time (a second load of a string waits, then finds it)
  std::mutex poolsLock_;  // guards pools_
  std::map<QString, std::shared_ptr<ConnectionPool>> pools_;
};

}  // namespace qb::host
