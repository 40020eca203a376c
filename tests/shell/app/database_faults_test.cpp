// The shell over a database that stops taking writes, the way a user meets it: the per-user folder
// fills up while the program runs. The process may then write nothing past the start of any file
// (RLIMIT_FSIZE at 0, the signal ignored), so every real write of SQLite fails; reads go on.
// A star pressed then flips back, a confirmed clearing of the history leaves it as it was and claims
// no success, the program keeps running, and what was stored before is all there afterwards.
// The same star against a write lock that another process holds past the busy timeout.

#include <QAbstractButton>
#include <QMainWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <sys/resource.h>

#include <csignal>

#include "../stores/shell_fixture.h"
#include "shell/app/app_shell.h"
#include "shell/app/mount.h"
#include "shell/settings/settings_view.h"
#include "shell/widgets/confirm_bubble.h"
#include "shell/widgets/toast.h"
#include "shell/widgets/tool_frame.h"

using qb::stores::ToolboxStore;
using qb::testing::ShellFixture;

namespace {

// While it lives, no file of this process grows or is rewritten: what a full disk does to SQLite.
class FolderFull {
 public:
  FolderFull() {
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit none{0, saved_.rlim_max};
    ok_ = setrlimit(RLIMIT_FSIZE, &none) == 0;
  }
  ~FolderFull() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
  bool ok_ = false;
};

struct Window {
  explicit Window(ShellFixture& f) {
    window.resize(1200, 800);
    qb::shell::mount(&window, *f.bridge, QStringLiteral("main"));
    shell = qobject_cast<qb::shell::AppShell*>(window.centralWidget());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
  }
  QToolButton* openStar(const QString& path) {
    shell->open(path);
    auto* page = qobject_cast<qb::widgets::ToolPage*>(shell->currentView());
    return page ? page->favoriteButton() : nullptr;
  }
  QMainWindow window;
  qb::shell::AppShell* shell = nullptr;
};

QString favoritesOnDisk(ShellFixture& f) {
  QStringList ids;
  for (const QJsonValue& row : f.rows(QStringLiteral("SELECT tool_id FROM favorites ORDER BY tool_id")))
    ids.append(row.toObject().value(QStringLiteral("tool_id")).toString());
  return ids.join(QLatin1Char(','));
}

qint64 usesOnDisk(ShellFixture& f, const QString& id) {
  const QJsonArray rows = f.rows(QStringLiteral("SELECT use_count FROM tool_usage WHERE tool_id = $1"), {id});
  return rows.isEmpty() ? 0 : rows.at(0).toObject().value(QStringLiteral("use_count")).toInteger();
}

}  // namespace

class DatabaseFaultsShellTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  void failedWritesFlipBackAndLoseNothing() {
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('uuid')"));
    f.sql(QStringLiteral("INSERT INTO tool_usage (tool_id, use_count) VALUES ('cron', 3)"));
    Window w(f);
    QToolButton* star = w.openStar(QStringLiteral("/format/json"));
    QVERIFY(star);
    QVERIFY(!star->isChecked());
    QTRY_COMPARE(usesOnDisk(f, QStringLiteral("json-format")), 1);  // the opening, before the fault
    QSignalSpy toasts(&qb::widgets::Toasts::instance(), &qb::widgets::Toasts::shown);
    {
      FolderFull full;
      QVERIFY(full.ok());

      // Starring: on at once, back off when the write fails.
      QTest::mouseClick(star, Qt::LeftButton);
      QVERIFY(star->isChecked());
      QTRY_VERIFY(!star->isChecked());
      QVERIFY(!ToolboxStore::instance().isFavorite(QStringLiteral("json-format")));

      // Taking a star away: it comes back, and the other favourite is untouched.
      star = w.openStar(QStringLiteral("/generate/uuid"));
      QVERIFY(star && star->isChecked());
      QTest::mouseClick(star, Qt::LeftButton);
      QVERIFY(!star->isChecked());
      QTRY_VERIFY(star->isChecked());
      QCOMPARE(ToolboxStore::instance().favoriteIds(), QStringList{"uuid"});

      // A confirmed clearing of the history that cannot be written: Recents stay, no "Cleared".
      w.shell->navigate(QStringLiteral("/settings"));
      auto* settings = qobject_cast<qb::shell::SettingsView*>(w.shell->currentView());
      QVERIFY(settings);
      const qsizetype recents = ToolboxStore::instance().recents().size();
      QTest::mouseClick(settings->clearHistoryButton(), Qt::LeftButton);
      QTRY_VERIFY(settings->confirmBubble());
      QTest::mouseClick(settings->confirmBubble()->confirmButton(), Qt::LeftButton);
      QTest::qWait(300);  // the refused write comes back well within this (a late toast is caught below)
      QCOMPARE(ToolboxStore::instance().recents().size(), recents);
      QCOMPARE(toasts.size(), 0);

      // Still running and still reading: the dashboard shows the stored favourite.
      w.shell->navigate(QStringLiteral("/"));
      QVERIFY(w.shell->currentView());
    }

