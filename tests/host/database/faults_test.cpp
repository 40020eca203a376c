// The database's failure paths with real processes and real file-system limits: a per-user folder
// the program may not write, a folder that is full, a lock held by another process past the busy
// timeout, and two running copies writing favourites and uses. Each time the failing statement
// answers with SQLite's own message, the process goes on, and what was stored before is all there.
//
// Each fault runs in a forked child (its own process, as the second program or the limited one
// would be), which reports through its exit status; the parent then inspects the file.
#include "db_helpers.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using qb::host::Database;
using namespace qbtest;

namespace {

const QString kApp = QStringLiteral("sqlite:app.db");
const QString kUse = QStringLiteral(
    "INSERT INTO tool_usage (tool_id, use_count, last_used_at) VALUES ($1, 1, CURRENT_TIMESTAMP) "
    "ON CONFLICT(tool_id) DO UPDATE SET use_count = use_count + 1, last_used_at = excluded.last_used_at");
const QString kStar = QStringLiteral("INSERT OR IGNORE INTO favorites (tool_id) VALUES ($1)");
const QString kUnstar = QStringLiteral("DELETE FROM favorites WHERE tool_id = $1");

std::map<QString, std::vector<qb::host::Migration>> migrations() {
  return {{kApp, qb::host::appMigrations()}};
}

// Runs `body` in a child process; its return value is the child's exit status.
pid_t spawn(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  return child;
}

int waitFor(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class DatabaseFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    // A child that drops to another user must be able to reach the folder.
    chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    // The user's data as it stands before the fault.
    Database db(folder(), migrations());
    ok(db.load(kApp));
    ok(db.execute(kApp, kStar, {QStringLiteral("json-format")}));
    ok(db.execute(kApp, kStar, {QStringLiteral("uuid")}));
    for (int i = 0; i < 3; ++i) ok(db.execute(kApp, kUse, {QStringLiteral("base64")}));
  }
  QString folder() const { return tmp.path() + QStringLiteral("/q"); }
  QString file() const { return folder() + QStringLiteral("/app.db"); }

  // Everything stored in SetUp is still there and the file is sound.
  void expectDataKept() {
    Raw raw(file());
    EXPECT_EQ(raw.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.scalar("SELECT group_concat(tool_id, ',') FROM (SELECT tool_id FROM favorites "
                         "WHERE tool_id IN ('json-format', 'uuid') ORDER BY tool_id)"),
              "json-format,uuid");
    EXPECT_EQ(raw.scalar("SELECT use_count FROM tool_usage WHERE tool_id = 'base64'"), "3");
  }

  QTemporaryDir tmp;
};

TEST_F(DatabaseFaults, ReadOnlyFolderReadsAndRefusesWritesWithAText) {
  const pid_t child = spawn([&] {
    // The user's own folder and file, made read-only. Root ignores permission bits, so a root test
    // hands them to an ordinary user and becomes that user.
    const QByteArray dir = QFile::encodeName(folder()), dbFile = QFile::encodeName(file());
    if (geteuid() == 0 && (chown(dir.constData(), 65534, 65534) != 0 || chown(dbFile.constData(), 65534, 65534) != 0)) return 9;
    chmod(dbFile.constData(), 0400);
    chmod(dir.constData(), 0500);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
    Database db(folder(), migrations());
    const auto loaded = db.load(kApp);
    if (loaded.failed) {
      fprintf(stderr, "load: %s\n", qPrintable(loaded.error));
      return 11;  // the favourites could no longer even be read
    }
    const auto favs = db.select(kApp, QStringLiteral("SELECT count(*) AS n FROM favorites"), {});
    if (favs.failed || favs.value.toArray().at(0).toObject().value("n").toInteger() != 2) return 12;
    const auto write = db.execute(kApp, kStar, {QStringLiteral("md5")});
    if (!write.failed) return 13;
    if (write.error != QStringLiteral("error returned from database: attempt to write a readonly database")) return 14;
    const auto use = db.execute(kApp, kUse, {QStringLiteral("base64")});
    if (!use.failed) return 15;
    return 0;  // still running after both refusals
  });
  const int status = waitFor(child);
  chmod(QFile::encodeName(folder()).constData(), 0700);
  chmod(QFile::encodeName(file()).constData(), 0600);
  if (geteuid() == 0) {
    (void)chown(QFile::encodeName(folder()).constData(), 0, 0);
    (void)chown(QFile::encodeName(file()).constData(), 0, 0);
  }
  EXPECT_EQ(status, 0) << "see the child's return codes in the test";
  expectDataKept();
  // Writable again: the next program writes as before.
  Database db(folder(), migrations());
  ok(db.load(kApp));
  ok(db.execute(kApp, kStar, {QStringLiteral("md5")}));
}

