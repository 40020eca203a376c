/*
 * Sends SQL commands over the host bridge and turns each reply into a Result for the caller's
 * continuation. executeShared() and selectShared() first ask database() for the connection, then
 * run the statement on it or pass the load's failure on. database() keeps one PendingLoad in a
 * static slot, which is filled by the first call and emptied by resetDatabase(). OrderedStatements
 * builds on executeShared() and lets the answer to one statement start the next.
 */
#include "shell/stores/database.h"


#include <memory>
#include <vector>

#include "host/bridge/bridge.h"
#include "shell/app/context.h"

namespace qb::stores {
namespace {

const QString kScope = QStringLiteral("database");

// The command is the bare name: "load" goes out as "plugin:sql|load".
void invokeSql(const QString& command, const QJsonObject& args, qb::host::Responder done) {
  qb::shell::bridge().invoke(qb::shell::windowLabel(), QStringLiteral("plugin:sql|") + command, args,
                             std::move(done));
}

// One load of the shared connection, with the callers waiting for it.
struct PendingLoad {
  bool finished = false;
  // Optional because a Result cannot be default-constructed; it is set together with finished and
  // read only after that.
  std::optional<Result<Database>> outcome;
  std::vector<Then<Database>> waiters;
};

// A null pointer means that no load has been started since the program began or since the last
// reset.
std::shared_ptr<PendingLoad>& cached() {
  static std::shared_ptr<PendingLoad> load;
  return load;
}

}  // namespace

void Database::load(const QString& connection, Then<Database> then) {
  invokeSql(QStringLiteral("load"), {{QStringLiteral("db"), connection}},
            [then = std::move(then), connection](const qb::host::Reply& reply) {
              if (reply.failed) {
                ErrorRecord error = makeErrorRecord(kScope, reply.error);
                // The kind is copied only here; the statement commands below pass on just what
                // makeErrorRecord() takes from the error.
                error.kind = reply.kind;
                deliver(then, Result<Database>::failure(error));
                return;
              }
              // The host answers with the connection string to use from now on.
              const QString answered = reply.value.isString() ? reply.value.toString() : connection;
              deliver(then, Result<Database>::success(Database(answered)));
            });
}

void Database::execute(const QString& query, const QJsonArray& values, Then<ExecuteResult> then) const {
  invokeSql(QStringLiteral("execute"),
            {{QStringLiteral("db"), connection_}, {QStringLiteral("query"), query}, {QStringLiteral("values"), values}},
            [then = std::move(then)](const qb::host::Reply& reply) {
              if (reply.failed) {
                deliver(then, Result<ExecuteResult>::failure(makeErrorRecord(kScope, reply.error)));
                return;
              }
              ExecuteResult result;
              // The host answers with a pair: [3, 17] gives rowsAffected 3 and lastInsertId 17. A
              // value that is no array becomes an empty one, so both stay 0 and the call still
              // succeeds.
              const QJsonArray pair = reply.value.toArray();
              if (pair.size() >= 1) result.rowsAffected = pair.at(0).toInteger();
              if (pair.size() >= 2) result.lastInsertId = pair.at(1).toInteger();
              deliver(then, Result<ExecuteResult>::success(result));
            });
}

void Database::select(const QString& query, const QJsonArray& values, Then<QJsonArray> then) const {
  invokeSql(QStringLiteral("select"),
            {{QStringLiteral("db"), connection_}, {QStringLiteral("query"), query}, {QStringLiteral("values"), values}},
            [then = std::move(then)](const qb::host::Reply& reply) {
              if (reply.failed) {
                deliver(then, Result<QJsonArray>::failure(makeErrorRecord(kScope, reply.error)));
                return;
              }
              // A reply that is not an array counts as success with no rows.
              deliver(then, Result<QJsonArray>::success(reply.value.toArray()));
            });
}

void Database::close(Then<bool> then) const {
  invokeSql(QStringLiteral("close"), {{QStringLiteral("db"), connection_}},
            [then = std::move(then)](const qb::host::Reply& reply) {
              if (reply.failed) {
                deliver(then, Result<bool>::failure(makeErrorRecord(kScope, reply.error)));
                return;
              }
              deliver(then, Result<bool>::success(reply.value.toBool()));
            });
}

void setAsideDatabase(Then<QString> then) {
  // Uses the fixed name, since after a failed load there is no Database to take a connection from.
  // The cached outcome stays as it is, so resetDatabase() must follow before database() tries the
  // file again.
  invokeSql(QStringLiteral("set_aside"), {{QStringLiteral("db"), kAppDatabase()}},
            [then = std::move(then)](const qb::host::Reply& reply) {
              if (reply.failed) {
                deliver(then, Result<QString>::failure(makeErrorRecord(kScope, reply.error)));
                return;
              }
              deliver(then, Result<QString>::success(reply.value.toString()));
            });
}

void database(Then<Database> then) {
  std::shared_ptr<PendingLoad>& slot = cached();
  if (slot) {
    if (slot->finished) {
      deliver(then, *slot->outcome);
    } else {
      slot->waiters.push_back(std::move(then));
    }
    return;
  }
  auto load = std::make_shared<PendingLoad>();
  load->waiters.push_back(std::move(then));
  // The slot is filled before the load starts, so a call made in the meantime joins this load
  // instead of starting a second one.
  slot = load;
  Database::load(kAppDatabase(), [load](const Result<Database>& outcome) {
    // Both fields are set before the first waiter runs: a waiter that calls database() again is
    // then answered from the outcome, not added to a list that has already been taken.
    load->finished = true;
    load->outcome = outcome;
    // Waiters may call database() again (and so append); take them first.
    std::vector<Then<Database>> waiters;
    waiters.swap(load->waiters);
    for (const Then<Database>& waiter : waiters) deliver(waiter, outcome);
  });
}

// Drops only the slot's reference. A load still under way is kept alive by its own callback, which
// never writes to the slot and so cannot replace a newer load.
void resetDatabase() { cached().reset(); }

void executeShared(const QString& query, const QJsonArray& values, Then<ExecuteResult> then) {
  database([query, values, then = std::move(then)](const Result<Database>& db) {
    // The load's error is handed on whole, with its kind, and the statement is never sent.
    if (!db.ok()) {
      deliver(then, Result<ExecuteResult>::failure(db.error()));
      return;
    }
    db.value().execute(query, values, then);
  });
}

void selectShared(const QString& query, const QJsonArray& values, Then<QJsonArray> then) {
  database([query, values, then = std::move(then)](const Result<Database>& db) {
    if (!db.ok()) {
      deliver(then, Result<QJsonArray>::failure(db.error()));
      return;
    }
    db.value().select(query, values, then);
  });
}

void OrderedStatements::execute(const QString& query, const QJsonArray& values, Then<ExecuteResult> then) {
  queue_.push_back({query, values, std::move(then)});
  if (!running_) startNext();
}

void OrderedStatements::startNext() {
  if (queue_.empty()) {
    running_ = false;
    return;
  }
  running_ = true;
  // Taken off the queue before it runs, so that its answer finds the following statement at the
  // front.
  Pending next = std::move(queue_.front());
  queue_.erase(queue_.begin());
  const quint64 epoch = epoch_;
  executeShared(next.query, next.values, [this, epoch, then = std::move(next.then)](const Result<ExecuteResult>& r) {
    // running_ is still true here, so a statement issued from within the continuation is queued
    // behind those already waiting. A failed statement does not stop the queue.
    deliver(then, r);
    // After clear() the numbers differ (0 captured, 1 now) and this old chain ends. Otherwise it
    // could start statements alongside the chain begun since.
    if (epoch == epoch_) startNext();
  });
}

void OrderedStatements::clear() {
  queue_.clear();
  running_ = false;
  ++epoch_;
}

}  // namespace qb::stores
