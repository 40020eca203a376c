/*
 * Keeps the settings in memory, stores them in app_settings, and drives the global shortcut and
 * the window through host commands. Theme and locale change in memory first and are then written;
 * a shortcut change goes to the host first, then into memory, then to the database. One queue
 * orders the database writes, and a second runs whole shortcut changes one at a time, each job
 * starting the next by calling its continuation. Counters taken when work starts tell late answers
 * from current ones after a newer load or a reset.
 */
#include "shell/stores/settings_store.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <deque>
#include <optional>

#include "host/bridge/bridge.h"
#include "host/platform/platform.h"
#include "shell/app/context.h"
#include "shell/i18n/current_locale.h"
#include "shell/i18n/localizer.h"
#include "shell/stores/database.h"

namespace qb::stores {
namespace {

// Keys of the rows in app_settings. load() and the setters share them, so changing one leaves the
// value already stored under the old key unread.
const QString kTheme = QStringLiteral("appearance.theme");
const QString kLocale = QStringLiteral("appearance.locale");
const QString kEnabled = QStringLiteral("shortcut.enabled");
const QString kAccelerator = QStringLiteral("shortcut.accelerator");
const QString kShortcutScope = QStringLiteral("shortcut");

const QString kReadAll = QStringLiteral("SELECT key, value FROM app_settings");
// The conflict clause turns a repeated write of a key into an update, so a key keeps a single row.
// It needs a unique constraint on the key column.
const QString kWriteOne = QStringLiteral(
    "INSERT INTO app_settings (key, value, updated_at) VALUES ($1, $2, CURRENT_TIMESTAMP) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = CURRENT_TIMESTAMP");

// Any other text, including the empty one of a missing row, becomes "system". setTheme() uses this
// too, so an unknown theme is stored as "system" and not refused.
QString readTheme(const QString& stored) {
  if (stored == QLatin1String("light") || stored == QLatin1String("dark")) return stored;
  return QStringLiteral("system");
}

QString detectedLocale() { return qb::i18n::detectLocale(qb::platform::preferredLanguages()); }

void invoke(const QString& command, const QJsonObject& args, qb::host::Responder done) {
  qb::shell::bridge().invoke(qb::shell::windowLabel(), command, args, std::move(done));
}

// Every write of a setting goes through one queue, so the last change made is the one stored.
OrderedStatements& writes() {
  static OrderedStatements queue;
  return queue;
}

void writeSetting(const QString& key, const QString& value, Done done) {
  writes().execute(kWriteOne, QJsonArray{key, value}, [done = std::move(done)](const Result<ExecuteResult>& r) {
    if (!r.ok()) {
      deliver(done, Status::failure(r.error()));
      return;
    }
    deliver(done, okStatus());
  });
}

// The accelerator this process registered with the host, and the channel its events arrive on.
struct Registration {
  QString accelerator;
  qb::host::ChannelId channel = 0;
};
// Empty means that this process holds no shortcut. It is filled only after the host has accepted a
// registration.
std::optional<Registration>& registered() {
  static std::optional<Registration> registration;
  return registration;
}

void onShortcutEvent(const QJsonValue& message) {
  // A message that is not an object, or has another state, reads as something other than "Pressed"
  // and is ignored.
  if (message.toObject().value(QStringLiteral("state")).toString() == QLatin1String("Pressed")) {
    toggleMainWindow();
  }
}

}  // namespace

// Pieces between plus signs are trimmed, lower-cased and dropped when empty. "Alt+Shift+D" gives
// alt, shift, d and passes; "D" has too few pieces, "Ctrl+Shift" ends in a modifier, and "A+B"
// starts with a piece that is not one. "Ctrl++D" passes like "Ctrl+D", while "Ctrl++" leaves only
// ctrl and fails.
bool isValidAccelerator(const QString& text) {
  static const QStringList modifiers = {
      QStringLiteral("ctrl"),  QStringLiteral("control"), QStringLiteral("cmd"),
      QStringLiteral("command"), QStringLiteral("meta"),  QStringLiteral("super"),
      QStringLiteral("alt"),   QStringLiteral("option"),  QStringLiteral("shift"),
      QStringLiteral("cmdorctrl")};
  QStringList pieces;
  for (const QString& piece : text.split(QLatin1Char('+'))) {
    const QString word = piece.trimmed().toLower();
    if (!word.isEmpty()) pieces.append(word);
  }
  if (pieces.size() < 2) return false;
  if (modifiers.contains(pieces.last())) return false;
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
    if (!modifiers.contains(pieces.at(i))) return false;
  }
  return true;
}

