// A stand-in for the freedesktop settings portal, for tests on a private session bus. It owns
// org.freedesktop.portal.Desktop and answers on /org/freedesktop/portal/desktop, interface
// org.freedesktop.portal.Settings, the way the real portal does for the one setting the program reads:
//   Read(s namespace, s key) -> v   a variant holding a variant holding the uint32 colour scheme
//   ReadOne(s, s) -> v               the single-wrapped form of newer portals
//   signal SettingChanged(s, s, v)   single-wrapped
// plus a control method for the tests, SetColorScheme(u), which changes the value and emits the
// signal (e.g. dbus-send --session --dest=org.freedesktop.portal.Desktop
// /org/freedesktop/portal/desktop org.freedesktop.portal.Settings.SetColorScheme uint32:1).
//
//   qb_fake_portal [--scheme N]     prints "ready" on stdout once the name is owned
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTextStream>

#include <cstdio>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

class Settings : public QObject {
  Q_OBJECT
 public:
  explicit Settings(uint scheme) : scheme_(scheme) {}

  static bool known(const QString& ns, const QString& key) {
    return ns == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme");
  }

  QDBusVariant read(bool doubleWrapped) const {
    const QVariant value = QVariant::fromValue(scheme_);
    return doubleWrapped ? QDBusVariant(QVariant::fromValue(QDBusVariant(value))) : QDBusVariant(value);
  }

  void setScheme(uint scheme) {
    scheme_ = scheme;
    emitChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                QVariant::fromValue(scheme));
  }

  // Other settings change too on a real desktop; the program must ignore them.
  void emitChanged(const QString& ns, const QString& key, const QVariant& value) {
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    signal << ns << key << QVariant::fromValue(QDBusVariant(value));
    QDBusConnection::sessionBus().send(signal);
  }

 private:
  uint scheme_;
};

// The context (for error replies) belongs on the adaptor: that is the object whose slots the bus calls.
class SettingsAdaptor : public QDBusAbstractAdaptor, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
 public:
  explicit SettingsAdaptor(Settings* settings) : QDBusAbstractAdaptor(settings), settings_(settings) {}

 public slots:
  QDBusVariant Read(const QString& ns, const QString& key) { return answer(ns, key, true); }
  QDBusVariant ReadOne(const QString& ns, const QString& key) { return answer(ns, key, false); }
  void SetColorScheme(uint scheme) { settings_->setScheme(scheme); }
  // Emits a change of an unrelated setting (the accent colour) for the tests.
  void ChangeOtherSetting() {
    settings_->emitChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("contrast"),
                           QVariant::fromValue(uint(1)));
    settings_->emitChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("color-scheme"),
                           QVariant::fromValue(uint(1)));
  }

 private:
  QDBusVariant answer(const QString& ns, const QString& key, bool doubleWrapped) {
    if (!Settings::known(ns, key)) {
      sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                     QStringLiteral("Requested setting not found"));
      return {};
    }
    return settings_->read(doubleWrapped);
  }

  Settings* settings_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  uint scheme = 0;
  const QStringList args = app.arguments();
  const qsizetype at = args.indexOf(QStringLiteral("--scheme"));
  if (at >= 0 && at + 1 < args.size()) scheme = args[at + 1].toUInt();

  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    std::fprintf(stderr, "qb_fake_portal: no session bus\n");
    return 2;
  }
  Settings settings(scheme);
  new SettingsAdaptor(&settings);
  if (!bus.registerObject(kPath, &settings) ||
      !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
    std::fprintf(stderr, "qb_fake_portal: cannot own org.freedesktop.portal.Desktop\n");
    return 2;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}

#include "fake_portal.moc"
