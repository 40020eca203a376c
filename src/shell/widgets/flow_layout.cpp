/*
 * Places items from left to right and starts a new row when the next one no longer fits.
 * doLayout() does the work for both heightForWidth(), which only measures, and setGeometry(),
 * which also moves the items, so the two agree on the row breaks. The layout owns the items in
 * items_; adding or taking one invalidates the layout and emits contentChanged().
 */
#include "shell/widgets/flow_layout.h"

#include <QWidget>

namespace qb::widgets {

FlowLayout::FlowLayout(QWidget* parent, int hSpacing, int vSpacing)
    : QLayout(parent), hSpace_(hSpacing), vSpace_(vSpacing) {
  setContentsMargins(0, 0, 0, 0);
}

// Deletes the layout items, not the widgets they wrap; those belong to their parent widget.
// takeAt() ends the loop by returning null.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
  items_.append(item);
  invalidate();
  emit contentChanged();
}

void FlowLayout::addWidget(QWidget* widget) { QLayout::addWidget(widget); }

// addChildLayout() sets the parent of the nested layout and its widgets, which addItem() alone
// would not do.
void FlowLayout::addLayout(QLayout* layout) {
  addChildLayout(layout);
  addItem(layout);
}

void FlowLayout::addSpacing(int width) { addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum)); }

void FlowLayout::addStretch(int) {}

int FlowLayout::count() const { return static_cast<int>(items_.size()); }

// Null past the end is how Qt's own walks over a layout know when to stop.
QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

// The caller owns the returned item.
QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  QLayoutItem* item = items_.takeAt(index);
  invalidate();
  emit contentChanged();
  return item;
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return doLayout(QRect(0, 0, width, 0), false); }

// The widest and the tallest item, not their sum, since items can wrap: 80x20 and 120x30 give
// 120x30 plus margins.
QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    size = size.expandedTo(item->minimumSize());
  }
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  // One row of everything: the width the bar would like; heightForWidth gives the wrapped height.
  int width = 0;
  int height = 0;
  bool first = true;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    width += hint.width() + (first ? 0 : hSpace_);
    height = qMax(height, hint.height());
    first = false;
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  doLayout(rect, true);
}

// Returns the height used, margins included. With a width of 200 and spacings of 12, items of
// 100x20, 80x30 and 60x20 give a first row of 192; the third would need 264 and wraps, so the
// height is 30 + 12 + 20 = 62.
int FlowLayout::doLayout(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  int y = area.y();
  int total = 0;
  int index = 0;
  const int n = static_cast<int>(items_.size());
  while (index < n) {
    // Gather one row.
    int rowWidth = 0;
    int rowHeight = 0;
    int end = index;
    bool firstInRow = true;
    for (; end < n; ++end) {
      const QLayoutItem* item = items_.at(end);
      if (item->isEmpty()) continue;
      // An item wider than the area is narrowed to it. The placing loop below must bound the hint
      // in the same way, or positions would not match the measured row.
      const QSize hint = item->sizeHint().boundedTo(QSize(qMax(1, area.width()), QWIDGETSIZE_MAX));
      const int needed = hint.width() + (firstInRow ? 0 : hSpace_);
      // The first item of a row is taken without this test, so a row cannot end up stuck on an
      // item that is too wide.
      if (!firstInRow && rowWidth + needed > area.width()) break;
      rowWidth += needed;
      rowHeight = qMax(rowHeight, hint.height());
      firstInRow = false;
    }
    if (apply) {
      int x = area.x();
      bool first = true;
      for (int i = index; i < end; ++i) {
        QLayoutItem* item = items_.at(i);
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint().boundedTo(QSize(qMax(1, area.width()), QWIDGETSIZE_MAX));
        if (!first) x += hSpace_;
        item->setGeometry(QRect(QPoint(x, y + (rowHeight - hint.height()) / 2), hint));
        x += hint.width();
        first = false;
      }
    }
    // A row of empty items, such as hidden widgets, takes neither height nor spacing.
    if (rowHeight > 0) {
      total += rowHeight + (total > 0 ? vSpace_ : 0);
      y += rowHeight + vSpace_;
    }
    index = end == index ? end + 1 : end;
  }
  return total + m.top() + m.bottom();
}

}  // namespace qb::widgets
