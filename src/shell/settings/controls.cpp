/*
 * Paints the settings switch by hand, taking the track colour and knob position from the inherited
 * check state, so toggling stays with QCheckBox.
 */
#include "shell/settings/controls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"

namespace qb::shell {

// The fixed policy holds the widget at its size hint, which the constant track and knob geometry
// in paintEvent relies on.
Switch::Switch(QWidget* parent) : QCheckBox(parent) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Switch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& c = qb::widgets::colors();
  const QRectF track(1, 1, 38, 20);
  QColor fill = isChecked() ? c.accent : c.border;
  if (!isEnabled()) fill.setAlpha(120);
  QPainterPath path;
  path.addRoundedRect(track, 10, 10);
  p.fillPath(path, fill);
  if (hasFocus()) {
    p.setPen(QPen(QColor(0x18, 0xa0, 0x58, 0x66), 2));
    p.drawRoundedRect(track.adjusted(-0.5, -0.5, 0.5, 0.5), 10.5, 10.5);
  }
  const qreal knob = 16;
  // The track spans x 1 to 39, so the 16 px knob starts at 3 when off and at 39 - 16 - 2 = 21 when
  // on.
  const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

}  // namespace qb::shell
