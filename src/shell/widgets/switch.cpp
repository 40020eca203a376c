/*
 * Paints a check box as a rounded track with a round knob and optional text to its right, reading
 * the theme's colours at each repaint. State and keyboard handling stay with QCheckBox. The size
 * hint and the painting use the same track and gap constants, so their sums must change together.
 */
#include "shell/widgets/switch.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include "shell/widgets/theme.h"

namespace qb::widgets {

namespace {
constexpr int kTrackWidth = 40;
constexpr int kTrackHeight = 22;
constexpr int kGap = 8;
}  // namespace

Switch::Switch(QWidget* parent) : QCheckBox(parent) { setCursor(Qt::PointingHandCursor); }

Switch::Switch(const QString& text, QWidget* parent) : QCheckBox(text, parent) { setCursor(Qt::PointingHandCursor); }

QSize Switch::sizeHint() const {
  const int textWidth = text().isEmpty() ? 0 : kGap + fontMetrics().horizontalAdvance(text());
  // The 2 extra pixels leave 1 px on each side of the track. With a 60 px text the hint is 40 + 68
  // + 2 = 110 wide; paintEvent() starts the text at 49, which leaves it 61.
  return {kTrackWidth + textWidth + 2, qMax(kTrackHeight + 2, fontMetrics().height())};
}

QSize Switch::minimumSizeHint() const { return sizeHint(); }

bool Switch::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void Switch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeColors& c = colors();
  const QRectF track(1, (height() - kTrackHeight) / 2.0, kTrackWidth, kTrackHeight);
  QColor fill = isChecked() ? c.accent : (darkThemeActive() ? QColor(0x4a, 0x4a, 0x52) : QColor(0xdb, 0xdb, 0xdf));
  if (!isEnabled()) fill.setAlphaF(0.45);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
  if (hasFocus()) {
    QColor ring = c.accent;
    ring.setAlpha(110);
    p.setPen(QPen(ring, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(track.adjusted(-1, -1, 1, 1), kTrackHeight / 2.0 + 1, kTrackHeight / 2.0 + 1);
    p.setPen(Qt::NoPen);
  }
  const qreal knob = kTrackHeight - 4;
  // QRectF::right() is the true edge, 41 here, so the 18 px knob starts at 21 when on and at 3
  // when off, 2 px from the track's end either way.
  const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
  p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(0xf0, 0xf0, 0xf0));
  p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
  if (!text().isEmpty()) {
    p.setPen(isEnabled() ? c.text : palette().color(QPalette::Disabled, QPalette::WindowText));
    const QRect textRect(kTrackWidth + 1 + kGap, 0, width() - kTrackWidth - kGap - 1, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
  }
}

}  // namespace qb::widgets
