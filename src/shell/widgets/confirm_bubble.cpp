/*
 * Lays a question over the anchor's own window as a child widget and reports at most one outcome.
 * ask() returns while the bubble is still open; the answer arrives later through the signals. The
 * buttons, Escape, a press elsewhere in the window and the anchor's destruction all lead to
 * finish(), which done_ lets through once. An event filter watches for those presses and has
 * place() follow the window's size.
 */
#include "shell/widgets/confirm_bubble.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"

namespace qb::widgets {

ConfirmBubble* ConfirmBubble::ask(QWidget* anchor, const QString& text, std::function<void()> onConfirm) {
  auto* bubble = new ConfirmBubble(anchor, text);
  // The constructor has already shown the bubble, but a click needs the event loop, so connecting
  // here is early enough. An empty function is not connected, as calling it would throw.
  if (onConfirm) connect(bubble, &ConfirmBubble::confirmed, bubble, [onConfirm = std::move(onConfirm)] { onConfirm(); });
  return bubble;
}

// The anchor must not be null: its window becomes the parent, so the bubble is not clipped by the
// anchor's own container.
ConfirmBubble::ConfirmBubble(QWidget* anchor, const QString& text) : QFrame(anchor->window()), anchor_(anchor) {
  setRole(this, "bubble");
  setAttribute(Qt::WA_StyledBackground);
  setAttribute(Qt::WA_DeleteOnClose);
  setFocusPolicy(Qt::StrongFocus);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(12);
  auto* row = new QHBoxLayout();
  row->setSpacing(8);
  auto* glyph = new QLabel(this);
  glyph->setPixmap(iconPixmap(QStringLiteral("circle-alert"), colors().warning, 16, devicePixelRatioF()));
  row->addWidget(glyph, 0, Qt::AlignTop);
  label_ = new QLabel(text, this);
  // Keeps markup characters in the question literal.
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setMaximumWidth(320);
  // A wrapping label may settle for a narrow width. A 100 px question gets at least 102 px and
  // stays on one line; a 500 px one is held to 320 and wraps.
  label_->setMinimumWidth(qMin(label_->fontMetrics().horizontalAdvance(text) + 2, 320));
  row->addWidget(label_, 1);
  layout->addLayout(row);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(8);
  buttons->addStretch(1);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  confirm_ = new QPushButton(QStringLiteral("Confirm"), this);
  setButtonSize(cancel_, ButtonSize::Tiny);
  setButtonSize(confirm_, ButtonSize::Tiny);
  setRole(confirm_, "primary");
  buttons->addWidget(cancel_);
  buttons->addWidget(confirm_);
  layout->addLayout(buttons);
  setAccessibleName(text);

  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, darkThemeActive() ? 150 : 45));
  setGraphicsEffect(shadow);

  connect(cancel_, &QPushButton::clicked, this, [this] { finish(false); });
  connect(confirm_, &QPushButton::clicked, this, [this] { finish(true); });
  connect(anchor, &QObject::destroyed, this, [this] { finish(false); });
  // Presses go to other widgets, so only a filter on the application sees them all.
  qApp->installEventFilter(this);
  window()->installEventFilter(this);

  adjustSize();
  place();
  show();
  raise();
  cancel_->setFocus(Qt::PopupFocusReason);  // a destructive action: Enter right away cancels
}

QString ConfirmBubble::text() const { return label_->text(); }

void ConfirmBubble::place() {
  if (!anchor_) return;
  QWidget* win = window();
  const QSize size = sizeHint();
  resize(size);
  const QPoint anchorTop = anchor_->mapTo(win, QPoint(0, 0));
  int x = anchorTop.x() + anchor_->width() / 2 - size.width() / 2;
  int y = anchorTop.y() + anchor_->height() + 8;
  // With an anchor 28 px high at y 540, a 90 px bubble and a 600 px window, y starts at 576; 666
  // exceeds 592, so it moves above, to 442.
  if (y + size.height() > win->height() - 8) y = anchorTop.y() - size.height() - 8;
  // The qMax keeps the upper bound from falling below 8 in a narrow window, which std::clamp does
  // not allow.
  x = std::clamp(x, 8, qMax(8, win->width() - size.width() - 8));
  y = qMax(8, y);
  move(x, y);
}

void ConfirmBubble::finish(bool confirmed) {
  // A handler of the signals below may destroy the anchor, which calls finish(false) again; that
  // call ends here.
  if (done_) return;
  done_ = true;
  qApp->removeEventFilter(this);
  if (confirmed) {
    emit this->confirmed();
  } else {
    emit cancelled();
  }
  // Checked after the signal, since the handler may have deleted or hidden the anchor.
  if (anchor_ && anchor_->isVisible()) anchor_->setFocus(Qt::OtherFocusReason);
  close();
}

bool ConfirmBubble::eventFilter(QObject* watched, QEvent* event) {
  // finish() takes the filter off the application only; the window's stays until deletion.
  if (done_) return QFrame::eventFilter(watched, event);
  if (watched == window() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) place();
  if (event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (target && target != this && !isAncestorOf(target) && target->window() == window()) {
      const QPoint inside = mapFromGlobal(mouse->globalPosition().toPoint());
      // A press the bubble leaves unhandled is passed on to its parent and seen here again with
      // that target; its position still lies inside, so it must not cancel.
      if (!rect().contains(inside)) finish(false);
    }
  }
  return QFrame::eventFilter(watched, event);
}

// Escape arrives here from a focused button, which passes on keys it does not use.
void ConfirmBubble::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    finish(false);
    return;
  }
  QFrame::keyPressEvent(event);
}

}  // namespace qb::widgets
