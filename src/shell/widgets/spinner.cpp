/*
 * Paints a turning arc over a faint full ring, with a timer that advances the angle and requests a
 * repaint, and that runs only between the show and hide events, so a hidden spinner costs no
 * ticks.
 */
#include "shell/widgets/spinner.h"

#include <QPainter>
#include <QTimer>

#include "shell/widgets/theme.h"

namespace qb::widgets {

Spinner::Spinner(int size, QWidget* parent) : QWidget(parent), size_(size), timer_(new QTimer(this)) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_->setInterval(16);
  connect(timer_, &QTimer::timeout, this, [this] {
    // Eight degrees per 16 ms tick: 45 ticks, about 0.72 s, make a turn.
    angle_ = (angle_ + 8) % 360;
    update();
  });
}

void Spinner::showEvent(QShowEvent*) { timer_->start(); }
void Spinner::hideEvent(QHideEvent*) { timer_->stop(); }

void Spinner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal pen = std::max(2.0, size_ / 12.0);
  const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
  QColor track = qb::widgets::kAccent;
  track.setAlpha(40);
  p.setPen(QPen(track, pen));
  p.drawEllipse(box);
  p.setPen(QPen(qb::widgets::kAccent, pen, Qt::SolidLine, Qt::RoundCap));
  // Qt counts sixteenths of a degree counter-clockwise, so the negated angle turns clockwise.
  p.drawArc(box, -angle_ * 16, 100 * 16);
}

}  // namespace qb::widgets
