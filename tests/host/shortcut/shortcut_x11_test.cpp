// The global-shortcut service through the bridge, on a real X server, driven by real key events
// (xdotool sends them through the XTEST extension, as a keyboard would). A second X client
// (qb_xgrab) plays the other program that holds a combination.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "host/bridge/bridge.h"
#include "host/shortcut/shortcut_service.h"

using qb::host::Bridge;
using qb::host::ChannelId;
using qb::host::Reply;

namespace {

// X modifier masks as qb_xgrab takes them.
constexpr int kShift = 1, kLock = 2, kAlt = 8, kNumLock = 16;
constexpr int kAltShift = kAlt | kShift;

void xdotool(const QStringList& args) {
  QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), args), 0);
}

// Another X client holding `letter` with the given masks until stop().
class Holder {
 public:
  QString start(const QString& letter, const QList<int>& masks) {
    QStringList args{letter};
    for (int m : masks) args << QString::number(m);
    process_.start(QStringLiteral(QB_XGRAB), args);
    if (!process_.waitForReadyRead(5000)) return QStringLiteral("no answer");
    return QString::fromUtf8(process_.readLine().trimmed());
  }
  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.closeWriteChannel();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished();
  }
  ~Holder() { stop(); }

 private:
  QProcess process_;
};

// Whether another client could take every lock variant of Alt+Shift+D right now.
QString otherClientCanGrabAltShiftD() {
  Holder probe;
  const QString answer = probe.start(QStringLiteral("d"), {kAltShift, kAltShift | kLock, kAltShift | kNumLock,
                                                           kAltShift | kLock | kNumLock});
  probe.stop();
  return answer;
}

}  // namespace

