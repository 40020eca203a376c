#pragma once
// What the shell's tests share: a Bridge with the real database service on a private folder, test
// doubles of the global-shortcut and window services that record every call, and a way to wait for
// a store's continuation.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <set>

#include "host/bridge/bridge.h"
#include "host/database/database.h"
#include "host/database/database_service.h"
#include "host/database/migrations.h"
#include "shell/app/context.h"
#include "shell/i18n/current_locale.h"
#include "shell/stores/app_store.h"
#include "shell/stores/database.h"
#include "shell/stores/settings_store.h"
#include "shell/stores/toolbox_store.h"

namespace qb::testing {

// Answers the three shortcut commands like the host would, remembering what is registered. Any
// accelerator in `refused` fails to register (as if another program held it).
class FakeShortcuts final : public qb::host::Service {
 public:
  struct Log {
    QStringList calls;
    std::set<QString> registered;
    std::set<QString> refused;
    qb::host::ChannelId lastChannel = 0;
  };
  explicit FakeShortcuts(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  QString name() const override { return QStringLiteral("global-shortcut"); }
  void handle(qb::host::Call call) override {
    if (call.command == QLatin1String("is_registered")) {
      const QString accelerator = call.args.value(QStringLiteral("shortcut")).toString();
      log_->calls.append(QStringLiteral("is_registered ") + accelerator);
      call.respond(qb::host::Reply::ok(log_->registered.count(accelerator) > 0));
      return;
    }
    const QString accelerator = call.args.value(QStringLiteral("shortcuts")).toArray().at(0).toString();
    log_->calls.append(call.command + QLatin1Char(' ') + accelerator);
    if (call.command == QLatin1String("register")) {
      if (log_->refused.count(accelerator)) {
        call.respond(qb::host::Reply::fail(QStringLiteral("the combination is held by another program")));
        return;
      }
      log_->registered.insert(accelerator);
      log_->lastChannel = static_cast<qb::host::ChannelId>(call.args.value(QStringLiteral("handler")).toDouble());
      call.respond(qb::host::Reply::ok());
      return;
    }
    if (call.command == QLatin1String("unregister")) {
      log_->registered.erase(accelerator);
      call.respond(qb::host::Reply::ok());
      return;
    }
    call.respond(qb::host::Reply::fail(QStringLiteral("unknown command")));
  }

 private:
  std::shared_ptr<Log> log_;
};

// The window commands, on a pretend window that is shown or hidden.
class FakeWindow final : public qb::host::Service {
 public:
  struct Log {
    QStringList calls;
    bool visible = true;
  };
  explicit FakeWindow(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  QString name() const override { return QStringLiteral("window"); }
  void handle(qb::host::Call call) override {
    log_->calls.append(call.command);
    if (call.command == QLatin1String("is_visible")) {
      call.respond(qb::host::Reply::ok(log_->visible));
      return;
    }
    if (call.command == QLatin1String("hide")) log_->visible = false;
    if (call.command == QLatin1String("show")) log_->visible = true;
    call.respond(qb::host::Reply::ok());
  }

 private:
  std::shared_ptr<Log> log_;
};

// One private per-user folder with a bridge in front of it. Every store starts from its initial state.
class ShellFixture {
 public:
  ShellFixture() : ShellFixture(std::make_shared<QTemporaryDir>()) {}
  explicit ShellFixture(std::shared_ptr<QTemporaryDir> folder) : folder_(std::move(folder)) {
    shortcuts = std::make_shared<FakeShortcuts::Log>();
    window = std::make_shared<FakeWindow::Log>();
    database = std::make_shared<qb::host::Database>(
        folder_->path(), std::map<QString, std::vector<qb::host::Migration>>{
                             {QStringLiteral("sqlite:app.db"), qb::host::appMigrations()}});
    bridge = std::make_unique<qb::host::Bridge>();
    bridge->registerService(std::make_unique<FakeShortcuts>(shortcuts));
    bridge->registerService(qb::host::makeDatabaseService(database));
    bridge->registerService(std::make_unique<FakeWindow>(window));
    bridge->allowDefaultPermissions(QStringLiteral("main"));
    qb::shell::setContext(bridge.get(), QStringLiteral("main"));
    resetStores();
  }
  ~ShellFixture() {
    // Let answers still in flight arrive before the bridge goes.
    QTest::qWait(20);
    resetStores();
  }

  static void resetStores() {
    qb::stores::resetDatabase();
    qb::stores::AppStore::instance().resetForTests();
    qb::stores::SettingsStore::instance().resetForTests();
    qb::stores::ToolboxStore::instance().resetForTests();
  }

  QString folder() const { return folder_->path(); }
  std::shared_ptr<QTemporaryDir> sharedFolder() const { return folder_; }

  // Direct access to the file, around the stores.
  void sql(const QString& query, const QJsonArray& values = {}) {
    ensureLoaded();
    const qb::host::Reply reply = database->execute(QStringLiteral("sqlite:app.db"), query, values);
    QVERIFY2(!reply.failed, qPrintable(reply.error));
  }
  QJsonArray rows(const QString& query, const QJsonArray& values = {}) {
    ensureLoaded();
    const qb::host::Reply reply = database->select(QStringLiteral("sqlite:app.db"), query, values);
    if (reply.failed) qWarning("%s", qPrintable(reply.error));
    return reply.value.toArray();
  }
  QString setting(const QString& key) {
    const QJsonArray found = rows(QStringLiteral("SELECT value FROM app_settings WHERE key = $1"), {key});
    return found.isEmpty() ? QStringLiteral("<absent>") : found.at(0).toObject().value(QStringLiteral("value")).toString();
  }
  void ensureLoaded() { database->load(QStringLiteral("sqlite:app.db")); }

  // Runs the start-up sequence and waits until it has ended.
  bool startUp() {
    auto& app = qb::stores::AppStore::instance();
    app.initialize();
    return waitForPhaseOtherThanInitializing();
  }
  static bool waitForPhaseOtherThanInitializing() {
    QElapsedTimer clock;
    clock.start();
    while (qb::stores::AppStore::instance().phase() == qb::stores::AppStore::Phase::Initializing) {
      if (clock.elapsed() > 10000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
  }

  std::shared_ptr<FakeShortcuts::Log> shortcuts;
  std::shared_ptr<FakeWindow::Log> window;
  std::shared_ptr<qb::host::Database> database;
  std::unique_ptr<qb::host::Bridge> bridge;

 private:
  std::shared_ptr<QTemporaryDir> folder_;
};

// Starts an asynchronous store operation and waits for its continuation.
template <typename T, typename Start>
qb::stores::Result<T> await(Start start) {
  std::optional<qb::stores::Result<T>> result;
  start([&result](const qb::stores::Result<T>& r) { result = r; });
  QElapsedTimer clock;
  clock.start();
  while (!result && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!result) return qb::stores::Result<T>::failure({QStringLiteral("test"), QStringLiteral("timed out")});
  return *result;
}

inline qb::stores::Status awaitStatus(const std::function<void(qb::stores::Done)>& start) {
  return await<qb::stores::Unit>(start);
}

// Waits until the bridge has delivered everything outstanding (answers and channel messages).
inline void settle(int ms = 50) { QTest::qWait(ms); }

}  // namespace qb::testing
