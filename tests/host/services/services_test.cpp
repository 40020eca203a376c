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

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "host/bridge/bridge.h"
#include "host/services/clipboard_service.h"
#include "host/services/window_service.h"
#include "host/services/window_state_service.h"

using qb::host::Bridge;
using qb::host::Reply;
using qb::host::WindowStateService;

// Drives the placement service, the window commands and the clipboard command against real widgets
// in one process. The placement tests share one state file below a temporary folder, so each of
// them first writes or removes it and does not depend on what an earlier one left. They then build
// a service on that path, put a window at a known default place and compare geometry, flags or
// file contents after a restore or save. The command tests go through a bridge instead and look at
// both the reply and its effect on the window or clipboard.
class ServicesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir tmp_;
  // The "folder" level does not exist in a new temporary directory, so a first save has to create
  // it.
  QString stateFile() const { return tmp_.path() + QStringLiteral("/folder/.window-state.json"); }
  // Makes the folder first, because opening a file does not create its parent. Truncating drops
  // all bytes of the previous state, even when the new text is shorter.
  void writeState(const QByteArray& bytes) {
    QDir().mkpath(tmp_.path() + QStringLiteral("/folder"));
    QFile f(stateFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // A window placed as the host places it: default size, centred.
  static void placeDefault(QWidget& w) {
    w.setMinimumSize(960, 640);
    w.setGeometry(QRect(QPoint(0, 0), QSize(1200, 800)));
    // Half of 1200 x 800 is taken off the centre point. For an available area of 1280 x 800 at 0,0
    // the centre is 639,399, so the window lands at 39,-1.
    w.move(QGuiApplication::primaryScreen()->availableGeometry().center() - QPoint(600, 400));
  }
  // Turns the callback style of invoke into a plain return value. The wait runs the event loop, so
  // an answer may come during invoke or up to five seconds later; after that the caller gets a
  // failed reply with the text "no answer".
  static Reply call(Bridge& b, const QString& command, const QJsonObject& args) {
    std::optional<Reply> got;
    b.invoke(QStringLiteral("main"), command, args, [&](Reply r) { got = std::move(r); });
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
    // Reading must not create the file as a side effect.
    QVERIFY(!QFile::exists(stateFile()));
  }

  void badFilesAreIgnored_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not json") << QByteArray("width=1200");
    // The explicit length is needed because the data starts with a zero byte, at which a plain C
    // string would end. It also cuts the text inside the word main.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\"main\"", 8);
    QTest::newRow("list") << QByteArray("[1,2,3]");
    QTest::newRow("entry not a record") << QByteArray("{\"main\": 5}");
    // The number 1 is no boolean, so it must not count as maximized.
    QTest::newRow("wrong types") << QByteArray("{\"main\": {\"width\": \"big\", \"height\": null, \"x\": true, \"maximized\": 1}}");
    QTest::newRow("negative size") << QByteArray("{\"main\": {\"width\": -5, \"height\": 0}}");
    // These are valid JSON numbers, but far outside the range of an int.
    QTest::newRow("huge numbers") << QByteArray("{\"main\": {\"width\": 1e300, \"height\": 1e300, \"x\": -1e300, \"y\": 1e300}}");
    // Fractional sizes are ignored as a whole, not rounded: the window stays at 1200 x 800.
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
    // The return value is left open here; what counts is that the window keeps its geometry and
    // state.
    s.restore(QStringLiteral("main"), &w);
    QCOMPARE(w.geometry(), before);
    QVERIFY(!w.windowState().testFlag(Qt::WindowMaximized));
  }

  void placementRoundTripsAllSixProperties() {
    QFile::remove(stateFile());
    QDir(tmp_.path() + QStringLiteral("/folder")).removeRecursively();
    {
      // The inner scope ends the first service and window before the file is read, so the second
      // half can rely only on what is on disk.
      WindowStateService s(stateFile());
      QMainWindow w;
      placeDefault(w);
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
    // The rectangle comes back unchanged because it needs no correction: it is above the 960 x 640
    // minimum and ends at 1040,730, within a 1280 x 800 screen.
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

    // A record may be partial: without any size or position, the full-screen flag alone still
    // makes restore report success.
    writeState(R"({"main": {"fullscreen": true}})");
    WindowStateService s2(stateFile());
    QMainWindow w2;
    placeDefault(w2);
    QVERIFY(s2.restore(QStringLiteral("main"), &w2));
    QVERIFY(w2.windowState().testFlag(Qt::WindowFullScreen));
  }

  // The saved size is used even though the position is not. Comparing centres rather than corners
  // is what allows for the change from 1200 x 800 to 1000 x 700.
  void positionOnNoScreenKeepsTheWindowCentred() {
    writeState(R"({"main": {"width": 1000, "height": 700, "x": 40000, "y": -30000}})");
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    const QPoint centre = w.geometry().center();
    QVERIFY(s.restore(QStringLiteral("main"), &w));
    QCOMPARE(w.size(), QSize(1000, 700));
    // Halving sizes in whole pixels can shift the centre by one on each axis, hence the tolerance
    // of 2.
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

  void largeSavedSizeIsLimitedToTheScreen_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("30000 x 30000") << QByteArray(R"({"main": {"width": 30000, "height": 30000, "x": 0, "y": 0}})");
    QTest::newRow("12000 x 8000") << QByteArray(R"({"main": {"width": 12000, "height": 8000, "x": 10, "y": 10}})");
    // Here the position has to give way too: at 200,100 a window cut to 1280 x 800 would reach
    // 1480,900, so it must move to fit.
    QTest::newRow("5000 x 3000 from a larger monitor")
        << QByteArray(R"({"main": {"width": 5000, "height": 3000, "x": 200, "y": 100}})");
    QTest::newRow("no position") << QByteArray(R"({"main": {"width": 30000, "height": 30000}})");
  }
  void largeSavedSizeIsLimitedToTheScreen() {
    QFETCH(QByteArray, bytes);
    writeState(bytes);
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    QVERIFY(s.restore(QStringLiteral("main"), &w));
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    // The minimum size wins over the screen. With 1280 x 800 available and a minimum of 960 x 640,
    // the result is 1280 x 800.
    QCOMPARE(w.size(), avail.size().expandedTo(w.minimumSize()));
    // A window whose minimum is larger than the screen cannot lie inside it, so containment is
    // checked only when it fits.
    if (w.width() <= avail.width() && w.height() <= avail.height()) QVERIFY(avail.contains(w.geometry()));
    // What is saved on close is the limited size, so a bad file mends itself.
    QVERIFY(s.save(QStringLiteral("main"), &w));
    WindowStateService again(stateFile());
    QVERIFY(again.saved(QStringLiteral("main"))->geometry.width() <= std::max(avail.width(), w.minimumWidth()));
  }

  // Opening a FIFO for reading normally waits until somebody opens it for writing. The read
  // therefore runs on a second thread with a deadline, so that a hang becomes a failure.
  void fifoInPlaceOfTheFileDoesNotBlock() {
    QFile::remove(stateFile());
    QDir().mkpath(tmp_.path() + QStringLiteral("/folder"));
    QCOMPARE(::mkfifo(QFile::encodeName(stateFile()).constData(), 0600), 0);
    auto done = std::async(std::launch::async, [this] { return WindowStateService(stateFile()).saved(QStringLiteral("main")).has_value(); });
    const bool finished = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!finished) {
      // The future returned by std::async waits for its thread when destroyed, so returning from
      // the test with a stuck reader would hang as well.
      QFile writer(stateFile());  // let a blocked reader go, so the test can end
      (void)writer.open(QIODevice::WriteOnly);
    }
    QVERIFY2(finished, "reading the placement blocked on a FIFO");
    QVERIFY(!done.get());
    // A FIFO left here would block the next test as soon as it opened this path for writing.
    QFile::remove(stateFile());
  }

  void failedWriteKeepsTheOldFile() {
    // The placement file of a full disk: a file-size limit makes the write fail part-way. The old
    // file must stay as it was, and save() must say it failed.
    const QByteArray old = QByteArray("{\"second\": {\"width\": 300, \"height\": 300, \"pad\": \"") +
                           QByteArray(2000, 'x') + QByteArray("\"}}");
    writeState(old);
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards. Crossing it
    // sends SIGXFSZ, which ends the process by default; with the signal ignored, the write returns
    // an error instead.
    small.rlim_cur = 1000;
    ::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is checked only after the limit and signal are restored, since a failing QVERIFY
    // returns at once and would leave both in force for later tests.
    const bool ok = s.save(QStringLiteral("main"), &w);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, SIG_DFL);
    QVERIFY(!ok);
    QFile f(stateFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    // The Hidden filter is needed to list names that begin with a dot, such as the state file
    // itself.
    const QStringList left = QDir(tmp_.path() + QStringLiteral("/folder")).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{QStringLiteral(".window-state.json")});  // no temporary file left behind
  }

  void folderAndFileArePrivate() {
    QDir(tmp_.path() + QStringLiteral("/folder")).removeRecursively();
    // A umask of 022 would leave default modes readable by others, 0755 for a folder and 0644 for
    // a file, so 0700 and 0600 cannot come from the umask.
    const mode_t old = ::umask(022);
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
    const bool ok = s.save(QStringLiteral("main"), &w);
    ::umask(old);
    QVERIFY(ok);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(tmp_.path() + QStringLiteral("/folder")).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0700u);
    QCOMPARE(::stat(QFile::encodeName(stateFile()).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, 0600u);
  }

  void saveKeepsOtherWindowsEntries() {
    writeState(R"({"second": {"width": 300, "height": 300}})");
    WindowStateService s(stateFile());
    QMainWindow w;
    placeDefault(w);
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
    // The window must be added before the service is moved into the bridge, because the local
    // pointer is empty afterwards.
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

    // An unknown label is named in the error, a missing label fails as well, and a command outside
    // the default permissions is refused with the ACL message.
    QCOMPARE(call(bridge, "plugin:window|show", {{"label", "other"}}).error, QStringLiteral("window not found: other"));
    QVERIFY(call(bridge, "plugin:window|hide", {}).failed);
    QCOMPARE(call(bridge, "plugin:window|create", main).error, QStringLiteral("Command plugin:window|create not allowed by ACL"));
    QVERIFY(w.isVisible());  // the failures changed nothing
  }

  void clipboardWriteText() {
    Bridge bridge;
    bridge.allowDefaultPermissions();
    bridge.registerService(std::make_unique<qb::host::ClipboardService>());
    // Accents, symbols, CJK characters, quotes, markup and a final newline must all arrive
    // unchanged.
    const QString text = QStringLiteral("h\u00e9llo \u2713 \u65e5\u672c \"q\" <tag>\n");
    const Reply r = call(bridge, "plugin:clipboard-manager|write_text", {{"text", text}});
    QVERIFY2(!r.failed, qPrintable(r.error));
    QCOMPARE(r.value, QJsonValue());
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QVERIFY(call(bridge, "plugin:clipboard-manager|write_text", {}).failed);
    // A number is refused rather than turned into the text "5", and neither failed call may touch
    // the clipboard.
    QVERIFY(call(bridge, "plugin:clipboard-manager|write_text", {{"text", 5}}).failed);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }
};

// A screen of 1280 x 800, as on a common laptop: the offscreen platform's default screen is
// smaller than the main window's minimum size, which would hide what the placement tests check.
int main(int argc, char** argv) {
  QTemporaryDir config;
  const QString path = config.path() + QStringLiteral("/screens.json");
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return 2;
  f.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1280, "height": 800,
              "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  // Closing writes out the buffered text, which the platform plugin reads when the application
  // object is built.
  f.close();
  // The platform is chosen in the QApplication constructor, so the variable must be set before it.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
  QApplication app(argc, argv);
  ServicesTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "services_test.moc"