class ShortcutX11Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Bridge> bridge_;
  ChannelId channel_ = 0;
  QJsonArray events_;

  Reply call(const QString& command, const QJsonObject& args) {
    Reply reply = Reply::fail(QStringLiteral("no answer within 5 s"));
    QEventLoop loop;
    bridge_->invoke(QStringLiteral("main"), QStringLiteral("plugin:global-shortcut|") + command, args,
                    [&](Reply r) {
                      reply = std::move(r);
                      loop.quit();
                    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return reply;
  }

  Reply registerShortcut(const QString& accelerator, ChannelId channel) {
    return call(QStringLiteral("register"),
                {{QStringLiteral("shortcuts"), QJsonArray{accelerator}}, {QStringLiteral("handler"), channel}});
  }
  Reply unregisterShortcut(const QString& accelerator) {
    return call(QStringLiteral("unregister"), {{QStringLiteral("shortcuts"), QJsonArray{accelerator}}});
  }
  bool isRegistered(const QString& accelerator) {
    const Reply r = call(QStringLiteral("is_registered"), {{QStringLiteral("shortcut"), accelerator}});
    return !r.failed && r.value.toBool();
  }

  QStringList states() const {
    QStringList out;
    for (const QJsonValue& e : events_) out << e.toObject().value(QLatin1String("state")).toString();
    return out;
  }

  // Lets events that are on their way arrive (a release is seen within one 50 ms poll).
  static void settle(int ms = 400) { QTest::qWait(ms); }

 private slots:
  void init() {
    bridge_ = std::make_unique<Bridge>();
    bridge_->registerService(qb::host::makeShortcutService());
    bridge_->allowDefaultPermissions(QStringLiteral("main"));
    events_ = {};
    channel_ = bridge_->createChannel([this](const QJsonValue& m) { events_.append(m); });
  }

  void cleanup() {
    bridge_.reset();  // the service gives up whatever a failed test left registered
  }

  void heldForASecondGivesOnePressedThenOneReleased() {
    const Reply r = registerShortcut(QStringLiteral("Alt+Shift+D"), channel_);
    QVERIFY2(!r.failed, qPrintable(r.error));
    QVERIFY(isRegistered(QStringLiteral("Alt+Shift+D")));
    QVERIFY(isRegistered(QStringLiteral("shift + alt + d")));  // the same combination
    QVERIFY(!isRegistered(QStringLiteral("Alt+Shift+K")));

    xdotool({QStringLiteral("keydown"), QStringLiteral("alt+shift+d")});
    QTRY_COMPARE_WITH_TIMEOUT(events_.size(), 1, 3000);
    QTest::qWait(1000);  // held: auto-repeat must add nothing, and no release is seen yet
    QCOMPARE(states(), QStringList{QStringLiteral("Pressed")});
    xdotool({QStringLiteral("keyup"), QStringLiteral("d")});
    QTRY_COMPARE_WITH_TIMEOUT(events_.size(), 2, 3000);
    xdotool({QStringLiteral("keyup"), QStringLiteral("alt+shift")});
    settle();
    QCOMPARE(states(), (QStringList{QStringLiteral("Pressed"), QStringLiteral("Released")}));
    for (const QJsonValue& e : events_) {
      QCOMPARE(e.toObject().value(QLatin1String("shortcut")).toString(), QStringLiteral("Alt+Shift+D"));
      QVERIFY(e.toObject().value(QLatin1String("id")).toInt() > 0);
    }
    QCOMPARE(events_[0].toObject().value(QLatin1String("id")), events_[1].toObject().value(QLatin1String("id")));
  }

  // The interface thread is busy while the key goes up: the watcher reports the release, and the
  // auto-repeat presses still queued for this thread must not count as a new press.
  void aBusyThreadStillSeesOnePairPerPress() {
    QVERIFY(!registerShortcut(QStringLiteral("Alt+Shift+D"), channel_).failed);
    xdotool({QStringLiteral("keydown"), QStringLiteral("alt+shift+d")});
    QTRY_COMPARE_WITH_TIMEOUT(events_.size(), 1, 3000);
    QTest::qWait(700);  // auto-repeat is running
    QVERIFY(QProcess::startDetached(QStringLiteral("sh"),
                                    {QStringLiteral("-c"), QStringLiteral("sleep 0.3; xdotool keyup d")}));
    QThread::msleep(800);  // busy: repeats and the release queue up meanwhile
    settle();
    xdotool({QStringLiteral("keyup"), QStringLiteral("alt+shift")});
    settle();
    QCOMPARE(states(), (QStringList{QStringLiteral("Pressed"), QStringLiteral("Released")}));
    // A press while busy that comes after the key went up is a new press of its own.
    events_ = {};
    QVERIFY(QProcess::startDetached(QStringLiteral("xdotool"),
                                    {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"),
                                     QStringLiteral("alt+shift+d"), QStringLiteral("alt+shift+d")}));
    QThread::msleep(1500);
    QTRY_COMPARE_WITH_TIMEOUT(events_.size(), 4, 3000);
    settle();
    QCOMPARE(states(), (QStringList{"Pressed", "Released", "Pressed", "Released"}));
  }

  void everyPressGivesItsPairAndOtherCombinationsNone() {
    QVERIFY(!registerShortcut(QStringLiteral("Alt+Shift+D"), channel_).failed);
    xdotool({QStringLiteral("key"), QStringLiteral("alt+shift+d")});  // a tap
    QTRY_COMPARE_WITH_TIMEOUT(events_.size(), 2, 3000);
    settle(200);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+shift+d")});
    xdotool({QStringLiteral("key"), QStringLiteral("alt+d")});
    xdotool({QStringLiteral("key"), QStringLiteral("shift+d")});
    xdotool({QStringLiteral("key"), QStringLiteral("alt+shift+e")});
    settle();
    QCOMPARE(events_.size(), 2);
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("300"), QStringLiteral("alt+shift+d"),
             QStringLiteral("alt+shift+d")});
    QTRY_COMPARE_WITH_TIMEOUT(events_.size(), 6, 3000);
    settle();
    QCOMPARE(states(), (QStringList{"Pressed", "Released", "Pressed", "Released", "Pressed", "Released"}));
  }

  void worksWithCapsLockAndNumLockOn() {
    QVERIFY(!registerShortcut(QStringLiteral("Alt+Shift+D"), channel_).failed);
    for (const QString& lock : {QStringLiteral("Caps_Lock"), QStringLiteral("Num_Lock")}) {
      events_ = {};
      xdotool({QStringLiteral("key"), lock});  // on
      xdotool({QStringLiteral("key"), QStringLiteral("alt+shift+d")});
      xdotool({QStringLiteral("key"), lock});  // off again
      QTRY_COMPARE_WITH_TIMEOUT(events_.size(), 2, 3000);
      QCOMPARE(states(), (QStringList{"Pressed", "Released"}));
    }
  }

  void unregisterStopsTheEventsAndGivesTheKeyUp() {
    QVERIFY(!registerShortcut(QStringLiteral("Alt+Shift+D"), channel_).failed);
    QCOMPARE(otherClientCanGrabAltShiftD(), QStringLiteral("taken 4"));
    const Reply r = unregisterShortcut(QStringLiteral("alt+shift+d"));
    QVERIFY2(!r.failed, qPrintable(r.error));
    QVERIFY(!isRegistered(QStringLiteral("Alt+Shift+D")));
    xdotool({QStringLiteral("key"), QStringLiteral("alt+shift+d")});
    settle(500);
    QCOMPARE(events_.size(), 0);
    QCOMPARE(otherClientCanGrabAltShiftD(), QStringLiteral("grabbed"));
    QVERIFY(!unregisterShortcut(QStringLiteral("Alt+Shift+D")).failed);  // not held: nothing to do
  }

  void heldByAnotherProgramFailsAndLeavesNothing_data() {
    QTest::addColumn<QList<int>>("masks");
    QTest::newRow("every lock variant") << QList<int>{kAltShift, kAltShift | kLock, kAltShift | kNumLock,
                                                      kAltShift | kLock | kNumLock};
    // Only the last variant taken: the first grabs succeed and must be given up again.
    QTest::newRow("only with both locks") << QList<int>{kAltShift | kLock | kNumLock};
    QTest::newRow("only with Num Lock") << QList<int>{kAltShift | kNumLock};
  }
  void heldByAnotherProgramFailsAndLeavesNothing() {
    QFETCH(QList<int>, masks);
    Holder other;
    QCOMPARE(other.start(QStringLiteral("d"), masks), QStringLiteral("grabbed"));
    const Reply r = registerShortcut(QStringLiteral("Alt+Shift+D"), channel_);
    QVERIFY(r.failed);
    QVERIFY2(r.error.contains(QStringLiteral("Alt+Shift+D")) && r.error.contains(QStringLiteral("another program")),
             qPrintable(r.error));
    QVERIFY(!isRegistered(QStringLiteral("Alt+Shift+D")));
    other.stop();
    // Nothing of ours is left: another client gets all four variants, and a press reaches nobody.
    QCOMPARE(otherClientCanGrabAltShiftD(), QStringLiteral("grabbed"));
    xdotool({QStringLiteral("key"), QStringLiteral("alt+shift+d")});
    settle();
    QCOMPARE(events_.size(), 0);
    // Once the other program is gone, registering works.
    QVERIFY(!registerShortcut(QStringLiteral("Alt+Shift+D"), channel_).failed);
    xdotool({QStringLiteral("key"), QStringLiteral("alt+shift+d")});
    QTRY_COMPARE_WITH_TIMEOUT(events_.size(), 2, 3000);
  }

  void aSecondRegistrationTakesTheEventsToItsChannel() {
    QVERIFY(!registerShortcut(QStringLiteral("Alt+Shift+D"), channel_).failed);
    QJsonArray second;
    const ChannelId other = bridge_->createChannel([&second](const QJsonValue& m) { second.append(m); });
    QVERIFY(!registerShortcut(QStringLiteral("Shift+Alt+D"), other).failed);
    xdotool({QStringLiteral("key"), QStringLiteral("alt+shift+d")});
    QTRY_COMPARE_WITH_TIMEOUT(second.size(), 2, 3000);
    QCOMPARE(events_.size(), 0);
  }

  void twoCombinationsAtOnceAreTakenTogetherOrNotAtAll() {
    Holder other;
    QCOMPARE(other.start(QStringLiteral("k"), {kAltShift}), QStringLiteral("grabbed"));
    const Reply r = call(QStringLiteral("register"),
                         {{QStringLiteral("shortcuts"), QJsonArray{QStringLiteral("Alt+Shift+D"), QStringLiteral("Alt+Shift+K")}},
                          {QStringLiteral("handler"), channel_}});
    QVERIFY(r.failed);
    QVERIFY(!isRegistered(QStringLiteral("Alt+Shift+D")));
    QCOMPARE(otherClientCanGrabAltShiftD(), QStringLiteral("grabbed"));
  }

  void badArgumentsFailWithAText_data() {
    QTest::addColumn<QJsonObject>("args");
    QTest::newRow("unknown modifier") << QJsonObject{{"shortcuts", QJsonArray{"Hyper+D"}}, {"handler", 1}};
    QTest::newRow("no key") << QJsonObject{{"shortcuts", QJsonArray{"Alt+Shift"}}, {"handler", 1}};
    QTest::newRow("empty list") << QJsonObject{{"shortcuts", QJsonArray{}}, {"handler", 1}};
    QTest::newRow("not texts") << QJsonObject{{"shortcuts", QJsonArray{5}}, {"handler", 1}};
    QTest::newRow("no handler") << QJsonObject{{"shortcuts", QJsonArray{"Alt+Shift+D"}}};
  }
  void badArgumentsFailWithAText() {
    QFETCH(QJsonObject, args);
    const Reply r = call(QStringLiteral("register"), args);
    QVERIFY(r.failed);
    QVERIFY(!r.error.isEmpty());
    QVERIFY(!isRegistered(QStringLiteral("Alt+Shift+D")));
    QVERIFY(!isRegistered(QStringLiteral("Hyper+D")));  // an unparsable text is simply not registered
  }
};

QTEST_MAIN(ShortcutX11Test)
#include "shortcut_x11_test.moc"