TEST_F(DatabaseFaults, FullFolderFailsTheWriteAndKeepsTheFileSound) {
  const qint64 before = QFileInfo(file()).size();
  const pid_t child = spawn([&] {
    // The file may not grow more than a few pages: SQLite sees the disk fill up part-way through
    // a transaction (journal and database both written).
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{rlim_t(before + 16 * 1024), rlim_t(before + 16 * 1024)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    Database db(folder(), migrations());
    if (db.load(kApp).failed) return 11;
    bool full = false;
    for (int i = 0; i < 200 && !full; ++i) {
      const auto r = db.execute(kApp, QStringLiteral(
          "INSERT OR REPLACE INTO app_settings (key, value) "
          "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 20) "
          "SELECT 'k' || $1 || '.' || k, hex(randomblob(200)) FROM n"), {QString::number(i)});
      if (r.failed) {
        if (!r.error.startsWith(QStringLiteral("error returned from database: "))) return 12;
        full = true;
      }
    }
    if (!full) return 13;
    // Still running, still answering: reads work, and a small write fails or succeeds cleanly.
    if (db.select(kApp, QStringLiteral("SELECT count(*) AS n FROM favorites"), {}).failed) return 14;
    (void)db.execute(kApp, kUse, {QStringLiteral("md5")});
    return 0;
  });
  EXPECT_EQ(waitFor(child), 0) << "see the child's return codes in the test";
  expectDataKept();
  // Every settings statement was all or nothing.
  Raw raw(file());
  EXPECT_EQ(std::stoi(raw.scalar("SELECT count(*) FROM app_settings")) % 20, 0);
}

TEST_F(DatabaseFaults, LockHeldByAnotherProcessPastTheBusyTimeout) {
  // The program was running before the other process took its lock.
  Database db(folder(), migrations(), 300);
  ok(db.load(kApp));
  int locked[2], release[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = spawn([&] {
    close(locked[0]);
    close(release[1]);
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file()).constData(), &c, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 10;
    sqlite3_busy_timeout(c, 5000);
    if (sqlite3_exec(c, "BEGIN EXCLUSIVE; INSERT INTO favorites (tool_id) VALUES ('other')", nullptr, nullptr, nullptr) != SQLITE_OK) return 11;
    const char one = 1;
    if (write(locked[1], &one, 1) != 1) return 12;
    char byte = 0;
    if (read(release[0], &byte, 1) != 1) return 13;
    sqlite3_exec(c, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(c);
    return 0;
  });
  close(locked[1]);
  close(release[0]);
  char byte = 0;
  ASSERT_EQ(read(locked[0], &byte, 1), 1) << "the other process did not take the lock";

  EXPECT_EQ(err(db.execute(kApp, kStar, {QStringLiteral("md5")})),
            QStringLiteral("error returned from database: database is locked"));
  EXPECT_EQ(err(db.execute(kApp, kUse, {QStringLiteral("md5")})),
            QStringLiteral("error returned from database: database is locked"));

  const char one = 1;
  ASSERT_EQ(write(release[1], &one, 1), 1);
  close(release[1]);
  EXPECT_EQ(waitFor(child), 0);
  // The same connection writes again, and both programs' writes are there.
  ok(db.execute(kApp, kStar, {QStringLiteral("md5")}));
  expectDataKept();
  Raw raw(file());
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM favorites WHERE tool_id IN ('other', 'md5')"), "2");
}

TEST_F(DatabaseFaults, TwoRunningCopiesWriteFavouritesAndUses) {
  constexpr int kRounds = 150;
  auto copy = [&](const char* own) {
    return [&, own]() -> int {
      Database db(folder(), migrations());
      if (db.load(kApp).failed) return 10;
      int failures = 0;
      for (int i = 0; i < kRounds; ++i) {
        // Its own favourite toggled on and off, a shared one starred by both, uses of shared tools.
        const QString mine = QStringLiteral("%1-%2").arg(QLatin1String(own)).arg(i % 5);
        failures += db.execute(kApp, i % 2 ? kUnstar : kStar, {mine}).failed;
        failures += db.execute(kApp, kStar, {QStringLiteral("shared")}).failed;
        failures += db.execute(kApp, kUse, {QStringLiteral("tool-%1").arg(i % 7)}).failed;
        failures += db.select(kApp, QStringLiteral("SELECT tool_id FROM favorites ORDER BY created_at DESC"), {}).failed;
      }
      return failures == 0 ? 0 : 20;
    };
  };
  const pid_t a = spawn(copy("a"));
  const pid_t b = spawn(copy("b"));
  EXPECT_EQ(waitFor(a), 0) << "a statement of the first copy failed";
  EXPECT_EQ(waitFor(b), 0) << "a statement of the second copy failed";
  expectDataKept();
  Raw raw(file());
  EXPECT_EQ(raw.scalar("SELECT sum(use_count) FROM tool_usage WHERE tool_id LIKE 'tool-%'"), std::to_string(2 * kRounds));
  // Round i stars OWN-(i % 5) when i is even and unstars it when odd; the last touches are rounds
  // 145..149, which leave OWN-1 and OWN-3 starred for each copy.
  EXPECT_EQ(raw.scalar("SELECT group_concat(tool_id, ',') FROM (SELECT tool_id FROM favorites "
                       "WHERE tool_id LIKE 'a-%' OR tool_id LIKE 'b-%' ORDER BY tool_id)"),
            "a-1,a-3,b-1,b-3");
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM favorites WHERE tool_id = 'shared'"), "1");
}

}  // namespace
