// The database service on the bridge: statements run off the calling thread and answer later on it.
#include "db_helpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "host/database/database_service.h"
#include "host/paths/paths.h"

using qb::host::Bridge;
using qb::host::Reply;

namespace {

// QCoreApplication keeps a reference to argc and the argv pointer for as long as it lives, so
// these have static storage like the application object itself. The name is a writable array
// because argv takes char*, which a string literal cannot supply.
int argc_ = 1;
char arg0_[] = "service_test";
char* argv_[] = {arg0_, nullptr};

// Turns one asynchronous command into a plain return value by running the event loop here until
// the reply callback has filled got. The application object must already exist, since the callback
// compares its thread with the current one.
Reply call(Bridge& bridge, const QString& command, const QJsonObject& args) {
  std::optional<Reply> got;
  bridge.invoke(QStringLiteral("main"), command, args, [&](Reply r) {
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    got = std::move(r);
  });
  // Checked before any event is processed: a value already present here means the callback ran
  // inside invoke().
  EXPECT_FALSE(got.has_value()) << "answered synchronously";
  // Bounds the wait at ten seconds, so a lost reply fails the test instead of hanging it.
  QElapsedTimer t;
  t.start();
  while (!got && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(got.has_value()) << "no answer";
  // A timeout becomes a failed reply, so callers can still read error or value without touching an
  // empty optional.
  return got.value_or(Reply::fail(QStringLiteral("timeout")));
}

}  // namespace

TEST(DatabaseService, CommandsThroughTheBridge) {
  static QCoreApplication app(argc_, argv_);
  // The per-user folder follows XDG_DATA_HOME (isolated.sh gives every test a private one).
  const QString folder = qb::host::dataFolder();
  ASSERT_TRUE(folder.endsWith(QStringLiteral("/com.wendmark.quillbench")));
  // The suffix check alone would accept an extra parent directory. The match is case-sensitive, so
  // the lower-case identifier does not trip it. Both are ASSERTs because the next step deletes
  // this folder recursively.
  ASSERT_FALSE(folder.contains(QStringLiteral("Quillbench/")));
  QDir(folder).removeRecursively();

  Bridge bridge;
  bridge.allowDefaultPermissions();
  bridge.registerService(qb::host::makeDatabaseService(std::make_shared<qb::host::Database>(
      folder, std::map<QString, std::vector<qb::host::Migration>>{{QStringLiteral("sqlite:app.db"), qb::host::appMigrations()}})));

  const QString db = QStringLiteral("sqlite:app.db");
  // A select before load must be refused, and the check after it shows that the refusal leaves no
  // folder behind.
  EXPECT_EQ(call(bridge, "plugin:sql|select", {{"db", db}, {"query", "SELECT 1"}, {"values", QJsonArray()}}).error,
            QStringLiteral("database sqlite:app.db not loaded"));
  EXPECT_FALSE(QFileInfo::exists(folder));
  EXPECT_EQ(qbtest::ok(call(bridge, "plugin:sql|load", {{"db", db}})).toString(), db);
  EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/app.db")));
  // No statement here creates favorites: the table comes from the migrations handed to the
  // Database. The removed folder makes this the first insert of the test.
  EXPECT_EQ(qbtest::ok(call(bridge, "plugin:sql|execute",
                            {{"db", db}, {"query", "INSERT INTO favorites (tool_id) VALUES ($1)"}, {"values", QJsonArray{"md5"}}})),
            QJsonValue(QJsonArray{1, 1}));
  EXPECT_EQ(qbtest::ok(call(bridge, "plugin:sql|select",
                            {{"db", db}, {"query", "SELECT tool_id FROM favorites"}, {"values", QJsonArray()}})),
            QJsonValue(QJsonArray{QJsonObject{{"tool_id", "md5"}}}));
  EXPECT_EQ(call(bridge, "plugin:sql|load", {{"db", "postgres://x"}}).error, QStringLiteral("invalid connection url: postgres://x"));
  EXPECT_TRUE(call(bridge, "plugin:sql|execute", {{"db", db}}).failed) << "missing query";
  // The database is loaded at this point, so the refusal concerns the command name and not the
  // state of the database.
  EXPECT_EQ(call(bridge, "plugin:sql|drop", {{"db", db}}).error, QStringLiteral("Command plugin:sql|drop not allowed by ACL"));
  EXPECT_EQ(qbtest::ok(call(bridge, "plugin:sql|close", {})), QJsonValue(true));

  // Several statements outstanding at once, each answer matched to its own command.
  qbtest::ok(call(bridge, "plugin:sql|load", {{"db", db}}));
  int answered = 0;
  for (int i = 0; i < 20; ++i) {
    // Nothing processes events between these calls, so the commands pile up before the first
    // answer is handled. The lambda copies i because it runs after the loop has moved on; the same
    // number travels as $1 and returns in column i, so callback 7 receiving row 4 would fail.
    bridge.invoke(QStringLiteral("main"), QStringLiteral("plugin:sql|select"),
                  {{"db", db}, {"query", "SELECT $1 AS i"}, {"values", QJsonArray{i}}}, [&, i](Reply r) {
                    EXPECT_EQ(r.value.toArray().at(0).toObject().value("i").toInteger(), i);
                    ++answered;
                  });
  }
  QElapsedTimer t;
  t.start();
  while (answered < 20 && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The value checks live inside the callbacks, so without this count a missing answer would go
  // unnoticed.
  EXPECT_EQ(answered, 20);
}
