#pragma once
// Taking a widget tree out of the accessibility tree before it is deleted.
//
// With an accessibility client attached (a screen reader, the end-to-end tests), Qt 6.4 can keep an
// accessible interface in its cache after the object it describes is gone: an interface made for an
// object while that object is being destroyed (an event raised during the teardown asks for it)
// is cached after the object's destroyed() signal has been sent, so nothing ever removes it. A
// later request from the client for that interface's id follows the dangling object and crashes.
//
// retireFromAccessibility(root), called while the tree is still whole (hidden, not yet deleted):
//   1. marks the root: from then on an interface asked for any object of the tree is an inert one
//      (not valid, no object), which the platform bridge ignores and which points at nothing;
//   2. removes every interface already cached for the tree's objects, while they are all alive
//      (also one made while an object was still being constructed, which Qt's own removal on
//      destroyed() can miss);
//   3. once the root is gone, deletes the inert interfaces made in the meantime.
// Without an accessibility client Qt caches almost nothing, so this costs next to nothing then.

class QWidget;

namespace qb::widgets {

void retireFromAccessibility(QWidget* root);

}  // namespace qb::widgets
