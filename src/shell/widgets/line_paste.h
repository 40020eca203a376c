#pragma once
// Pasting into a single-line field without Qt's slow path. QLineEdit (Qt 6.4) copies the pasted
// text once per character when it is longer than the room the length limit leaves, so a 10 MB paste
// into a field that takes a million characters froze the window for about a minute. The guard cuts
// the clipboard text to the room left (never inside a surrogate pair) and inserts that: the field
// ends up with exactly what Qt's own paste would have given it. It covers Ctrl+V / Shift+Insert,
// the middle-click paste of the selection and the context menu's Paste.

class QLineEdit;

namespace qb::widgets {

void guardPaste(QLineEdit* edit);

}  // namespace qb::widgets
