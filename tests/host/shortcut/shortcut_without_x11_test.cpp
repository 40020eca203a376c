// Without an X connection (the offscreen window system here; Wayland alike) registering fails with
// a text that says why, and nothing counts as registered.
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QTest>

#include "host/bridge/bridge.h"
#include "host/shortcut/shortcut_service.h"

// Sends register, is_registered and unregister through a bridge on a window system that is not
// X11. Only register may fail; the other two still answer normally, so a caller can ask and clean
// up without knowing which window system is in use.
class ShortcutWithoutX11Test : public QObject {
  Q_OBJECT

 private slots:
  void registerFailsWithAClearText() {
    qb::host::Bridge bridge;
    bridge.registerService(qb::host::makeShortcutService());
    bridge.allowDefaultPermissions(QStringLiteral("main"));
    auto call = [&bridge](const QString& command, const QJsonObject& args) {
      // Replaced by the callback before the loop ends.
      qb::host::Reply reply = qb::host::Reply::fail(QStringLiteral("no answer"));
      QEventLoop loop;
      bridge.invoke(QStringLiteral("main"), QStringLiteral("plugin:global-shortcut|") + command, args,
                    [&](qb::host::Reply r) {
                      reply = std::move(r);
                      loop.quit();
                    });
      // quit() has no effect on a loop that is not running yet, so this relies on the answer
      // coming after invoke() has returned.
      loop.exec();
      return reply;
    };
    // A real channel and a valid combination leave the display as the only reason to fail.
    const qb::host::ChannelId channel = bridge.createChannel([](const QJsonValue&) {});
    const auto r = call(QStringLiteral("register"), {{QStringLiteral("shortcuts"), QJsonArray{QStringLiteral("Alt+Shift+D")}},
                                                     {QStringLiteral("handler"), channel}});
    QVERIFY(r.failed);
    QCOMPARE(r.error, QStringLiteral("global shortcuts need an X11 display (the window system is \"offscreen\")"));
    const auto registered = call(QStringLiteral("is_registered"), {{QStringLiteral("shortcut"), QStringLiteral("Alt+Shift+D")}});
    QVERIFY(!registered.failed);
    QCOMPARE(registered.value.toBool(), false);
    // Giving up a combination that was never held counts as success.
    QVERIFY(!call(QStringLiteral("unregister"), {{QStringLiteral("shortcuts"), QJsonArray{QStringLiteral("Alt+Shift+D")}}}).failed);
  }
};

QTEST_MAIN(ShortcutWithoutX11Test)
#include "shortcut_without_x11_test.moc"
