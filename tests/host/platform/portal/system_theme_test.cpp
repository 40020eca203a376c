// SystemTheme against the stand-in portal on a private session bus (ctest starts the bus with
// dbus-run-session). The theme object is one per process, so the functions run in order as one
// story: no portal yet -> light; the portal appears set to dark -> dark; changes follow live.
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "host/platform/platform.h"

using qb::platform::SystemTheme;

class SystemThemeTest : public QObject {
  Q_OBJECT

 private:
  QProcess portal_;

  bool startPortal(uint scheme) {
    portal_.setProgram(QStringLiteral(QB_FAKE_PORTAL));
    portal_.setArguments({QStringLiteral("--scheme"), QString::number(scheme)});
    portal_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    portal_.start();
    if (!portal_.waitForReadyRead(10000)) return false;
    return portal_.readLine().trimmed() == "ready";
  }

  static void setScheme(uint scheme) {
    QDBusInterface control(QStringLiteral("org.freedesktop.portal.Desktop"),
                           QStringLiteral("/org/freedesktop/portal/desktop"),
                           QStringLiteral("org.freedesktop.portal.Settings"));
    const QDBusMessage reply = control.call(QStringLiteral("SetColorScheme"), QVariant::fromValue(scheme));
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
  }

  static void changeOtherSettings() {
    QDBusInterface control(QStringLiteral("org.freedesktop.portal.Desktop"),
                           QStringLiteral("/org/freedesktop/portal/desktop"),
                           QStringLiteral("org.freedesktop.portal.Settings"));
    QCOMPARE(control.call(QStringLiteral("ChangeOtherSetting")).type(), QDBusMessage::ReplyMessage);
  }

 private slots:
  void cleanupTestCase() {
    if (portal_.state() != QProcess::NotRunning) {
      portal_.kill();
      portal_.waitForFinished();
    }
  }

  // No session bus at all (run without dbus-run-session): light, and start() returns at once.
  void lightWithoutBus() {
    if (QDBusConnection::sessionBus().isConnected()) QSKIP("runs without a session bus");
    auto& theme = SystemTheme::instance();
    QSignalSpy changed(&theme, &SystemTheme::changed);
    theme.start();
    QTest::qWait(200);
    QVERIFY(!theme.prefersDark());
    QCOMPARE(changed.count(), 0);
  }

  // A bus without the portal: the Read fails (no such service), start() does not wait for it.
  void lightWithoutPortal() {
    if (!QDBusConnection::sessionBus().isConnected()) QSKIP("needs a session bus");
    auto& theme = SystemTheme::instance();
    QSignalSpy changed(&theme, &SystemTheme::changed);
    QElapsedTimer clock;
    clock.start();
    theme.start();
    QVERIFY(clock.elapsed() < 1000);
    QTest::qWait(300);
    QVERIFY(!theme.prefersDark());
    QCOMPARE(changed.count(), 0);
  }

  void followsAPortalThatAppearsLater() {
    if (!QDBusConnection::sessionBus().isConnected()) QSKIP("needs a session bus");
    auto& theme = SystemTheme::instance();
    QSignalSpy changed(&theme, &SystemTheme::changed);
    QVERIFY(startPortal(1));  // emits nothing by itself: only a fresh Read can find out
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 5000);
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QVERIFY(theme.prefersDark());
  }

  void followsChangesLive() {
    if (!QDBusConnection::sessionBus().isConnected()) QSKIP("needs a session bus");
    auto& theme = SystemTheme::instance();
    QSignalSpy changed(&theme, &SystemTheme::changed);
    setScheme(2);  // explicit light
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 5000);
    QVERIFY(!theme.prefersDark());
    setScheme(1);
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, 5000);
    QVERIFY(theme.prefersDark());
    changeOtherSettings();  // other keys and namespaces change nothing
    setScheme(0);           // no preference: light
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 3, 5000);
    QVERIFY(!theme.prefersDark());
    QCOMPARE(changed.at(0).at(0).toBool(), false);
    QCOMPARE(changed.at(1).at(0).toBool(), true);
    QCOMPARE(changed.at(2).at(0).toBool(), false);
    setScheme(0);  // the same value again: no change signal
    QTest::qWait(200);
    QCOMPARE(changed.count(), 3);
  }

  // A second run, with the portal already dark when the program starts (own process).
  void darkAtOnceWhenThePortalRunsFirst() {
    if (!QDBusConnection::sessionBus().isConnected()) QSKIP("needs a session bus");
    QVERIFY(startPortal(1));
    auto& theme = SystemTheme::instance();
    QSignalSpy changed(&theme, &SystemTheme::changed);
    theme.start();
    QVERIFY(!theme.prefersDark());  // the answer comes later, never inside start()
    QTRY_VERIFY_WITH_TIMEOUT(theme.prefersDark(), 5000);
    QCOMPARE(changed.count(), 1);
  }
};

QTEST_GUILESS_MAIN(SystemThemeTest)
#include "system_theme_test.moc"
