// The dark-mode preference from the freedesktop settings portal over the session bus.
//
// start() connects to the portal's SettingChanged signal (by service name, so a portal that starts
// later is heard too), asks Read("org.freedesktop.appearance", "color-scheme") without waiting for
// the answer, and asks again whenever the portal appears on the bus. Read answers a variant inside a
// variant, the signal a single variant: both are unwrapped until a number remains. 1 means dark;
// 0 (no preference) and 2 (light) mean light. No bus, no portal, or an error answer: light.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include "host/platform/platform.h"

namespace qb::platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Nested variants until the payload; a bounded loop because a reply is outside input.
QVariant unwrap(QVariant value) {
  for (int depth = 0; depth < 8 && value.canConvert<QDBusVariant>() &&
                      value.metaType() == QMetaType::fromType<QDBusVariant>();
       ++depth)
    value = qvariant_cast<QDBusVariant>(value).variant();
  return value;
}

bool isDark(const QVariant& value) {
  const QVariant v = unwrap(value);
  bool ok = false;
  const uint scheme = v.toUInt(&ok);
  return ok && scheme == 1;
}
}  // namespace

// Lives as a child of the SystemTheme; receives the bus traffic and sets the preference.
class SystemThemeSource : public QObject {
  Q_OBJECT
 public:
  explicit SystemThemeSource(SystemTheme* theme) : QObject(theme), theme_(theme) {}

  void begin() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;  // no session bus: stays light
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    auto* watcher = new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { read(); });
    read();
  }

 public slots:
  void onSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value) {
    if (ns != kNamespace || key != kKey) return;
    ++signals_;
    theme_->setDark(isDark(value.variant()));
  }

 private:
  void read() {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    call << kNamespace << kKey;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 2000), this);
    const int signalsBefore = signals_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, signalsBefore] {
      watcher->deleteLater();
      // A signal that came while the answer was on its way is newer than the answer.
      if (watcher->isError() || signals_ != signalsBefore) return;
      const QDBusMessage reply = watcher->reply();
      if (reply.arguments().isEmpty()) return;
      theme_->setDark(isDark(reply.arguments().constFirst()));
    });
  }

  SystemTheme* theme_;
  int signals_ = 0;
};

SystemTheme& SystemTheme::instance() {
  static SystemTheme* theme = new SystemTheme;  // never destroyed: outlives every user at exit
  return *theme;
}

void SystemTheme::start() {
  if (started_) return;
  started_ = true;
  // Without this registration the bus refuses to relay a signal with a variant argument.
  qRegisterMetaType<QDBusVariant>();
  (new SystemThemeSource(this))->begin();
}

void SystemTheme::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  emit changed(dark);
}

}  // namespace qb::platform

#include "system_theme_portal.moc"
