// The global-shortcut service: the bridge commands over the platform's hot-key layer.
//
// Each registered combination gets an id of its own (1, 2, ...) and remembers the channel its
// register call named; presses and releases become {shortcut, id, state} messages on that channel,
// posted in the order they happen (Pressed from the main thread, Released from the watcher thread
// that saw the key go up; the bridge keeps them in posting order). Combinations are keyed by their
// normalised text, so "ctrl + k" and "Control+K" are one combination. Registering a combination
// this process already holds succeeds and hands its events to the new channel; a register call
// with several combinations takes all or none.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <map>
#include <mutex>

#include "host/platform/hotkey.h"
#include "host/shortcut/shortcut_service.h"

namespace qb::host {
namespace {

using qb::platform::Accelerator;
using qb::platform::HotkeyState;

class ShortcutService final : public Service {
 public:
  ShortcutService()
      : hotkeys_(qb::platform::makeHotkeys([this](int id, HotkeyState state) { report(id, state); })) {}

  QString name() const override { return QStringLiteral("global-shortcut"); }

  void handle(Call call) override {
    // The hot-key layer belongs to the main thread (native events, the X connection).
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
      QMetaObject::invokeMethod(&mainThread_, [this, call = std::move(call)]() mutable { dispatch(std::move(call)); },
                                Qt::QueuedConnection);
      return;
    }
    dispatch(std::move(call));
  }

 private:
  struct Registration {
    int id = 0;
    QString shortcut;  // normalised
    ChannelId channel = 0;
    Bridge* bridge = nullptr;
  };

  void dispatch(Call call) {
    Reply reply;
    if (call.command == QLatin1String("register"))
      reply = registerShortcuts(call);
    else if (call.command == QLatin1String("unregister"))
      reply = unregisterShortcuts(call.args);
    else if (call.command == QLatin1String("is_registered"))
      reply = isRegistered(call.args);
    else
      reply = Reply::fail(QStringLiteral("global-shortcut has no command \"%1\"").arg(call.command));
    call.respond(std::move(reply));
  }

  // `shortcuts` as a list of texts (a single text is taken as a list of one).
  static bool readShortcuts(const QJsonObject& args, QStringList* out, QString* error) {
    const QJsonValue v = args.value(QLatin1String("shortcuts"));
    QJsonArray list;
    if (v.isString())
      list.append(v);
    else if (v.isArray())
      list = v.toArray();
    else {
      *error = QStringLiteral("shortcuts must be a list of accelerator texts");
      return false;
    }
    for (const QJsonValue& item : list) {
      if (!item.isString()) {
        *error = QStringLiteral("shortcuts must be a list of accelerator texts");
        return false;
      }
      out->append(item.toString());
    }
    if (out->isEmpty()) {
      *error = QStringLiteral("no shortcut given");
      return false;
    }
    return true;
  }

  static bool parseAll(const QStringList& texts, std::vector<Accelerator>* out, QString* error) {
    for (const QString& text : texts) {
      auto parsed = qb::platform::parseAccelerator(text);
      if (!parsed.accelerator) {
        *error = parsed.error;
        return false;
      }
      out->push_back(*parsed.accelerator);
    }
    return true;
  }

  Reply registerShortcuts(const Call& call) {
    QStringList texts;
    std::vector<Accelerator> accs;
    QString error;
    if (!readShortcuts(call.args, &texts, &error) || !parseAll(texts, &accs, &error)) return Reply::fail(error);
    const QJsonValue handler = call.args.value(QLatin1String("handler"));
    if (!handler.isDouble()) return Reply::fail(QStringLiteral("register needs a handler channel"));
    const auto channel = ChannelId(handler.toDouble());

    std::vector<int> grabbedNow;
    std::vector<Registration> added;
    for (const Accelerator& acc : accs) {
      {
        std::lock_guard lock(mutex_);
        auto it = byShortcut_.find(acc.text);
        if (it != byShortcut_.end()) {
          it->second.channel = channel;
          it->second.bridge = call.bridge;
          continue;
        }
      }
      bool duplicateInCall = false;
      for (const Registration& r : added) duplicateInCall |= (r.shortcut == acc.text);
      if (duplicateInCall) continue;
      const int id = nextId_++;
      const QString refused = hotkeys_->grab(id, acc);
      if (!refused.isEmpty()) {
        for (int undo : grabbedNow) hotkeys_->ungrab(undo);
        return Reply::fail(refused);
      }
      grabbedNow.push_back(id);
      added.push_back({id, acc.text, channel, call.bridge});
    }
    std::lock_guard lock(mutex_);
    for (Registration& r : added) {
      byId_[r.id] = r.shortcut;
      byShortcut_.emplace(r.shortcut, std::move(r));
    }
    return Reply::ok();
  }

  Reply unregisterShortcuts(const QJsonObject& args) {
    QStringList texts;
    std::vector<Accelerator> accs;
    QString error;
    if (!readShortcuts(args, &texts, &error) || !parseAll(texts, &accs, &error)) return Reply::fail(error);
    QString firstRefusal;
    for (const Accelerator& acc : accs) {
      int id = 0;
      {
        std::lock_guard lock(mutex_);
        auto it = byShortcut_.find(acc.text);
        if (it == byShortcut_.end()) continue;  // not held: nothing to give up
        id = it->second.id;
        byId_.erase(id);
        byShortcut_.erase(it);
      }
      // Outside the lock: ungrab() waits for a release watcher, which may be reporting right now.
      const QString refused = hotkeys_->ungrab(id);
      if (firstRefusal.isEmpty()) firstRefusal = refused;
    }
    return firstRefusal.isEmpty() ? Reply::ok() : Reply::fail(firstRefusal);
  }

  Reply isRegistered(const QJsonObject& args) {
    const auto parsed = qb::platform::parseAccelerator(args.value(QLatin1String("shortcut")).toString());
    if (!parsed.accelerator) return Reply::ok(false);
    std::lock_guard lock(mutex_);
    return Reply::ok(byShortcut_.count(parsed.accelerator->text) > 0);
  }

  // From the hot-key layer: Pressed on the main thread, Released on a watcher thread.
  void report(int id, HotkeyState state) {
    Registration r;
    {
      std::lock_guard lock(mutex_);
      auto name = byId_.find(id);
      if (name == byId_.end()) return;
      r = byShortcut_.at(name->second);
    }
    if (!r.bridge) return;
    QJsonObject event{{QStringLiteral("shortcut"), r.shortcut},
                      {QStringLiteral("id"), r.id},
                      {QStringLiteral("state"),
                       state == HotkeyState::Pressed ? QStringLiteral("Pressed") : QStringLiteral("Released")}};
    r.bridge->postToChannel(r.channel, event);
  }

  QObject mainThread_;  // queued calls from other threads run on the thread that made the service
  std::mutex mutex_;    // guards the two maps, which the watcher threads read
  std::map<QString, Registration> byShortcut_;
  std::map<int, QString> byId_;
  int nextId_ = 1;
  // Last member: destroyed first, so no watcher reports into the maps once they are gone.
  std::unique_ptr<qb::platform::Hotkeys> hotkeys_;
};

}  // namespace

std::unique_ptr<Service> makeShortcutService() { return std::make_unique<ShortcutService>(); }

}  // namespace qb::host