// Each command is sent from the reply to the one before, so the steps reach the host in order. A
// failed step ends the chain without a report to anyone.
void toggleMainWindow() {
  const QJsonObject label{{QStringLiteral("label"), qb::shell::windowLabel()}};
  invoke(QStringLiteral("plugin:window|is_visible"), label, [label](const qb::host::Reply& visible) {
    if (visible.failed) return;
    if (visible.value.toBool()) {
      invoke(QStringLiteral("plugin:window|hide"), label, [](const qb::host::Reply&) {});
      return;
    }
    invoke(QStringLiteral("plugin:window|show"), label, [label](const qb::host::Reply& shown) {
      if (shown.failed) return;
      invoke(QStringLiteral("plugin:window|unminimize"), label, [label](const qb::host::Reply& restored) {
        if (restored.failed) return;
        invoke(QStringLiteral("plugin:window|set_focus"), label, [](const qb::host::Reply&) {});
      });
    });
  });
}

// Shortcut changes run one after the other, so that the unregister/register steps of two changes
// never interleave with the host.
struct SettingsStore::ShortcutQueue {
  // run must call the Done it receives exactly once. Without the call, running stays true and
  // later jobs wait forever; a second call would start two jobs side by side.
  struct Job {
    std::function<void(Done)> run;
    Done done;
  };
  std::deque<Job> jobs;
  bool running = false;
  quint64 epoch = 0;  // bumped by resetForTests so late answers of old jobs are dropped
};

SettingsStore& SettingsStore::instance() {
  // Held by a plain pointer, so no destructor runs at program exit and the plain this kept by
  // pending callbacks stays valid.
  static SettingsStore* store = new SettingsStore();
  return *store;
}

SettingsStore::SettingsStore() : queue_(new ShortcutQueue) {
  theme_ = QStringLiteral("system");
  locale_ = detectedLocale();
  shortcutAccelerator_ = defaultAccelerator();
  systemDark_ = qb::platform::SystemTheme::instance().prefersDark();
  // The interface shows in the detected locale from the start, before any setting is read.
  qb::i18n::CurrentLocale::instance().set(locale_);
}

QString SettingsStore::resolvedTheme() const {
  if (theme_ == QLatin1String("light") || theme_ == QLatin1String("dark")) return theme_;
  return systemDark_ ? QStringLiteral("dark") : QStringLiteral("light");
}

// The caller must take before ahead of changing theme_ or systemDark_. Switching from "system" to
// "dark" on a dark system compares "dark" with "dark" and emits nothing.
void SettingsStore::updateResolved(const QString& before) {
  const QString after = resolvedTheme();
  if (after != before) emit resolvedThemeChanged(after);
}

// Also called for the system's change signal. Under a fixed theme the preference is only
// remembered, since the resolved theme stays the same.
void SettingsStore::setSystemDark(bool dark) {
  if (systemDark_ == dark) return;
  const QString before = resolvedTheme();
  systemDark_ = dark;
  updateResolved(before);
}

