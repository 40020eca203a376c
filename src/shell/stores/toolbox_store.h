#pragma once
// Favourites and recent use (store id "toolbox"): which tools the user starred, and which tools were
// opened most recently and how often. Everything runs on the interface thread; database calls are
// asynchronous and may overlap.
//
// Favourites' order: the order of the load (newest star first), then the tools starred later in this
// run in the order they were starred. Recents: newest first, at most ten entries in memory (the table
// keeps every tool ever opened).

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "shell/stores/result.h"

namespace qb::stores {

struct RecentUse {
  QString toolId;
  qint64 useCount = 0;
  bool operator==(const RecentUse&) const = default;
};

class ToolboxStore : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRecentLimit = 10;

  static ToolboxStore& instance();

  bool isFavorite(const QString& toolId) const;
  QStringList favoriteIds() const;  // loaded ones newest first, then the ones starred in this run
  // Optimistic: the set changes at once; a failed write rolls the tool's membership back against the
  // set as it is then (other toggles may have happened meanwhile) and is passed on. The answer is the
  // new state (true: now a favourite).
  void toggleFavorite(const QString& toolId);
  void toggleFavorite(const QString& toolId, Then<bool> done);

  QList<RecentUse> recents() const;
  // Records one opening at once in memory and starts the write without waiting; never fails.
  void recordUse(const QString& toolId);
  // Deletes the whole use history; recents empty only once the database has done it.
  void clearHistory(Done done = {});

  // Reads favourites and recents (both statements at once); fails with the database failure.
  void load(Done done = {});
  bool loaded() const;

  // For tests: back to the initial, empty state.
  void resetForTests();

 signals:
  void favoritesChanged();
  void recentsChanged();
  void loadedChanged(bool loaded);

 private:
  ToolboxStore();
  struct State;
  State* d;
};

}  // namespace qb::stores
