#include "shell/widgets/accessible_teardown.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace qb::widgets {

namespace {

constexpr const char* kRetired = "qbRetiredFromAccessibility";

// Stands in for an object of a retired tree: not valid, so the bridge answers a client's request
// for it with an error instead of following it, and tied to no object, so the cache holds no
// pointer that could dangle.
class InertInterface final : public QAccessibleInterface {
 public:
  bool isValid() const override { return false; }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::NoRole; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invisible = true;
    s.invalid = true;
    return s;
  }
};

// Inert interfaces not yet deleted (all of them are in Qt's cache).
std::vector<QAccessibleInterface*>& inert() {
  static std::vector<QAccessibleInterface*> list;
  return list;
}

bool inRetiredTree(const QObject* object) {
  for (const QObject* o = object; o; o = o->parent()) {
    if (o->property(kRetired).isValid()) return true;
  }
  return false;
}

// Consulted before Qt's own factories (the last installed comes first); declines everything but
// the objects of a retired tree.
QAccessibleInterface* retiredFactory(const QString&, QObject* object) {
  if (!object || !inRetiredTree(object)) return nullptr;
  auto* iface = new InertInterface;
  inert().push_back(iface);
  return iface;
}

// The interfaces Qt has cached, by id. Qt hands out ids in increasing order from INT_MAX + 1 (and
// would only wrap after four billion interfaces), so the ids to look at are those found alive by the
// last scan plus every id handed out since.
struct CachedIds {
  std::vector<QAccessible::Id> alive;
  QAccessible::Id scannedTo = QAccessible::Id(INT_MAX) + 1;
};

CachedIds& cachedIds() {
  static CachedIds ids;
  return ids;
}

// Deletes every cached interface whose object is one of `objects`. Asking the cache by object would
// find only the interface made for the object's present class; one made while the object was still
// being constructed (as a plain QWidget) would stay behind, so the cache is walked by id instead.
// Only interface pointers are compared: no object is touched.
void deleteCachedInterfaces(const QSet<const QObject*>& objects) {
  CachedIds& ids = cachedIds();
  auto* probe = new InertInterface;
  const QAccessible::Id newest = QAccessible::registerAccessibleInterface(probe);  // the latest id
  std::vector<QAccessible::Id> candidates = std::move(ids.alive);
  ids.alive.clear();
  for (QAccessible::Id id = ids.scannedTo; id < newest; ++id) candidates.push_back(id);
  for (QAccessible::Id id : candidates) {
    QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
    if (!iface) continue;
    if (objects.contains(iface->object())) {
      QAccessible::deleteAccessibleInterface(id);
    } else {
      ids.alive.push_back(id);
    }
  }
  ids.scannedTo = newest;
  QAccessible::deleteAccessibleInterface(newest);
}

void deleteInertInterfaces() {
  const std::vector<QAccessibleInterface*> list = std::move(inert());
  inert().clear();
  for (QAccessibleInterface* iface : list) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

}  // namespace

void retireFromAccessibility(QWidget* root) {
  if (!root) return;
  static const bool installed = [] {
    QAccessible::installFactory(retiredFactory);
    return true;
  }();
  (void)installed;
  root->setProperty(kRetired, true);

  // Every interface cached for the tree goes now, while each object is alive.
  QSet<const QObject*> objects;
  objects.insert(root);
  for (const QObject* o : root->findChildren<QObject*>()) objects.insert(o);
  deleteCachedInterfaces(objects);
  // The inert interfaces asked for during the teardown go once it is over.
  QObject::connect(root, &QObject::destroyed, qApp, [] { QTimer::singleShot(0, qApp, deleteInertInterfaces); });
}

}  // namespace qb::widgets
