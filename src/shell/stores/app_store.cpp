/*
 * Drives start-up through its phases: open the database, load the settings, load the toolbox,
 * restore the shortcut, then report Ready. Each step starts in the callback of the one before, and
 * a failure in the first three ends in the Error phase. The counter run_ ties the callbacks to
 * their run, so starting again silently drops the older chain.
 */
#include "shell/stores/app_store.h"

#include "host/bridge/bridge.h"
#include "shell/stores/database.h"
#include "shell/stores/settings_store.h"
#include "shell/stores/toolbox_store.h"

namespace qb::stores {

AppStore& AppStore::instance() {
  static AppStore* store = new AppStore();
  return *store;
}

QString AppStore::phaseName() const {
  switch (phase_) {
    case Phase::Initializing: return QStringLiteral("initializing");
    case Phase::Ready: return QStringLiteral("ready");
    case Phase::Error: return QStringLiteral("error");
  }
  return {};
}

void AppStore::setPhase(Phase phase) {
  if (phase_ == phase) return;
  phase_ = phase;
  emit phaseChanged(phase_);
}

void AppStore::fail(quint64 run, const ErrorRecord& error) {
  if (run != run_) return;
  // Stored before the phase changes, so a listener on phaseChanged can already read the error.
  startupError_ = makeErrorRecord(QStringLiteral("database"), error);
  setPhase(Phase::Error);
}

void AppStore::initialize() {
  // Each run has its own number: the answers of an earlier run never move the phase any more.
  const quint64 run = ++run_;
  startupError_.reset();
  setPhase(Phase::Initializing);
  database([this, run](const Result<Database>& db) {
    if (run != run_) return;
    if (!db.ok()) return fail(run, db.error());
    SettingsStore::instance().load([this, run](const Status& settings) {
      if (run != run_) return;
      if (!settings.ok()) return fail(run, settings.error());
      ToolboxStore::instance().load([this, run](const Status& toolbox) {
        if (run != run_) return;
        if (!toolbox.ok()) return fail(run, toolbox.error());
        // The status is ignored on purpose of the flow: a shortcut that cannot be restored does
        // not keep the application from becoming Ready.
        SettingsStore::instance().restoreShortcut([this, run](const Status&) {
          if (run != run_) return;
          setPhase(Phase::Ready);
        });
      });
    });
  });
}

void AppStore::retry() {
  resetDatabase();
  initialize();
}

bool AppStore::damagedDatabase() const {
  if (phase_ != Phase::Error || !startupError_) return false;
  const QString& kind = startupError_->kind;
  return kind == QLatin1String(qb::host::errorKind::kNotADatabase) || kind == QLatin1String(qb::host::errorKind::kCorrupt);
}

// Takes a run number for the move itself; initialize then takes the next, for example 4 and then
// 5.
void AppStore::setAsideAndRetry() {
  const quint64 run = ++run_;
  startupError_.reset();
  setPhase(Phase::Initializing);
  resetDatabase();
  setAsideDatabase([this, run](const Result<QString>& moved) {
    if (run != run_) return;
    if (!moved.ok()) return fail(run, moved.error());
    initialize();
  });
}

// Raising run_ disarms pending callbacks; the phase is set directly, so no phaseChanged is
// emitted.
void AppStore::resetForTests() {
  ++run_;
  startupError_.reset();
  phase_ = Phase::Initializing;
}

}  // namespace qb::stores
