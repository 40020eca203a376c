#pragma once
// Work the first frame does not need waits until the first window has been exposed and painted:
// a glyph looked up in the icon theme for a button that is still hidden, say. The queue runs from a
// zero-timer posted when the first window is exposed, so it comes after that window's first paint.
// Once the first frame is out, new work runs at once.

#include <QObject>

#include <functional>

namespace qb::widgets {

// Runs `work` after the first frame (or now, when it is already out). Nothing runs if `context` is
// destroyed first. Without any window shown (widget tests that never show one), the work waits, so
// callers that need it earlier do it themselves when it is first needed.
void afterFirstFrame(QObject* context, std::function<void()> work);
bool firstFrameShown();

}  // namespace qb::widgets
