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
  const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

ConfirmBubble::ConfirmBubble(const QString& text, QWidget* anchor)
    : QFrame(anchor, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint), anchor_(anchor) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("confirmBubble"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 12);
  column->setSpacing(12);
  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  auto* icon = new QLabel(this);
  icon->setPixmap(qb::widgets::iconPixmap(QStringLiteral("circle-alert"), qb::widgets::colors().warning, 16, devicePixelRatioF()));
  icon->setFixedSize(16, 18);
  text_ = new QLabel(text, this);
  text_->setWordWrap(true);
  text_->setMaximumWidth(300);
  head->addWidget(icon, 0, Qt::AlignTop);
  head->addWidget(text_, 1);
  column->addLayout(head);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  confirm_ = new QPushButton(QStringLiteral("Confirm"), this);
  confirm_->setObjectName(QStringLiteral("confirmButton"));
  qb::widgets::setRole(confirm_, "primary");
  qb::widgets::setButtonSize(confirm_, qb::widgets::ButtonSize::Tiny);
  qb::widgets::setButtonSize(cancel_, qb::widgets::ButtonSize::Tiny);
  buttons->addWidget(cancel_);
  buttons->addWidget(confirm_);
  column->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
  connect(confirm_, &QPushButton::clicked, this, [this] {
    emit confirmed();
    close();
  });
  setAccessibleName(text);
}

void ConfirmBubble::popup() {
  adjustSize();
  if (anchor_) {
    const QPoint top = anchor_->mapToGlobal(QPoint(0, 0));
    QPoint at(top.x(), top.y() - height() - 6);
    const QScreen* screen = anchor_->screen();
    if (screen && at.y() < screen->availableGeometry().top()) at.setY(top.y() + anchor_->height() + 6);
    move(at);
  }
  show();
  cancel_->setFocus();
}

void ConfirmBubble::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& c = qb::widgets::colors();
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  p.fillPath(path, c.surface);
  p.setPen(c.border);
  p.drawPath(path);
}

}  // namespace qb::shell
