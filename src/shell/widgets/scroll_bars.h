#pragma once
// Thin overlay scroll bars: 8 px bars drawn over the edge of a scroll area's viewport instead of
// beside it, shown only while there is something to scroll, so the content keeps its full width.
// The area's own bars stay hidden as the model, so the wheel, the keyboard and ensureVisible() keep
// working. The shell uses it for the side menu and the content area; the text panes use it too.

class QAbstractScrollArea;

namespace qb::widgets {

void installOverlayScrollBars(QAbstractScrollArea* area);

}  // namespace qb::widgets
