/*
 * Turns bridge calls into database operations run on a small thread pool. The calling thread
 * checks the command name and argument types and answers malformed calls at once; a valid call is
 * copied into a job, whose worker makes the blocking Database call and passes on its Reply. Jobs
 * may overtake one another when there are several workers, so a caller that needs one command
 * finished before the next must wait for its answer.
 */
#include "host/database/database_service.h"

#include <QJsonArray>
#include <QThreadPool>

namespace qb::host {

namespace {

class DatabaseService final : public Service {
 public:
  DatabaseService(std::shared_ptr<Database> db, int workers) : db_(std::move(db)) {
    workers_.setMaxThreadCount(workers);
    workers_.setExpiryTimeout(10000);  // idle workers end; the host keeps no long-lived thread
  }
  // Blocks until queued and running jobs have finished, so each accepted call still gets its
  // answer.
  ~DatabaseService() override { workers_.waitForDone(); }

  QString name() const override { return QStringLiteral("sql"); }

  void handle(Call call) override {
    const QJsonObject& a = call.args;
    const QString command = call.command;
    const Responder respond = call.respond;
    const QJsonValue dbArg = a.value(QLatin1String("db"));

    if (command != u"load" && command != u"execute" && command != u"select" && command != u"close" &&
        command != u"set_aside") {
      respond(Reply::fail(QStringLiteral("unknown command sql|") + command));
      return;
    }
    if (command != u"close" && !dbArg.isString()) {
      respond(Reply::fail(QStringLiteral("invalid args `db` for command `%1`: expected a text").arg(command)));
      return;
    }
    QString query;
    QJsonArray values;
    if (command == u"execute" || command == u"select") {
      const QJsonValue q = a.value(QLatin1String("query"));
      const QJsonValue v = a.value(QLatin1String("values"));
      if (!q.isString()) {
        respond(Reply::fail(QStringLiteral("invalid args `query` for command `%1`: expected a text").arg(command)));
        return;
      }
      // Missing or null `values` pass, and toArray() below turns them into an empty list.
      if (!v.isUndefined() && !v.isNull() && !v.isArray()) {
        respond(Reply::fail(QStringLiteral("invalid args `values` for command `%1`: expected a list").arg(command)));
        return;
      }
      query = q.toString();
      values = v.toArray();
    }
    std::optional<QString> closeWhich;
    // Without a text in `db`, closeWhich stays empty and close() receives nullopt.
    if (command == u"close" && dbArg.isString()) closeWhich = dbArg.toString();

    std::shared_ptr<Database> db = db_;
    const QString name = dbArg.toString();
    // Captures copies, since `call` and the reference `a` into it end with handle().
    workers_.start([db, command, name, query, values, closeWhich, respond] {
      Reply r;
      if (command == u"load") {
        r = db->load(name);
      } else if (command == u"execute") {
        r = db->execute(name, query, values);
      } else if (command == u"select") {
        r = db->select(name, query, values);
      } else if (command == u"set_aside") {
        r = db->setAside(name);
      } else {
        // Only "close" gets here because the check at the top refused unknown names; a command
        // added there needs its own branch, or it would run as a close.
        r = db->close(closeWhich);
      }
      respond(std::move(r));
    });
  }

 private:
  std::shared_ptr<Database> db_;
  QThreadPool workers_;
};

}  // namespace

std::unique_ptr<Service> makeDatabaseService(std::shared_ptr<Database> database, int workers) {
  return std::make_unique<DatabaseService>(std::move(database), workers);
}

}  // namespace qb::host
