#include "shell/widgets/accessible_scroll_area.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QScrollBar>

namespace qb::widgets {

namespace {

class ScrollAreaInterface final : public QAccessibleWidget {
 public:
  explicit ScrollAreaInterface(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

  int childCount() const override { return static_cast<int>(children().size()); }

  QAccessibleInterface* child(int index) const override {
    const QWidgetList list = children();
    if (index < 0 || index >= list.size()) return nullptr;  // asked by a stale count
    return QAccessible::queryAccessibleInterface(list.at(index));
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child || !child->object()) return -1;
    return static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    if (!area()->isVisible()) return nullptr;
    for (QWidget* w : children()) {
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w)) {
        if (iface->rect().contains(x, y)) return iface;
      }
    }
    return nullptr;
  }

 private:
  QAbstractScrollArea* area() const { return static_cast<QAbstractScrollArea*>(widget()); }

  // The viewport, then the containers of the scroll bars that are shown, then a shown corner widget.
  QWidgetList children() const {
    QWidgetList list;
    QAbstractScrollArea* a = area();
    if (!a) return list;
    if (QWidget* viewport = a->viewport()) list.append(viewport);
    for (QScrollBar* bar : {a->horizontalScrollBar(), a->verticalScrollBar()}) {
      if (bar && bar->isVisible() && bar->parentWidget() && bar->parentWidget() != a) list.append(bar->parentWidget());
    }
    if (QWidget* corner = a->cornerWidget(); corner && corner->isVisible()) list.append(corner);
    return list;
  }
};

QAccessibleInterface* scrollAreaFactory(const QString& className, QObject* object) {
  // Only for these two classes exactly: the walk up a widget's classes reaches them only when no
  // more specific interface (a text edit's, an item view's) was found first.
  if (className != QLatin1String("QScrollArea") && className != QLatin1String("QAbstractScrollArea")) return nullptr;
  auto* area = qobject_cast<QAbstractScrollArea*>(object);
  return area ? new ScrollAreaInterface(area) : nullptr;
}

}  // namespace

void installAccessibleScrollAreas() {
  static const bool installed = [] {
    QAccessible::installFactory(scrollAreaFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace qb::widgets