    // Nothing stored before the fault was lost, and no failed write left a trace.
    QCOMPARE(f.rows(QStringLiteral("PRAGMA integrity_check")).at(0).toObject().value("integrity_check").toString(),
             QStringLiteral("ok"));
    QCOMPARE(favoritesOnDisk(f), QStringLiteral("uuid"));
    QCOMPARE(usesOnDisk(f, QStringLiteral("cron")), 3);
    QCOMPARE(usesOnDisk(f, QStringLiteral("json-format")), 1);

    // With room again the same program stores a star without a restart.
    star = w.openStar(QStringLiteral("/format/json"));
    QVERIFY(star);
    QTest::mouseClick(star, Qt::LeftButton);
    QTRY_COMPARE(favoritesOnDisk(f), QStringLiteral("json-format,uuid"));
    QVERIFY(star->isChecked());
    QCOMPARE(toasts.size(), 0);
  }

  // Another process (a second copy, a backup tool) holds the file's write lock past the busy
  // timeout. The star waits for it off the interface thread: the window goes on answering, and when
  // the wait runs out the star flips back. Once the lock is gone a star is stored.
  void starWhileAnotherProcessHoldsTheLock() {
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('uuid')"));
    Window w(f);
    QToolButton* star = w.openStar(QStringLiteral("/format/json"));
    QVERIFY(star);
    QTRY_COMPARE(usesOnDisk(f, QStringLiteral("json-format")), 1);

    QProcess other;
    other.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import sqlite3, sys\n"
                                "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                                "c.execute('BEGIN EXCLUSIVE')\n"
                                "c.execute(\"INSERT INTO favorites (tool_id) VALUES ('other')\")\n"
                                "print('locked', flush=True)\n"
                                "sys.stdin.read()\n"
                                "c.execute('COMMIT')\n"),
                 f.folder() + QStringLiteral("/app.db")});
    QVERIFY2(other.waitForReadyRead(10000), other.readAllStandardError().constData());
    QCOMPARE(other.readLine().trimmed(), QByteArray("locked"));

    QSignalSpy toasts(&qb::widgets::Toasts::instance(), &qb::widgets::Toasts::shown);
    QTest::mouseClick(star, Qt::LeftButton);
    QVERIFY(star->isChecked());
    // The window answers while the write waits: the settings page opens and shows the optimistic
    // count, before the failure comes back.
    w.shell->navigate(QStringLiteral("/settings"));
    auto* settings = qobject_cast<qb::shell::SettingsView*>(w.shell->currentView());
    QVERIFY(settings);
    QCOMPARE(settings->favoritesCount(), QStringLiteral("2"));
    QTRY_COMPARE_WITH_TIMEOUT(settings->favoritesCount(), QStringLiteral("1"), 15000);
    QCOMPARE(ToolboxStore::instance().favoriteIds(), QStringList{"uuid"});
    QCOMPARE(toasts.size(), 0);

    other.closeWriteChannel();
    QVERIFY(other.waitForFinished(10000));
    QCOMPARE(other.exitCode(), 0);
    star = w.openStar(QStringLiteral("/format/json"));
    QVERIFY(star && !star->isChecked());
    QTest::mouseClick(star, Qt::LeftButton);
    // Both programs' favourites are stored, and ours only once the lock was free.
    QTRY_COMPARE(favoritesOnDisk(f), QStringLiteral("json-format,other,uuid"));
    QCOMPARE(toasts.size(), 0);
  }
};

QTEST_MAIN(DatabaseFaultsShellTest)
#include "database_faults_test.moc"
