#pragma once
// Favourites and recent use (store id "toolbox"). The part of its interface that the shared widgets
// rely on (ToolPage's star); the shell extends it with loading, recents and history.

#include <QObject>
#include <QString>
#include <QStringList>

namespace qb::stores {

class ToolboxStore : public QObject {
  Q_OBJECT
 public:
  static ToolboxStore& instance();

  bool isFavorite(const QString& toolId) const;
  QStringList favoriteIds() const;  // newest first
  // Optimistic: the set changes at once and rolls back if the database write fails.
  void toggleFavorite(const QString& toolId);

 signals:
  void favoritesChanged();

 private:
  ToolboxStore();
  struct State;
  State* d;
};

}  // namespace qb::stores
