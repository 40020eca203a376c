/*
 * Replaces a scroll area's visible scroll bars with its own pair, laid over the right and bottom
 * edges of the viewport. The built-in bars are switched off but remain the source of range and
 * position: each new bar copies its model through signals and writes the user's moves back to it.
 * One helper object, owned by the area, holds the pair together.
 */
#include "shell/widgets/scroll_bars.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

namespace qb::widgets {

namespace {

constexpr int kThickness = 8;

class OverlayBars : public QObject {
 public:
  explicit OverlayBars(QAbstractScrollArea* area) : QObject(area), area_(area) {
    vertical_ = mirror(area->verticalScrollBar(), Qt::Vertical);
    horizontal_ = mirror(area->horizontalScrollBar(), Qt::Horizontal);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->installEventFilter(this);
    place();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == area_) {
      switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::StyleChange:
          place();
          break;
        default:
          break;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QScrollBar* mirror(QScrollBar* model, Qt::Orientation orientation) {
    auto* bar = new QScrollBar(orientation, area_);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setCursor(Qt::ArrowCursor);
    bar->hide();
    // The range goes in before the value because setValue() clamps to the range in force: a new
    // bar, still at Qt's default 0 to 99, would cut a value of 500 down to 99.
    auto sync = [this, bar, model] {
      bar->setRange(model->minimum(), model->maximum());
      bar->setPageStep(model->pageStep());
      bar->setSingleStep(model->singleStep());
      bar->setValue(model->value());
      place();
    };
    connect(model, &QScrollBar::rangeChanged, bar, sync);
    // The two bars can set each other without looping, since setValue() emits nothing when the
    // value is unchanged.
    connect(model, &QScrollBar::valueChanged, bar, &QScrollBar::setValue);
    connect(bar, &QScrollBar::valueChanged, model, &QScrollBar::setValue);
    sync();
    return bar;
  }

  void place() {
    if (!vertical_ || !horizontal_) return;  // still being built
    const QRect viewport = area_->viewport()->geometry();
    const bool showV = vertical_->maximum() > vertical_->minimum();
    const bool showH = horizontal_->maximum() > horizontal_->minimum();
    // QRect::right() is the last pixel inside, hence the + 1: a viewport at x 0 and 200 wide gives
    // 199 + 1 - 8 = 192. When both bars show, each ends 8 px early so they do not cross in the
    // corner.
    vertical_->setGeometry(viewport.right() + 1 - kThickness, viewport.top(), kThickness,
                           viewport.height() - (showH ? kThickness : 0));
    horizontal_->setGeometry(viewport.left(), viewport.bottom() + 1 - kThickness,
                             viewport.width() - (showV ? kThickness : 0), kThickness);
    vertical_->setVisible(showV);
    horizontal_->setVisible(showH);
    vertical_->raise();
    horizontal_->raise();
  }

  QAbstractScrollArea* area_;
  QScrollBar* vertical_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
};

}  // namespace

void installOverlayScrollBars(QAbstractScrollArea* area) {
  if (!area || area->property("qbOverlayBars").toBool()) return;
  area->setProperty("qbOverlayBars", true);
  new OverlayBars(area);
}

}  // namespace qb::widgets
