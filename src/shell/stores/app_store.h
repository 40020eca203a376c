#pragma once
// Start-up (store id "app"): the phase of the start-up sequence and why it failed. The sequence gets
// the shared database connection (which creates and migrates the database on first use), loads the
// settings, then the favourites and recents, re-registers the stored shortcut, and is ready. A failure
// of the first three steps ends it in "error" with a record of scope "database"; retry() resets the
// shared connection and runs it again.

#include <QObject>
#include <QString>

#include <optional>

#include "shell/stores/result.h"

namespace qb::stores {

class AppStore : public QObject {
  Q_OBJECT
 public:
  enum class Phase { Initializing, Ready, Error };

  static AppStore& instance();

  Phase phase() const { return phase_; }
  QString phaseName() const;  // "initializing", "ready", "error"
  const std::optional<ErrorRecord>& startupError() const { return startupError_; }

  void initialize();
  void retry();
  // Whether start-up failed because the database file is damaged (not a database, or corrupt), so
  // that setting it aside can help.
  bool damagedDatabase() const;
  // Sets the damaged file aside (renamed, nothing deleted) and runs the start-up again on a fresh one.
  void setAsideAndRetry();

  // For tests: back to "initializing" without running anything; or straight to a phase.
  void resetForTests();
  void setPhaseForTests(Phase phase) { setPhase(phase); }

 signals:
  void phaseChanged(qb::stores::AppStore::Phase phase);

 private:
  AppStore() = default;
  void setPhase(Phase phase);
  void fail(quint64 run, const ErrorRecord& error);

  Phase phase_ = Phase::Initializing;
  std::optional<ErrorRecord> startupError_;
  quint64 run_ = 0;
};

}  // namespace qb::stores
