// The in-process command bridge. invoke() checks the window's permission set, hands the command to
// the service registered under the plugin name and wraps the service's answer so that it always
// reaches the caller later, on the caller's own thread (a queued call into an object living there).
// Channels carry a sequence index per message: a message that arrives early (posted from another
// thread and queued before its predecessor) is held back until every predecessor has been handed
// over, so the handler sees the posting order.
#include "host/bridge/bridge.h"

#include <QHash>
#include <QMap>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <atomic>
#include <exception>
#include <vector>

namespace qb::host {

namespace {

// Lives on the calling thread while an answer for a caller on a thread other than the bridge's is
// outstanding; deleted after the answer has been delivered.
class AnswerMailbox final : public QObject {};

struct ChannelState {
  ChannelHandler handler;
  quint64 nextToSend = 0;     // sequence index given to the next posted message (under the lock)
  quint64 nextToDeliver = 0;  // the index the handler expects next
  bool delivering = false;    // a handler call of this channel is running
  QMap<quint64, QJsonValue> early;
};

}  // namespace

struct Bridge::Impl {
  std::vector<std::unique_ptr<Service>> services;
  QHash<QString, Service*> byName;
  QHash<QString, QSet<QString>> allowed;  // window label -> full command names

  QMutex channelLock;
  QHash<ChannelId, ChannelState> channels;
  ChannelId nextChannel = 1;
};

Bridge::Bridge(QObject* parent) : QObject(parent), d(std::make_unique<Impl>()) {}

Bridge::~Bridge() {
  // Services go first (in reverse order of registration) so that a service that waits for its
  // workers still finds the bridge alive.
  while (!d->services.empty()) d->services.pop_back();
}

void Bridge::registerService(std::unique_ptr<Service> service) {
  if (!service) return;
  const QString name = service->name();
  d->byName.insert(name, service.get());
  d->services.push_back(std::move(service));
}

void Bridge::allow(const QString& window, const QString& fullCommandName) {
  d->allowed[window].insert(fullCommandName);
}

const QStringList& Bridge::defaultCommands() {
  static const QStringList commands = {
      QStringLiteral("plugin:sql|load"),
      QStringLiteral("plugin:sql|execute"),
      QStringLiteral("plugin:sql|select"),
      QStringLiteral("plugin:sql|close"),
      QStringLiteral("plugin:sql|set_aside"),
      QStringLiteral("plugin:clipboard-manager|write_text"),
      QStringLiteral("plugin:global-shortcut|register"),
      QStringLiteral("plugin:global-shortcut|unregister"),
      QStringLiteral("plugin:global-shortcut|is_registered"),
      QStringLiteral("plugin:window|is_visible"),
      QStringLiteral("plugin:window|show"),
      QStringLiteral("plugin:window|hide"),
      QStringLiteral("plugin:window|unminimize"),
      QStringLiteral("plugin:window|set_focus"),
  };
  return commands;
}

void Bridge::allowDefaultPermissions(const QString& window) {
  for (const QString& command : defaultCommands()) allow(window, command);
}

bool Bridge::isAllowed(const QString& window, const QString& command) const {
  const auto it = d->allowed.constFind(window);
  return it != d->allowed.constEnd() && it->contains(command);
}

void Bridge::invoke(const QString& window, const QString& command, const QJsonObject& args,
                    Responder done) {
  // Where the answer goes: the bridge itself when called on its own thread (the usual case), else a
  // mailbox object created on the calling thread.
  QPointer<QObject> target;
  bool ownsTarget = false;
  if (QThread::currentThread() == thread()) {
    target = this;
  } else {
    target = new AnswerMailbox;
    ownsTarget = true;
  }

  auto answered = std::make_shared<std::atomic_bool>(false);
  Responder respond = [target, ownsTarget, answered, done = std::move(done)](Reply reply) {
    if (answered->exchange(true)) return;  // a service answers once; later answers are dropped
    QObject* receiver = target.data();
    if (!receiver) return;  // the caller's side is gone
    QMetaObject::invokeMethod(
        receiver,
        [done, reply = std::move(reply), receiver, ownsTarget]() {
          if (done) done(reply);
          if (ownsTarget) receiver->deleteLater();
        },
        Qt::QueuedConnection);
  };

  if (!isAllowed(window, command)) {
    respond(Reply::fail(QStringLiteral("Command %1 not allowed by ACL").arg(command)));
    return;
  }

  // "plugin:<service>|<command>"
  QString serviceName;
  QString commandName;
  if (command.startsWith(QLatin1String("plugin:"))) {
    const qsizetype bar = command.indexOf(QLatin1Char('|'));
    if (bar > 7) {
      serviceName = command.mid(7, bar - 7);
      commandName = command.mid(bar + 1);
    }
  }
  Service* service = serviceName.isEmpty() ? nullptr : d->byName.value(serviceName);
  if (!service || commandName.isEmpty()) {
    respond(Reply::fail(QStringLiteral("plugin %1 not found").arg(serviceName.isEmpty() ? command : serviceName)));
    return;
  }

  Call call;
  call.window = window;
  call.command = commandName;
  call.args = args;
  call.respond = respond;
  call.bridge = this;
  try {
    service->handle(std::move(call));
  } catch (const std::exception& e) {
    respond(Reply::fail(QString::fromUtf8(e.what())));
  } catch (...) {
    respond(Reply::fail(QStringLiteral("the %1 service failed").arg(serviceName)));
  }
}

ChannelId Bridge::createChannel(ChannelHandler handler) {
  QMutexLocker lock(&d->channelLock);
  const ChannelId id = d->nextChannel++;
  ChannelState state;
  state.handler = std::move(handler);
  d->channels.insert(id, std::move(state));
  return id;
}

void Bridge::closeChannel(ChannelId id) {
  QMutexLocker lock(&d->channelLock);
  d->channels.remove(id);
}

void Bridge::postToChannel(ChannelId id, const QJsonValue& message) {
  quint64 index = 0;
  {
    QMutexLocker lock(&d->channelLock);
    auto it = d->channels.find(id);
    if (it == d->channels.end()) return;  // closed or never created: nobody listens
    index = it->nextToSend++;
  }
  QMetaObject::invokeMethod(
      this, [this, id, index, message]() { deliver(id, index, message); }, Qt::QueuedConnection);
}

void Bridge::deliver(ChannelId id, quint64 index, const QJsonValue& message) {
  // Runs on the bridge's thread. Hands over every message that is now in order, one at a time and
  // without the lock held (a handler may post, close channels, or even spin a nested event loop).
  // A delivery that arrives while this channel's handler is already running (from such a nested
  // loop) only files its message: the outer loop hands it over after its predecessors.
  {
    QMutexLocker lock(&d->channelLock);
    auto it = d->channels.find(id);
    if (it == d->channels.end()) return;
    it->early.insert(index, message);
    if (it->delivering) return;
    it->delivering = true;
  }
  for (;;) {
    QJsonValue next;
    ChannelHandler handler;
    {
      QMutexLocker lock(&d->channelLock);
      auto it = d->channels.find(id);
      if (it == d->channels.end()) return;  // closed by a handler
      if (it->early.isEmpty() || it->early.firstKey() != it->nextToDeliver) {
        it->delivering = false;
        return;
      }
      next = it->early.take(it->nextToDeliver);
      ++it->nextToDeliver;
      handler = it->handler;
    }
    if (handler) handler(next);
  }
}

}  // namespace qb::host
