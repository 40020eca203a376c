#pragma once
// The database client and the shared connection "sqlite:app.db" that every store uses.
//
// The client is a thin layer over the bridge's sql commands: it holds the connection string the host
// answered with and passes it to every statement. The shared connection is one cached, possibly still
// pending, load: every caller of database() gets the same outcome (also a failure) until
// resetDatabase() forgets it; a load that was forgotten still answers the callers that waited for it,
// but is never cached again.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "shell/stores/result.h"

#include <vector>

namespace qb::stores {

struct ExecuteResult {
  qint64 rowsAffected = 0;
  qint64 lastInsertId = 0;
};

class Database {
 public:
  Database() = default;
  explicit Database(QString connection) : connection_(std::move(connection)) {}
  const QString& connection() const { return connection_; }

  static void load(const QString& connection, Then<Database> then);
  void execute(const QString& query, const QJsonArray& values, Then<ExecuteResult> then) const;
  void select(const QString& query, const QJsonArray& values, Then<QJsonArray> then) const;
  void close(Then<bool> then) const;

 private:
  QString connection_;
};

inline const QString& kAppDatabase() {
  static const QString connection = QStringLiteral("sqlite:app.db");
  return connection;
}

// The shared connection: the first call starts the load; later calls join it or get its outcome.
void database(Then<Database> then);
// Forgets the cached load; the next database() starts a new one (the start-up retry).
void resetDatabase();
// Has the host rename the damaged file of the shared connection (with its journals), so that the
// next load starts a fresh one; answers the name the file was given. Only while it is not loaded.
void setAsideDatabase(Then<QString> then);

// Convenience for the stores: run one statement on the shared connection.
void executeShared(const QString& query, const QJsonArray& values, Then<ExecuteResult> then);
void selectShared(const QString& query, const QJsonArray& values, Then<QJsonArray> then);

// Statements that must reach the file in the order they were issued (two quick writes of the same
// setting, a star set and taken away again): the database service runs statements on several worker
// threads, so each one here starts only when the one before it has answered.
class OrderedStatements {
 public:
  void execute(const QString& query, const QJsonArray& values, Then<ExecuteResult> then);
  // Drops the statements that have not started (tests); the running one still answers.
  void clear();

 private:
  void startNext();
  struct Pending {
    QString query;
    QJsonArray values;
    Then<ExecuteResult> then;
  };
  std::vector<Pending> queue_;
  bool running_ = false;
  quint64 epoch_ = 0;
};

}  // namespace qb::stores
