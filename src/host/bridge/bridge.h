#pragma once
// The command bridge: the only way the interface reaches the host's services (database, clipboard,
// global shortcut, window). The interface sends a named command ("plugin:<service>|<command>") with
// a record of arguments in the JSON value model and later receives, on the interface thread, either a
// result value or an error text. Services may also push messages to the interface through channels
// that the interface created and passed as an argument (by id).
//
// Contract:
//  - invoke() never answers synchronously: `done` always runs later, from the event loop of the
//    thread that called invoke() (the interface thread), even for an immediate refusal.
//  - Commands outside the window's permission set are refused with
//    "Command <name> not allowed by ACL" and nothing runs.
//  - Several commands may be outstanding at once; each answer goes to its own `done`.
//  - Channel messages reach the channel's handler in the order the service posted them.

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace qb::host {

// The kinds of failure the interface may act on; the error text itself stays opaque to it.
namespace errorKind {
inline constexpr const char* kNotADatabase = "not-a-database";  // the file is no SQLite database
inline constexpr const char* kCorrupt = "corrupt";              // the database file is damaged
}  // namespace errorKind

// One answer of the host: a value (possibly null, meaning "nothing"), or an error text with, for the
// failures the interface can do something about, a kind (errorKind) beside it.
struct Reply {
  QJsonValue value;
  QString error;
  bool failed = false;
  QString kind = {};

  static Reply ok(QJsonValue v = QJsonValue()) { return {std::move(v), {}, false, {}}; }
  static Reply fail(QString message, QString kind = {}) { return {QJsonValue(), std::move(message), true, std::move(kind)}; }
};

using Responder = std::function<void(Reply)>;
using ChannelHandler = std::function<void(const QJsonValue& message)>;
using ChannelId = qint64;

class Bridge;

// What a service sees of one command. `respond` may be called from any thread, exactly once.
struct Call {
  QString window;   // label of the calling window ("main")
  QString command;  // the part after "|", e.g. "select"
  QJsonObject args;
  Responder respond;
  Bridge* bridge = nullptr;  // for posting to channels
};

// A host service answers the commands of one plugin name ("sql", "clipboard-manager", ...).
class Service {
 public:
  virtual ~Service() = default;
  virtual QString name() const = 0;
  virtual void handle(Call call) = 0;
};

class Bridge : public QObject {
  Q_OBJECT
 public:
  explicit Bridge(QObject* parent = nullptr);
  ~Bridge() override;

  // Host side, at start-up: services in registration order, and the commands each window may call.
  void registerService(std::unique_ptr<Service> service);
  void allow(const QString& window, const QString& fullCommandName);
  void allowDefaultPermissions(const QString& window = QStringLiteral("main"));
  bool isAllowed(const QString& window, const QString& fullCommandName) const;
  // The commands the interface uses (the database, clipboard, global-shortcut and window commands).
  static const QStringList& defaultCommands();

  // Interface side.
  void invoke(const QString& window, const QString& command, const QJsonObject& args, Responder done);
  ChannelId createChannel(ChannelHandler handler);
  void closeChannel(ChannelId id);

  // Service side: thread-safe; messages are delivered on the interface thread in posting order.
  void postToChannel(ChannelId id, const QJsonValue& message);

 private:
  void deliver(ChannelId id, quint64 index, const QJsonValue& message);

  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace qb::host
