#include "host/services/window_state_service.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

#include "host/paths/private_files.h"

namespace qb::host {

namespace {

constexpr qint64 kMaxFileSize = 1 << 20;  // a placement file is a few hundred bytes
constexpr int kMaxExtent = 100000;

std::optional<int> intField(const QJsonObject& o, const char* key, int lo, int hi) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  // Range first: converting a double beyond the integer range (1e300) is undefined.
  if (!(d >= lo && d <= hi) || d != std::trunc(d)) return std::nullopt;
  return static_cast<int>(d);
}

std::optional<bool> boolField(const QJsonObject& o, const char* key) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (!v.isBool()) return std::nullopt;
  return v.toBool();
}

// Whether enough of the rectangle lies on a current screen to be grabbed and moved by the user.
bool onSomeScreen(const QRect& r) {
  for (const QScreen* s : QGuiApplication::screens()) {
    const QRect common = s->availableGeometry().intersected(r);
    // The visible part must lie on a single screen; parts on two screens are not added up. An
    // 800x600 window needs 100x50 visible, but an 80x40 one must be visible whole, because the
    // limits shrink to its own size.
    if (common.width() >= std::min(100, r.width()) && common.height() >= std::min(50, r.height())) return true;
  }
  return false;
}

// The screen a window at `r` opens on: the one holding most of it, else the primary screen.
QScreen* screenFor(const QRect& r, bool placed) {
  QScreen* best = QGuiApplication::primaryScreen();
  if (!placed) return best;
  qint64 bestArea = 0;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect common = s->availableGeometry().intersected(r);
    const qint64 area = qint64{common.width()} * common.height();
    if (area > bestArea) {
      bestArea = area;
      best = s;
    }
  }
  return best;
}

}  // namespace

WindowStateService::WindowStateService(QString filePath) : path_(std::move(filePath)) {
  // Only a regular file, read without blocking: a FIFO in its place must not hang the start.
  const std::optional<QByteArray> bytes = readRegularFile(path_, kMaxFileSize);
  if (!bytes) return;
  QJsonParseError e{};
  const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &e);
  if (e.error == QJsonParseError::NoError && doc.isObject()) state_ = doc.object();
}

void WindowStateService::handle(Call call) {
  call.respond(Reply::fail(QStringLiteral("unknown command window-state|") + call.command));
}

std::optional<WindowPlacement> WindowStateService::saved(const QString& label) const {
  const QJsonValue entry = state_.value(label);
  if (!entry.isObject()) return std::nullopt;
  const QJsonObject o = entry.toObject();
  WindowPlacement p;
  const auto w = intField(o, "width", 1, kMaxExtent);
  const auto h = intField(o, "height", 1, kMaxExtent);
  const auto x = intField(o, "x", -kMaxExtent, kMaxExtent);
  const auto y = intField(o, "y", -kMaxExtent, kMaxExtent);
  // Size and position each count only as a complete pair; a width without a height is ignored, yet
  // a valid position beside it is still used.
  if (w && h) {
    p.hasSize = true;
    p.geometry.setSize(QSize(*w, *h));
  }
  if (x && y) {
    p.hasPosition = true;
    p.geometry.moveTopLeft(QPoint(*x, *y));
  }
  p.maximized = boolField(o, "maximized").value_or(false);
  p.visible = boolField(o, "visible").value_or(true);
  p.decorated = boolField(o, "decorated").value_or(true);
  p.fullscreen = boolField(o, "fullscreen").value_or(false);
  return p;
}

bool WindowStateService::restore(const QString& label, QWidget* window) const {
  const std::optional<WindowPlacement> p = saved(label);
  if (!p || !window) return false;
  QRect target = window->geometry();
  if (p->hasSize) target.setSize(p->geometry.size().expandedTo(window->minimumSize()));
  bool placed = false;
  if (p->hasPosition) {
    const QRect moved(p->geometry.topLeft(), target.size());
    placed = onSomeScreen(moved);  // else stay centred
    if (placed) target = moved;
  }
  if (!placed) {
    // Keep a resized window centred where the default placement put it.
    target.moveCenter(window->geometry().center());
  }
  // A size saved on a larger monitor (or written by hand) is limited to the available area of the
  // screen the window opens on: a window larger than the screen has its title bar out of reach, and a
  // huge one costs gigabytes of backing store. The window's minimum size still wins over a tiny screen.
  const QScreen* screen = p->hasSize || placed ? screenFor(target, placed) : nullptr;
  if (screen) {
    const QRect avail = screen->availableGeometry();
    const QPoint centre = target.center();
    target.setSize(target.size().boundedTo(avail.size()).expandedTo(window->minimumSize()));
    if (!placed) target.moveCenter(centre);
    if (target.width() <= avail.width() && target.height() <= avail.height()) {
      // Keep the whole window on that screen, so its title bar stays where the user can grab it.
      target.moveLeft(std::clamp(target.left(), avail.left(), avail.right() + 1 - target.width()));
      target.moveTop(std::clamp(target.top(), avail.top(), avail.bottom() + 1 - target.height()));
    }
  }
  window->setGeometry(target);
  if (!p->decorated) window->setWindowFlag(Qt::FramelessWindowHint, true);
  Qt::WindowStates states = window->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen);
  if (p->maximized) states |= Qt::WindowMaximized;
  if (p->fullscreen) states |= Qt::WindowFullScreen;
  window->setWindowState(states);
  return true;
}

// The window must not be null; `save` checks that first. If Qt knows no valid normal geometry, the
// current one is stored instead.
WindowPlacement WindowStateService::capture(const QWidget* window) {
  WindowPlacement p;
  const Qt::WindowStates states = window->windowState();
  p.maximized = states.testFlag(Qt::WindowMaximized);
  p.fullscreen = states.testFlag(Qt::WindowFullScreen);
  // While maximised or full screen, remember the normal placement the window returns to.
  p.geometry = (p.maximized || p.fullscreen || states.testFlag(Qt::WindowMinimized)) && window->normalGeometry().isValid()
                   ? window->normalGeometry()
                   : window->geometry();
  p.hasSize = p.hasPosition = true;
  p.visible = window->isVisible();
  p.decorated = !window->windowFlags().testFlag(Qt::FramelessWindowHint);
  return p;
}

bool WindowStateService::save(const QString& label, const QWidget* window) {
  if (!window) return false;
  const WindowPlacement p = capture(window);
  QJsonObject o;
  o.insert(QStringLiteral("width"), p.geometry.width());
  o.insert(QStringLiteral("height"), p.geometry.height());
  o.insert(QStringLiteral("x"), p.geometry.x());
  o.insert(QStringLiteral("y"), p.geometry.y());
  o.insert(QStringLiteral("maximized"), p.maximized);
  o.insert(QStringLiteral("visible"), p.visible);
  o.insert(QStringLiteral("decorated"), p.decorated);
  o.insert(QStringLiteral("fullscreen"), p.fullscreen);
  state_.insert(label, o);

  if (!ensurePrivateFolder(QFileInfo(path_).absolutePath())) return false;
  return replaceFile(path_, QJsonDocument(state_).toJson(QJsonDocument::Indented));
}

}  // namespace qb::host
