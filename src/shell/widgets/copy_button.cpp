// Copying a text: the host's clipboard command first; if the host fails, the interface's own
// clipboard; if that is missing or fails too, the error toast "Copy failed". A successful copy shows
// the check glyph for 1.5 s; another copy meanwhile restarts the time.

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include "shell/widgets/copy_button.h"

#include "host/bridge/bridge.h"
#include "shell/app/context.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

namespace qb::widgets {


namespace {

HostClipboardWriter g_host;
LocalClipboardWriter g_local = &writeSystemClipboard;
bool g_localReplaced = false;

void hostWrite(const QString& text, std::function<void(bool)> done) {
  if (g_host) {
    g_host(text, std::move(done));
    return;
  }
  qb::shell::bridge().invoke(qb::shell::windowLabel(), QStringLiteral("plugin:clipboard-manager|write_text"),
                             QJsonObject{{QStringLiteral("text"), text}},
                             [done = std::move(done)](const qb::host::Reply& reply) { done(!reply.failed); });
}

}  // namespace

bool writeSystemClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(text, QClipboard::Clipboard);
  // On X11 setText reports nothing: the write failed unless this program now owns the selection.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) return clipboard->ownsClipboard();
  return clipboard->text(QClipboard::Clipboard) == text;
}

void setClipboardWriters(HostClipboardWriter host, LocalClipboardWriter local) {
  g_host = std::move(host);
  g_local = std::move(local);
  g_localReplaced = true;
}

void resetClipboardWriters() {
  g_host = nullptr;
  g_local = &writeSystemClipboard;
  g_localReplaced = false;
}

void copyToClipboard(const QString& text, QObject* context, std::function<void(bool ok)> done) {
  if (text.isEmpty()) return;
  QPointer<QObject> guard(context);
  const bool hasContext = context != nullptr;
  auto finish = [guard, hasContext, done = std::move(done)](bool ok) {
    if (!ok) showToast(qb::i18n::tr(QStringLiteral("common.copyFailed")), ToastKind::Error);
    if (done && (!hasContext || guard)) done(ok);
  };
  hostWrite(text, [text, finish = std::move(finish)](bool ok) {
    if (!ok) {
      // The error record of this failure (scope "clipboard", "clipboard unavailable") is only shown
      // as the toast; nothing else reads it.
      ok = g_local && g_local(text);
    }
    finish(ok);
  });
}

CopyButton::CopyButton(QWidget* parent) : QPushButton(parent), confirm_(new QTimer(this)) {
  confirm_->setSingleShot(true);
  confirm_->setInterval(1500);
  connect(confirm_, &QTimer::timeout, this, &CopyButton::refresh);
  connect(this, &QPushButton::clicked, this, &CopyButton::copyNow);
  setCursor(Qt::PointingHandCursor);
  // Reached with Tab; a mouse click leaves no focus ring behind.
  setFocusPolicy(Qt::TabFocus);
  setRole(this, "text");
  setSize(Size::Small);
  setEnabled(false);  // nothing to copy yet
  onLocaleChanged(this, [this] { refresh(); });
  connect(&ThemeNotifier::instance(), &ThemeNotifier::changed, this, &CopyButton::refresh);
}

void CopyButton::setCopyText(const QString& text) {
  copyText_ = text;
  setEnabled(!text.isEmpty());
}

void CopyButton::setLabel(const QString& label) {
  label_ = label;
  hasLabel_ = true;
  refresh();
}

void CopyButton::clearLabel() {
  label_.clear();
  hasLabel_ = false;
  refresh();
}

void CopyButton::setSize(Size size) {
  size_ = size;
  switch (size) {
    case Size::Tiny: setButtonSize(this, ButtonSize::Tiny); break;
    case Size::Small: setButtonSize(this, ButtonSize::Small); break;
    case Size::Medium: setButtonSize(this, ButtonSize::Medium); break;
  }
  refresh();
}

bool CopyButton::confirming() const { return confirm_->isActive(); }

void CopyButton::setConfirmInterval(int ms) { confirm_->setInterval(qMax(1, ms)); }

void CopyButton::changeEvent(QEvent* event) {
  QPushButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) refresh();
}

void CopyButton::copyNow() {
  if (copyText_.isEmpty()) return;
  copyToClipboard(copyText_, this, [this](bool ok) {
    if (ok) {
      confirm_->start();  // restarts a running confirmation
      refresh();
      emit copied();
    } else {
      emit copyFailed();
    }
  });
}

void CopyButton::refresh() {
  const bool check = confirm_->isActive();
  const ThemeColors& c = colors();
  const QColor color = check ? c.success : c.text;
  setIcon(qb::widgets::icon(check ? QStringLiteral("check") : QStringLiteral("copy"), color, 14));
  setIconSize(QSize(14, 14));
  const QString text = hasLabel_ ? label_ : qb::i18n::tr(QStringLiteral("common.copy"));
  setText(text);
  // An icon-only button still has a name for keyboard and screen-reader users.
  setAccessibleName(text.isEmpty() ? qb::i18n::tr(QStringLiteral("common.copy")) : text);
  if (text.isEmpty()) {
    setToolTip(qb::i18n::tr(QStringLiteral("common.copy")));
  } else {
    setToolTip(QString());
  }
  if (text.isEmpty()) {
    const int side = size_ == Size::Tiny ? 22 : size_ == Size::Small ? 28 : 32;
    setFixedSize(side, side);
  } else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
}

}  // namespace qb::widgets
