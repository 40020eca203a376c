// Switch (see switch.h): painted by hand; the caption, when there is one, sits before or after the
// pill and is drawn in one line, vertically centred.
#include "shell/widgets/switch.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include "shell/widgets/theme.h"

namespace qb::widgets {

Switch::Switch(QWidget* parent) : QCheckBox(parent) { setCursor(Qt::PointingHandCursor); }

Switch::Switch(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
  setCursor(Qt::PointingHandCursor);
}

void Switch::setCaptionBefore(bool before) {
  before_ = before;
  updateGeometry();
  update();
}

// The track and gap sizes feed sizeHint(), so the layout has to be told as well as the painter.
void Switch::setCompact(bool compact) {
  compact_ = compact;
  updateGeometry();
  update();
}

// An invalid colour brings back the theme's text colour.
void Switch::setCaptionColor(const QColor& color) {
  captionColor_ = color;
  update();
}

QSize Switch::track() const { return compact_ ? QSize(28, 16) : QSize(40, 22); }
int Switch::gap() const { return compact_ ? 6 : 8; }

// The 2 extra pixels of width keep the pill 1 px from either edge: without a caption the regular
// switch is 40 + 2 = 42 px wide.
QSize Switch::sizeHint() const {
  const QSize t = track();
  const int textWidth = text().isEmpty() ? 0 : gap() + fontMetrics().horizontalAdvance(text());
  return {t.width() + textWidth + 2, qMax(t.height() + (compact_ ? 4 : 2), fontMetrics().height() + (compact_ ? 4 : 0))};
}

QSize Switch::minimumSizeHint() const { return sizeHint(); }

// The whole widget takes the click, caption and gap included, because the pill is not where the
// style would place a check box indicator.
bool Switch::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void Switch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeColors& c = colors();
  const QSize t = track();
  const bool captioned = !text().isEmpty();
  const qreal left = (captioned && before_) ? width() - t.width() - 1 : 1;
  const QRectF pill(left, (height() - t.height()) / 2.0, t.width(), t.height());
  QColor fill = isChecked() ? c.accent : (darkThemeActive() ? QColor(0x4a, 0x4a, 0x52) : QColor(0xdb, 0xdb, 0xdf));
  if (!isEnabled()) fill.setAlphaF(0.45);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  const qreal radius = t.height() / 2.0;
  p.drawRoundedRect(pill, radius, radius);
  if (hasFocus()) {
    QColor ring = c.accent;
    ring.setAlpha(110);
    p.setPen(QPen(ring, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pill.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    p.setPen(Qt::NoPen);
  }
  const qreal knob = t.height() - 4;
  // The knob keeps 2 px from the pill's edge. A regular pill at x = 1 has an 18 px knob, at 3 when
  // off and at 41 - 2 - 18 = 21 when on.
  const qreal x = isChecked() ? pill.right() - 2 - knob : pill.left() + 2;
  p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(0xf0, 0xf0, 0xf0));
  p.drawEllipse(QRectF(x, pill.top() + 2, knob, knob));
  if (captioned) {
    const QColor textColor = captionColor_.isValid() ? captionColor_ : c.text;
    // Disabled text takes the palette's colour, even over a caption colour that was set.
    p.setPen(isEnabled() ? textColor : palette().color(QPalette::Disabled, QPalette::WindowText));
    // Both cases leave the same text width. At 100 px wide, a regular switch has 100 - 40 - 8 - 1
    // = 51 px for the caption, starting at 0 before the pill or at 49 after it.
    const QRect textRect = before_ ? QRect(0, 0, width() - t.width() - gap() - 1, height())
                                   : QRect(t.width() + 1 + gap(), 0, width() - t.width() - gap() - 1, height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
  }
}

}  // namespace qb::widgets
