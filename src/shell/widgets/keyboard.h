#pragma once
// Keyboard reach shared by every page:
//
//   installButtonKeys()  Enter and Return activate the focused button, switch or choice, as Space
//                        does (Qt's own buttons take only Space outside dialogs)
//   orderTabs(root)      puts the Tab chain of everything under `root` into reading order: the
//                        order of the layouts, top to bottom and left to right, so that a page's
//                        Tab order follows the screen whatever order its widgets were created in
//
// Both work on plain Qt widgets, so a view built from the kit needs nothing of its own.

#include <QList>

class QWidget;

namespace qb::widgets {

// Installs the application-wide filter once (later calls do nothing). Needs the QApplication.
void installButtonKeys();

// The widgets under `root` that take the focus by Tab, in reading order: layout items in their
// order, then children outside any layout; containers that take no focus themselves (a scroll area
// around a page, a stack) are searched inside; a widget that takes the focus is one stop, and its
// own children (a line edit's clear button) are searched only when it has a layout (a view that
// takes the focus before its first control).
QList<QWidget*> readingOrder(QWidget* root);
// Links `widgets` in the Tab chain in the given order.
void chainTabs(const QList<QWidget*>& widgets);
inline void orderTabs(QWidget* root) { chainTabs(readingOrder(root)); }

}  // namespace qb::widgets
