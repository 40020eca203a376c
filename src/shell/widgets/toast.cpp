// Toasts are child widgets of the host window, stacked above its bottom edge and centred; each one
// removes itself after the duration. They do not take focus, so typing is never interrupted.

#include "shell/widgets/toast.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"

namespace qb::widgets {

namespace {

// showToast() hands a text to the single Toasts object, whose show() announces it, picks a window,
// builds a frame there and calls relayout() to place the stack. The list items_ runs from oldest
// to newest, and trimming, placement and visibleTexts() rely on that order. A frame leaves the
// list when its timer fires, when newer toasts push it out, or when it is destroyed from
// elsewhere. An event filter on the window restacks the toasts when its size changes.
constexpr int kBottomMargin = 24;
constexpr int kGap = 8;
constexpr int kMaxToasts = 4;

// A visible QMainWindow wins at once; failing that the active window, then the first visible
// top-level window. Popups and tooltips are skipped because they vanish soon and would take the
// toast with them.
QWidget* findMainWindow() {
  QWidget* fallback = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
    if (qobject_cast<QMainWindow*>(w)) return w;
    if (!fallback) fallback = w;
  }
  if (QWidget* active = QApplication::activeWindow()) return active;
  return fallback;
}

}  // namespace

Toasts& Toasts::instance() {
  static Toasts* toasts = new Toasts();
  return *toasts;
}

// Takes effect at the next show(), which also moves the event filter.
void Toasts::setHost(QWidget* window) { host_ = window; }

QWidget* Toasts::host() const { return host_ ? host_.data() : findMainWindow(); }

void Toasts::setDuration(int ms) { durationMs_ = qMax(1, ms); }

QStringList Toasts::visibleTexts() const {
  QStringList texts;
  for (QWidget* item : items_) {
    if (auto* label = item->findChild<QLabel*>(QStringLiteral("toastText"))) texts << label->text();
  }
  return texts;
}

// The signal goes out before the window is looked up, so listeners hear of a toast even when there
// is no window to show it in.
void Toasts::show(const QString& text, ToastKind kind) {
  emit shown(text, kind);
  QWidget* window = host();
  if (!window) return;
  // relayout() measures filtered_, so it must name the new window before the frame is placed.
  if (filtered_ != window) {
    if (filtered_) filtered_->removeEventFilter(this);
    filtered_ = window;
    window->installEventFilter(this);
  }

  auto* frame = new QFrame(window);
  frame->setAttribute(Qt::WA_StyledBackground);
  frame->setFocusPolicy(Qt::NoFocus);
  setRole(frame, "toast");
  frame->setAccessibleDescription(text);
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(14, 10, 16, 10);
  layout->setSpacing(10);
  auto* glyph = new QLabel(frame);
  const ThemeColors& c = colors();
  switch (kind) {
    case ToastKind::Success: glyph->setPixmap(iconPixmap(QStringLiteral("circle-check"), c.success, 18, frame->devicePixelRatioF())); break;
    case ToastKind::Warning: glyph->setPixmap(iconPixmap(QStringLiteral("circle-alert"), c.warning, 18, frame->devicePixelRatioF())); break;
    case ToastKind::Error: glyph->setPixmap(iconPixmap(QStringLiteral("circle-x"), c.error, 18, frame->devicePixelRatioF())); break;
  }
  auto* label = new QLabel(text, frame);
  label->setObjectName(QStringLiteral("toastText"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setMaximumWidth(420);
  // A word-wrapped label would otherwise settle for a narrower shape: a text 100 px wide gets at
  // least 102 px, one of 600 px gets 420 and wraps.
  label->setMinimumWidth(qMin(label->fontMetrics().horizontalAdvance(text) + 2, 420));
  layout->addWidget(glyph, 0, Qt::AlignTop);
  layout->addWidget(label, 1);
  auto* shadow = new QGraphicsDropShadowEffect(frame);
  shadow->setBlurRadius(24);
  shadow->setOffset(0, 4);
  shadow->setColor(QColor(0, 0, 0, darkThemeActive() ? 140 : 40));
  frame->setGraphicsEffect(shadow);

  // The new frame counts towards the limit: with four on screen, a fifth deletes the oldest at
  // once.
  items_.append(frame);
  while (items_.size() > kMaxToasts) delete items_.takeFirst();
  frame->adjustSize();
  frame->show();
  frame->raise();
  relayout();

  QPointer<QFrame> guard(frame);
  // The guard is null if the frame went earlier. The frame leaves items_ before relayout(), so the
  // others close the gap without waiting for the deferred deletion.
  QTimer::singleShot(durationMs_, this, [this, guard] {
    if (!guard) return;
    items_.removeAll(guard.data());
    guard->deleteLater();
    relayout();
  });
  QObject::connect(frame, &QObject::destroyed, this, [this, frame] { items_.removeAll(frame); });
}

void Toasts::relayout() {
  QWidget* window = filtered_;
  if (!window) return;
  int bottom = window->height() - kBottomMargin;
  // Newest first, from the bottom up: in a window 600 px high with toasts of 40 px, the newest
  // sits at y = 536 and the one before it at 488.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    QWidget* item = *it;
    item->adjustSize();
    const QSize size = item->sizeHint().boundedTo(QSize(window->width() - 32, window->height()));
    item->resize(size);
    item->move((window->width() - size.width()) / 2, bottom - size.height());
    item->raise();
    bottom -= size.height() + kGap;
  }
}

bool Toasts::eventFilter(QObject* watched, QEvent* event) {
  if (watched == filtered_ && event->type() == QEvent::Resize) relayout();
  if (watched == filtered_ && event->type() == QEvent::ChildAdded) {
    // Keep toasts above widgets added after them (views are swapped while a toast shows).
    QTimer::singleShot(0, this, [this] {
      for (QWidget* item : items_) item->raise();
    });
  }
  return QObject::eventFilter(watched, event);
}

void showToast(const QString& text, ToastKind kind) { Toasts::instance().show(text, kind); }

}  // namespace qb::widgets