void SettingsStore::load(Done done) {
  // If loads 1 and 2 overlap, only the answer to 2 is applied, whichever comes first. Load 1 then
  // reports success without touching the fields, unless its own query failed.
  const quint64 generation = ++loadGeneration_;
  selectShared(kReadAll, {}, [this, generation, done = std::move(done)](const Result<QJsonArray>& rows) {
    if (!rows.ok()) {
      deliver(done, Status::failure(rows.error()));
      return;
    }
    // A newer load has started meanwhile: its answer is the one that counts.
    if (generation != loadGeneration_) {
      deliver(done, okStatus());
      return;
    }
    QHash<QString, QString> stored;
    for (const QJsonValue& row : rows.value()) {
      const QJsonObject record = row.toObject();
      const QJsonValue value = record.value(QStringLiteral("value"));
      // A value that is not a string is kept as empty text, which the code below treats like a
      // missing row.
      stored.insert(record.value(QStringLiteral("key")).toString(), value.isString() ? value.toString() : QString());
    }

    const QString beforeResolved = resolvedTheme();
    const QString oldTheme = theme_;
    theme_ = readTheme(stored.value(kTheme));
    const QString storedLocale = stored.value(kLocale);
    // A missing or unsupported locale leaves the current one in place, at first the detected one.
    if (qb::i18n::isSupported(storedLocale)) locale_ = storedLocale;
    const bool oldEnabled = shortcutEnabled_;
    const QString oldAccelerator = shortcutAccelerator_;
    // Only the exact text "true" enables the shortcut, so a missing row turns it off. A missing
    // accelerator, by contrast, keeps the current one.
    shortcutEnabled_ = stored.value(kEnabled) == QLatin1String("true");
    const QString accelerator = stored.value(kAccelerator);
    if (!accelerator.isEmpty()) shortcutAccelerator_ = accelerator;

    // Set before the signal, so that slots already find the new locale. The signal is sent on
    // every applied load, even when the locale is unchanged.
    qb::i18n::CurrentLocale::instance().set(locale_);
    emit localeChanged(locale_);

    // Follow the system's dark-mode preference live from now on.
    auto& system = qb::platform::SystemTheme::instance();
    // Connect only once; a second load would otherwise add a second connection and call
    // setSystemDark() twice for each change.
    if (!following_) {
      following_ = true;
      connect(&system, &qb::platform::SystemTheme::changed, this, &SettingsStore::setSystemDark);
      system.start();
    }
    // Read again because the preference may have changed since construction. It is assigned
    // directly, so that this change and a new theme are judged together against beforeResolved
    // below.
    systemDark_ = system.prefersDark();

    if (theme_ != oldTheme) emit themeChanged(theme_);
    updateResolved(beforeResolved);
    if (oldEnabled != shortcutEnabled_ || oldAccelerator != shortcutAccelerator_) emit shortcutChanged();
    // Later loads leave this alone, so loadedChanged comes once until a reset. It follows the
    // other signals, when the fields already hold the stored values.
    if (!loaded_) {
      loaded_ = true;
      emit loadedChanged(true);
    }
    deliver(done, okStatus());
  });
}

void SettingsStore::setTheme(const QString& theme, Done done) {
  const QString value = readTheme(theme);
  const QString before = resolvedTheme();
  if (theme_ != value) {
    theme_ = value;
    emit themeChanged(theme_);
    updateResolved(before);
  }
  // Written even when the theme is unchanged, so setting the same value again repeats a write that
  // failed before.
  writeSetting(kTheme, value, std::move(done));
}

void SettingsStore::setLocale(const QString& locale, Done done) {
  // Refused before anything changes: neither the memory nor the database sees an unsupported
  // locale.
  if (!qb::i18n::isSupported(locale)) {
    deliver(done, Status::failure({QStringLiteral("settings"), QStringLiteral("unsupported locale: ") + locale}));
    return;
  }
  if (locale_ != locale) {
    locale_ = locale;
    qb::i18n::CurrentLocale::instance().set(locale);
    emit localeChanged(locale_);
  }
  writeSetting(kLocale, locale, std::move(done));
}

QString SettingsStore::registeredAccelerator() const {
  return registered() ? registered()->accelerator : QString();
}

// Replaces the host registration and reports through done, leaving the store's own fields to the
// caller. Call it only from a shortcut job: registered() is empty while the host is still being
// asked, and a second run in that time would find nothing to give up.
void SettingsStore::applyShortcut(bool enabled, const QString& accelerator, Done done) {
  auto registerNew = [enabled, accelerator, done]() {
    if (!enabled) {
      deliver(done, okStatus());
      return;
    }
    if (!isValidAccelerator(accelerator)) {
      deliver(done, Status::failure({kShortcutScope, QStringLiteral("invalid accelerator")}));
      return;
    }
    qb::host::Bridge& bridge = qb::shell::bridge();
    // The channel must exist before the request, because its id is sent along as the handler.
    const qb::host::ChannelId channel = bridge.createChannel(&onShortcutEvent);
    invoke(QStringLiteral("plugin:global-shortcut|register"),
           {{QStringLiteral("shortcuts"), QJsonArray{accelerator}}, {QStringLiteral("handler"), channel}},
           [accelerator, channel, done](const qb::host::Reply& reply) {
             if (reply.failed) {
               // registered() does not keep this id after a failure, so this is the last place
               // that can close the channel.
               qb::shell::bridge().closeChannel(channel);
               deliver(done, Status::failure(makeErrorRecord(kShortcutScope, reply.error)));
               return;
             }
             registered() = Registration{accelerator, channel};
             deliver(done, okStatus());
           });
  };

  if (!registered()) {
    registerNew();
    return;
  }
  // Give up the previous combination first; a failure here is ignored.
  const Registration previous = *registered();
  registered().reset();
  // Runs once the host has answered about the old shortcut, so its channel stays open until then
  // and the new registration cannot overtake the removal.
  auto finishPrevious = [previous, registerNew]() {
    qb::shell::bridge().closeChannel(previous.channel);
    registerNew();
  };
  invoke(QStringLiteral("plugin:global-shortcut|is_registered"), {{QStringLiteral("shortcut"), previous.accelerator}},
         [previous, finishPrevious](const qb::host::Reply& answer) {
           // Unregister is sent only when the host confirms that it still holds the combination. A
           // failed or negative answer goes straight on to the new registration.
           if (answer.failed || !answer.value.toBool()) {
             finishPrevious();
             return;
           }
           invoke(QStringLiteral("plugin:global-shortcut|unregister"),
                  {{QStringLiteral("shortcuts"), QJsonArray{previous.accelerator}}},
                  [finishPrevious](const qb::host::Reply&) { finishPrevious(); });
         });
}

