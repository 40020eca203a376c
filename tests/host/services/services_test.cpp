// Window placement memory, the window commands and the clipboard command on the offscreen platform.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "host/bridge/bridge.h"
#include "host/services/clipboard_service.h"
#include "host/services/window_service.h"
#include "host/services/window_state_service.h"

using qb::host::Bridge;
using qb::host::Reply;
using qb::host::WindowStateService;

// Checks the window placement memory against a real JSON file, and the window and clipboard
// commands through a bridge. The placement tests write the file or remove it, build a service on
// it, give a window the default placement and compare the window after restore(). They share one
// temporary folder, so a file left by one test is still there for the next, and each test sets up
// the file state it depends on. The command tests send their requests through call(), which turns
// the bridge's callback into a return value.
class ServicesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tmp_;
  // The "folder" level does not come with the temporary directory: writeState() or a save has to
  // create it.
  QString stateFile() const { return tmp_.path() + QStringLiteral("/folder/.window-state.json"); }
  // The file is closed when f goes out of scope, so the bytes are on disk before the caller builds
  // a service on them.
  void writeState(const QByteArray& bytes) {
    QDir().mkpath(tmp_.path() + QStringLiteral("/folder"));
    QFile f(stateFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // A window placed as the host places it: default size, centred.
  static void placeDefault(QWidget& w) {
    // This minimum is the floor that sizeBelowTheMinimumIsRaisedToIt() expects.
    w.setMinimumSize(960, 640);
    w.setGeometry(QRect(QPoint(0, 0), QSize(1200, 800)));
    // Half of 1200 by 800 is 600 by 400, so subtracting it from the screen's centre gives the top
    // left corner of a centred window.
    w.move(QGuiApplication::primaryScreen()->availableGeometry().center() - QPoint(600, 400));
  }
  static Reply call(Bridge& b, const QString& command, const QJsonObject& args) {
    // Stays empty until the callback runs, which tells "not answered yet" from an answer that
    // reports a failure.
    std::optional<Reply> got;
    b.invoke(QStringLiteral("main"), command, args, [&](Reply r) { got = std::move(r); });
    // Waiting runs the event loop, so an answer may come during invoke() or later. After 5 seconds
    // the caller gets a failed reply instead of hanging.
    if (!QTest::qWaitFor([&] { return got.has_value(); }, 5000)) return Reply::fail(QStringLiteral("no answer"));
    return *got;
  }

 private slots:
  void missingFileChangesNothing() {
    QFile::remove(stateFile());
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    const QRect before = w.geometry();
    QVERIFY(!s.restore(QStringLiteral("main"), &w));
    QCOMPARE(w.geometry(), before);
    // Looking for a placement must not create the file.
    QVERIFY(!QFile::exists(stateFile()));
  }

  void badFilesAreIgnored_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not json") << QByteArray("width=1200");
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once; the 8 bytes stop after "mai".
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\"main\"", 8);
    QTest::newRow("list") << QByteArray("[1,2,3]");
    QTest::newRow("entry not a record") << QByteArray("{\"main\": 5}");
    QTest::newRow("wrong types") << QByteArray("{\"main\": {\"width\": \"big\", \"height\": null, \"x\": true, \"maximized\": 1}}");
    QTest::newRow("negative size") << QByteArray("{\"main\": {\"width\": -5, \"height\": 0}}");
    // Valid JSON, but 1e300 fits no int, so the range has to be checked before converting.
    QTest::newRow("huge numbers") << QByteArray("{\"main\": {\"width\": 1e300, \"height\": 1e300, \"x\": -1e300, \"y\": 1e300}}");
    // A fractional size is refused rather than rounded: rounding would give about 1000 by 700 and
    // change the geometry.
    QTest::newRow("fractions") << QByteArray("{\"main\": {\"width\": 1000.5, \"height\": 700.25}}");
    QTest::newRow("truncated") << QByteArray("{\"main\": {\"width\": 1000, \"he");
    QTest::newRow("other label only") << QByteArray("{\"second\": {\"width\": 1000, \"height\": 700, \"x\": 0, \"y\": 0}}");
  }
  void badFilesAreIgnored() {
    QFETCH(QByteArray, bytes);
    writeState(bytes);
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    const QRect before = w.geometry();
    // The result is not checked here; what counts is that the window stays as it was.
    s.restore(QStringLiteral("main"), &w);
    QCOMPARE(w.geometry(), before);
    QVERIFY(!w.windowState().testFlag(Qt::WindowMaximized));
  }

  void placementRoundTripsAllSixProperties() {
    QFile::remove(stateFile());
    // With the folder gone too, the save below succeeds only if it creates the path itself.
    QDir(tmp_.path() + QStringLiteral("/folder")).removeRecursively();
    {
      // Service and window end with this block, so what the second pair shows can only have come
      // from the file.
      WindowStateService s(stateFile());
      QMainWindow w;
      placeDefault(w);
      // Differs from the default in position and size, yet stays above the 960 by 640 minimum, so
      // the values come back unaltered.
      w.setGeometry(40, 30, 1000, 700);
      w.setWindowFlag(Qt::FramelessWindowHint, true);
      QVERIFY(s.save(QStringLiteral("main"), &w));  // creates the folder
    }
    QFile f(stateFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("main")).toObject();
    for (const char* key : {"width", "height", "x", "y", "maximized", "visible", "decorated", "fullscreen"}) {
      QVERIFY2(saved.contains(QLatin1String(key)), key);
    }
    QCOMPARE(saved.value(QStringLiteral("visible")).toBool(), false);  // saved while not shown

    WindowStateService again(stateFile());
    QMainWindow w2;
    placeDefault(w2);
    QVERIFY(again.restore(QStringLiteral("main"), &w2));
    QCOMPARE(w2.geometry(), QRect(40, 30, 1000, 700));
    QVERIFY(w2.windowFlags().testFlag(Qt::FramelessWindowHint));
    const auto p = again.saved(QStringLiteral("main"));
    QVERIFY(p.has_value());
    QVERIFY(!p->visible);  // remembered, but the host shows the window at start regardless
  }

  void maximisedAndFullScreenAreRestored() {
    writeState(R"({"main": {"width": 1000, "height": 700, "x": 10, "y": 10, "maximized": true,
                   "visible": true, "decorated": true, "fullscreen": false}})");
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    QVERIFY(s.restore(QStringLiteral("main"), &w));
    QVERIFY(w.windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(!w.windowFlags().testFlag(Qt::FramelessWindowHint));

    // An entry may hold a single property: missing size and position do not make restore() fail.
    writeState(R"({"main": {"fullscreen": true}})");
    WindowStateService s2(stateFile());
    QMainWindow w2;
    placeDefault(w2);
    QVERIFY(s2.restore(QStringLiteral("main"), &w2));
    QVERIFY(w2.windowState().testFlag(Qt::WindowFullScreen));
  }

  void positionOnNoScreenKeepsTheWindowCentred() {
    // Size and position are judged separately: the size is applied although the position is
    // dropped.
    writeState(R"({"main": {"width": 1000, "height": 700, "x": 40000, "y": -30000}})");
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    const QPoint centre = w.geometry().center();
    QVERIFY(s.restore(QStringLiteral("main"), &w));
    QCOMPARE(w.size(), QSize(1000, 700));
    // manhattanLength() adds both axes, so one pixel of rounding in each still passes.
    QVERIFY((w.geometry().center() - centre).manhattanLength() <= 2);
  }

  void sizeBelowTheMinimumIsRaisedToIt() {
    writeState(R"({"main": {"width": 200, "height": 100, "x": 0, "y": 0}})");
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    QVERIFY(s.restore(QStringLiteral("main"), &w));
    QCOMPARE(w.size(), QSize(960, 640));
  }

  void saveKeepsOtherWindowsEntries() {
    writeState(R"({"second": {"width": 300, "height": 300}})");
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    // Saving has to merge into the existing file; writing only its own entry would lose "second".
    QVERIFY(s.save(QStringLiteral("main"), &w));
    QFile f(stateFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QJsonObject all = QJsonDocument::fromJson(f.readAll()).object();
    QVERIFY(all.contains(QStringLiteral("second")));
    QVERIFY(all.contains(QStringLiteral("main")));
  }

  void windowCommands() {
    Bridge bridge;
    bridge.allowDefaultPermissions();
    auto service = std::make_unique<qb::host::WindowService>();
    QMainWindow w;
    // The window is added first because registerService() takes the service over and leaves this
    // pointer empty.
    service->addWindow(QStringLiteral("main"), &w);
    bridge.registerService(std::move(service));
    const QJsonObject main{{"label", "main"}};

    QCOMPARE(call(bridge, "plugin:window|is_visible", main).value, QJsonValue(false));
    QVERIFY(!call(bridge, "plugin:window|show", main).failed);
    QVERIFY(w.isVisible());
    QCOMPARE(call(bridge, "plugin:window|is_visible", main).value, QJsonValue(true));
    QVERIFY(!call(bridge, "plugin:window|hide", main).failed);
    QVERIFY(!w.isVisible());
    QCOMPARE(call(bridge, "plugin:window|is_visible", main).value, QJsonValue(false));

    w.showMinimized();
    QVERIFY(!call(bridge, "plugin:window|unminimize", main).failed);
    QVERIFY(!w.isMinimized());
    QVERIFY(w.isVisible());
    QVERIFY(!call(bridge, "plugin:window|set_focus", main).failed);

    QCOMPARE(call(bridge, "plugin:window|show", {{"label", "other"}}).error, QStringLiteral("window not found: other"));
    // Without a label the command fails; it does not fall back to the calling window "main", which
    // would be hidden then.
    QVERIFY(call(bridge, "plugin:window|hide", {}).failed);
    // The permission check answers here, so the text differs from the service's own errors.
    QCOMPARE(call(bridge, "plugin:window|create", main).error, QStringLiteral("Command plugin:window|create not allowed by ACL"));
    QVERIFY(w.isVisible());  // the failures changed nothing
  }

  void clipboardWriteText() {
    Bridge bridge;
    bridge.allowDefaultPermissions();
    bridge.registerService(std::make_unique<qb::host::ClipboardService>());
    // Accents, symbols, quotes, markup and the final line break must all arrive unchanged.
    const QString text = QStringLiteral("h\u00e9llo \u2713 \u65e5\u672c \"q\" <tag>\n");
    const Reply r = call(bridge, "plugin:clipboard-manager|write_text", {{"text", text}});
    QVERIFY2(!r.failed, qPrintable(r.error));
    QCOMPARE(r.value, QJsonValue());
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QVERIFY(call(bridge, "plugin:clipboard-manager|write_text", {}).failed);
    // A number is refused, not turned into "5", and the earlier text stays on the clipboard.
    QVERIFY(call(bridge, "plugin:clipboard-manager|write_text", {{"text", 5}}).failed);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }
};

// Creates the application object that widgets and the clipboard need before the first test runs.
QTEST_MAIN(ServicesTest)
#include "services_test.moc"
