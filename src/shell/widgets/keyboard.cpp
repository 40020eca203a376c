// Enter on buttons and reading-order Tab chains (see keyboard.h).
#include "shell/widgets/keyboard.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollArea>
#include <QSet>

namespace qb::widgets {

namespace {

// Enter or Return without modifiers (the keypad's Enter carries KeypadModifier) on the focused
// button clicks it: a push button, tool button, switch, check box or radio button alike.
class ButtonKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    // Only where the key is first delivered (the filter also sees it travel up to the parents).
    if (!button || button != QApplication::focusWidget() || !button->isEnabled() || !button->isVisible()) return false;
    if (key->isAutoRepeat()) return true;
    button->click();
    return true;
  }
};

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus; }

void collect(QWidget* w, QList<QWidget*>& out, QSet<QWidget*>& seen);

void collectLayout(QLayout* layout, QList<QWidget*>& out, QSet<QWidget*>& seen) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (!item) continue;
    if (QWidget* child = item->widget()) collect(child, out, seen);
    else if (QLayout* inner = item->layout()) collectLayout(inner, out, seen);
  }
}

void collect(QWidget* w, QList<QWidget*>& out, QSet<QWidget*>& seen) {
  if (!w || w->isWindow() || seen.contains(w)) return;
  seen.insert(w);
  if (takesTab(w)) {
    out.append(w);
    // One stop, its inner parts belonging to it (a line edit's clear button), unless it lays out
    // controls of its own (a view that takes the focus before its first control).
    if (!w->layout()) return;
  }
  if (auto* area = qobject_cast<QScrollArea*>(w)) {
    collect(area->widget(), out, seen);
    return;
  }
  if (qobject_cast<QAbstractScrollArea*>(w)) return;  // an item view or text area that takes no focus
  if (QLayout* layout = w->layout()) collectLayout(layout, out, seen);
  for (QObject* child : w->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child)) collect(widget, out, seen);
  }
}

}  // namespace

void installButtonKeys() {
  static ButtonKeys* filter = nullptr;
  if (filter || !qApp) return;
  filter = new ButtonKeys(qApp);
  qApp->installEventFilter(filter);
}

QList<QWidget*> readingOrder(QWidget* root) {
  QList<QWidget*> out;
  QSet<QWidget*> seen;
  if (!root) return out;
  seen.insert(root);
  if (QLayout* layout = root->layout()) collectLayout(layout, out, seen);
  for (QObject* child : root->children()) {
    if (auto* widget = qobject_cast<QWidget*>(child)) collect(widget, out, seen);
  }
  return out;
}

void chainTabs(const QList<QWidget*>& widgets) {
  for (qsizetype i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

}  // namespace qb::widgets