void SettingsStore::runShortcutJob(std::function<void(Done)> job, Done done) {
  queue_->jobs.push_back({std::move(job), std::move(done)});
  if (!queue_->running) startNextShortcutJob();
}

void SettingsStore::startNextShortcutJob() {
  if (queue_->jobs.empty()) {
    queue_->running = false;
    return;
  }
  queue_->running = true;
  ShortcutQueue::Job job = std::move(queue_->jobs.front());
  queue_->jobs.pop_front();
  const quint64 epoch = queue_->epoch;
  job.run([this, epoch, done = std::move(job.done)](const Status& status) {
    // After a reset the answer is dropped entirely: done is not called and no further job starts
    // from here.
    if (epoch != queue_->epoch) return;
    // running is still true here, so a change requested from done is queued behind the jobs
    // already waiting.
    deliver(done, status);
    startNextShortcutJob();
  });
}

void SettingsStore::setShortcut(bool enabled, const QString& accelerator, Done done) {
  runShortcutJob(
      [this, enabled, accelerator](Done finished) {
        applyShortcut(enabled, accelerator, [this, enabled, accelerator, finished](const Status& applied) {
          if (!applied.ok()) {
            finished(applied);
            return;
          }
          // Memory changes once the host has accepted and before the writes start, so a failed
          // write leaves the new shortcut in effect.
          if (shortcutEnabled_ != enabled || shortcutAccelerator_ != accelerator) {
            shortcutEnabled_ = enabled;
            shortcutAccelerator_ = accelerator;
            emit shortcutChanged();
          }
          writeSetting(kEnabled, enabled ? QStringLiteral("true") : QStringLiteral("false"),
                       [accelerator, finished](const Status& first) {
                         if (!first.ok()) {
                           finished(first);
                           return;
                         }
                         // Sent only after the first write succeeded, and its answer ends the job.
                         // The next shortcut change therefore cannot begin between the two writes.
                         writeSetting(kAccelerator, accelerator, finished);
                       });
        });
      },
      std::move(done));
}

void SettingsStore::restoreShortcut(Done done) {
  if (!shortcutEnabled_) {
    deliver(done, okStatus());
    return;
  }
  runShortcutJob(
      [this](Done finished) {
        // The accelerator is read when the job runs, not when it was queued, so a change made by
        // an earlier job is used. Any failure is replaced by success.
        applyShortcut(true, shortcutAccelerator_, [finished](const Status&) { finished(okStatus()); });
      },
      std::move(done));
}

void SettingsStore::resetForTests() {
  writes().clear();
  // Makes the answer of a running job stale. Without it, that answer would start jobs queued after
  // the reset while another chain is already running.
  ++queue_->epoch;
  queue_->jobs.clear();
  queue_->running = false;
  // Only this process's record is dropped; no command goes to the host.
  registered().reset();
  ++loadGeneration_;
  if (following_) {
    // The null arguments match every signal of the system theme and every slot of this object.
    // With following_ false, the next load() connects again.
    disconnect(&qb::platform::SystemTheme::instance(), nullptr, this, nullptr);
    following_ = false;
  }
  // The fields are assigned directly, so a reset emits none of the store's signals.
  theme_ = QStringLiteral("system");
  locale_ = detectedLocale();
  shortcutEnabled_ = false;
  shortcutAccelerator_ = defaultAccelerator();
  loaded_ = false;
  systemDark_ = qb::platform::SystemTheme::instance().prefersDark();
  qb::i18n::CurrentLocale::instance().set(locale_);
}

}  // namespace qb::stores
