/*
 * Keeps favorite and recently used tools in memory and mirrors them in two tables. A toggle or a
 * use changes memory and signals at once, then sends its write; clearing the history waits for the
 * database first, and load() replaces both lists from two queries. Favorite writes go through an
 * ordered queue, while the other statements go straight to the shared connection. Counters
 * captured before each request, except for recorded uses, keep a late answer from changing lists
 * that a reset or newer load has replaced.
 */
#include "shell/stores/toolbox_store.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

#include "shell/stores/database.h"

namespace qb::stores {
namespace {

const QString kReadFavorites = QStringLiteral("SELECT tool_id, created_at FROM favorites ORDER BY created_at DESC");
// With a unique tool_id, adding an id that is already there succeeds and changes nothing.
const QString kAddFavorite = QStringLiteral("INSERT OR IGNORE INTO favorites (tool_id) VALUES ($1)");
const QString kRemoveFavorite = QStringLiteral("DELETE FROM favorites WHERE tool_id = $1");
const QString kReadRecents =
    QStringLiteral("SELECT tool_id, use_count, last_used_at FROM tool_usage ORDER BY last_used_at DESC LIMIT $1");
// The count is raised inside the database, not copied from memory, so it keeps growing for tools
// that have dropped out of the in-memory list.
const QString kRecordUse = QStringLiteral(
    "INSERT INTO tool_usage (tool_id, use_count, last_used_at) VALUES ($1, 1, CURRENT_TIMESTAMP) "
    "ON CONFLICT(tool_id) DO UPDATE SET use_count = tool_usage.use_count + 1, last_used_at = CURRENT_TIMESTAMP");
const QString kClearHistory = QStringLiteral("DELETE FROM tool_usage");

}  // namespace

struct ToolboxStore::State {
  OrderedStatements favoriteWrites;  // a star set and taken away again reaches the file in that order
  QStringList favorites;
  QList<RecentUse> recents;
  bool loaded = false;
  quint64 loadGeneration = 0;
  quint64 epoch = 0;  // bumped by resetForTests so that late answers of an earlier run are dropped
};

ToolboxStore& ToolboxStore::instance() {
  static ToolboxStore* store = new ToolboxStore();
  return *store;
}

ToolboxStore::ToolboxStore() : d(new State) {}

bool ToolboxStore::isFavorite(const QString& toolId) const { return d->favorites.contains(toolId); }
QStringList ToolboxStore::favoriteIds() const { return d->favorites; }
QList<RecentUse> ToolboxStore::recents() const { return d->recents; }
bool ToolboxStore::loaded() const { return d->loaded; }

void ToolboxStore::toggleFavorite(const QString& toolId) { toggleFavorite(toolId, {}); }

// The list changes before the write is sent. On success done gets true if the tool was added and
// false if it was removed; on failure the change is taken back.
void ToolboxStore::toggleFavorite(const QString& toolId, Then<bool> done) {
  QStringList next = d->favorites;
  const bool adding = !next.contains(toolId);
  if (adding) {
    next.append(toolId);
  } else {
    next.removeAll(toolId);
  }
  d->favorites = next;
  emit favoritesChanged();

  const quint64 epoch = d->epoch;
  d->favoriteWrites.execute(adding ? kAddFavorite : kRemoveFavorite, QJsonArray{toolId},
                [this, toolId, adding, epoch, done = std::move(done)](const Result<ExecuteResult>& r) {
                  if (r.ok()) {
                    deliver(done, Result<bool>::success(adding));
                    return;
                  }
                  // Putting back the old list would also undo toggles made meanwhile. With [a],
                  // adding b and then c gives [a, b, c]; if the write of b fails, [a, c] remains.
                  // After a reset the new lists are left alone, but done still gets the error.
                  if (epoch == d->epoch) {
                    // Roll back against the set as it is now: first add t (at the end), then remove
                    // it again if the failed step was an addition.
                    if (!d->favorites.contains(toolId)) d->favorites.append(toolId);
                    if (adding) d->favorites.removeAll(toolId);
                    emit favoritesChanged();
                  }
                  deliver(done, Result<bool>::failure(r.error()));
                });
}

// Moves the tool to the front and counts the use: [a:2, b:5] becomes [b:6, a:2] when b is used.
void ToolboxStore::recordUse(const QString& toolId) {
  qsizetype index = -1;
  for (qsizetype i = 0; i < d->recents.size(); ++i) {
    if (d->recents.at(i).toolId == toolId) {
      index = i;
      break;
    }
  }
  if (index >= 0) {
    RecentUse entry = d->recents.takeAt(index);
    entry.useCount += 1;
    d->recents.prepend(entry);
  } else {
    // A tool not in the list starts at 1 here whatever the table holds; the next load() brings the
    // stored count. Entries beyond the limit fall off the end, where the least recently used ones
    // are.
    d->recents.prepend({toolId, 1});
    while (d->recents.size() > kRecentLimit) d->recents.removeLast();
  }
  emit recentsChanged();
  // Fire and forget: the in-memory list keeps the change even if the write fails.
  executeShared(kRecordUse, QJsonArray{toolId}, {});
}

void ToolboxStore::clearHistory(Done done) {
  const quint64 epoch = d->epoch;
  executeShared(kClearHistory, {}, [this, epoch, done = std::move(done)](const Result<ExecuteResult>& r) {
    if (!r.ok()) {
      deliver(done, Status::failure(r.error()));
      return;
    }
    // Memory is emptied only after the delete succeeded, so a failure keeps the list as it was. An
    // already empty list sends no signal.
    if (epoch == d->epoch && !d->recents.isEmpty()) {
      d->recents.clear();
      emit recentsChanged();
    }
    deliver(done, okStatus());
  });
}

void ToolboxStore::load(Done done) {
  const quint64 generation = ++d->loadGeneration;
  const quint64 epoch = d->epoch;
  // Both reads start at once; the store is updated when both have answered.
  struct Join {
    std::optional<Result<QJsonArray>> favorites;
    std::optional<Result<QJsonArray>> recents;
  };
  // Shared by both callbacks, since either reply may come first and the last one must find the
  // other's rows.
  auto join = std::make_shared<Join>();
  auto finish = [this, join, generation, epoch, done]() {
    // finish runs after each reply, and the first run stops here, so done is called once, by the
    // second. This also holds when the shared connection has already failed and the first answer
    // arrives before the second query is issued.
    if (!join->favorites || !join->recents) return;
    // One failed read leaves both lists unchanged. If both fail, the error of the favorites is the
    // one reported.
    if (!join->favorites->ok()) {
      deliver(done, Status::failure(join->favorites->error()));
      return;
    }
    if (!join->recents->ok()) {
      deliver(done, Status::failure(join->recents->error()));
      return;
    }
    // An answer of an older load never overwrites what a newer one brought.
    if (generation != d->loadGeneration || epoch != d->epoch) {
      deliver(done, okStatus());
      return;
    }
    QStringList favorites;
    for (const QJsonValue& row : join->favorites->value()) {
      const QString id = row.toObject().value(QStringLiteral("tool_id")).toString();
      // Rows without an id are skipped and a repeated id keeps its first place, so an id appears
      // at most once.
      if (!id.isEmpty() && !favorites.contains(id)) favorites.append(id);
    }
    QList<RecentUse> recents;
    for (const QJsonValue& row : join->recents->value()) {
      const QJsonObject record = row.toObject();
      recents.append({record.value(QStringLiteral("tool_id")).toString(),
                      record.value(QStringLiteral("use_count")).toInteger()});
    }
    // Both lists are replaced before either signal, so a slot that reads the other list does not
    // find old data there.
    d->favorites = favorites;
    d->recents = recents;
    emit favoritesChanged();
    emit recentsChanged();
    if (!d->loaded) {
      d->loaded = true;
      emit loadedChanged(true);
    }
    deliver(done, okStatus());
  };
  selectShared(kReadFavorites, {}, [join, finish](const Result<QJsonArray>& r) {
    join->favorites = r;
    finish();
  });
  selectShared(kReadRecents, QJsonArray{kRecentLimit}, [join, finish](const Result<QJsonArray>& r) {
    join->recents = r;
    finish();
  });
}

void ToolboxStore::resetForTests() {
  // Drops toggles not yet sent. The one in flight still answers its caller, but the new epoch
  // keeps it from rolling back into the emptied list.
  d->favoriteWrites.clear();
  ++d->epoch;
  // Makes loads still under way stale, so their rows are discarded when they arrive.
  ++d->loadGeneration;
  d->favorites.clear();
  d->recents.clear();
  d->loaded = false;
}

}  // namespace qb::stores
