#pragma once
// The accessible interface of scroll areas, replacing Qt 6.4's own.
//
// Qt's interface for a QAbstractScrollArea lists as its children the viewport and the containers
// of the scroll bars that are shown, and its child(index) reads that list without checking the
// index. An accessibility client asks for children by an index taken from an earlier child count;
// when a scroll bar has been hidden since (the content got shorter, another view was opened), the
// index lies past the end, Qt reads beyond the list and crashes on what it finds there.
//
// installAccessibleScrollAreas() installs a factory (consulted before Qt's) that gives QScrollArea
// and QAbstractScrollArea an interface with the same children in the same order, whose child(index)
// answers "none" for an index out of range. Subclasses with interfaces of their own (text edits,
// item views) keep those. Calling it more than once does nothing more.

namespace qb::widgets {

void installAccessibleScrollAreas();

}  // namespace qb::widgets
