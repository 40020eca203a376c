// A program killed in the middle of a burst of writes leaves a database that opens and migrates
// normally at the next start (SQLite's rollback journal undoes the interrupted transaction).
#include "db_helpers.h"

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using qb::host::Database;

TEST(DatabaseCrash, KilledWriterLeavesAUsableDatabase) {
  QTemporaryDir tmp;
  const QString folder = tmp.path() + QStringLiteral("/q");
  const QString app = QStringLiteral("sqlite:app.db");
  const std::map<QString, std::vector<qb::host::Migration>> list{{app, qb::host::appMigrations()}};

  for (int round = 0; round < 3; ++round) {
    // The child says when its first write is done, so that the kill lands in the middle of the burst
    // however slowly a loaded machine starts it.
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child: a burst of single upserts and multi-row transactions until it is killed.
      close(started[0]);
      Database db(folder, list);
      if (db.load(app).failed) _exit(3);
      for (long i = 0;; ++i) {
        if (i == 1) {
          const char one = 1;
          if (write(started[1], &one, 1) != 1) _exit(4);
          close(started[1]);
        }
        db.execute(app, QStringLiteral("INSERT INTO tool_usage (tool_id, use_count) VALUES ($1, 1) "
                                       "ON CONFLICT(tool_id) DO UPDATE SET use_count = use_count + 1"),
                   {QStringLiteral("t%1").arg(i % 50)});
        db.execute(app, QStringLiteral("INSERT OR REPLACE INTO app_settings (key, value) "
                                       "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 200) "
                                       "SELECT 'k' || k, hex(randomblob(64)) FROM n"),
                   {});
      }
    }
    close(started[1]);
    pollfd ready{started[0], POLLIN, 0};
    ASSERT_EQ(poll(&ready, 1, 30000), 1) << "the writer did not start";
    close(started[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(50 + round * 70));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped early with status " << WEXITSTATUS(status);

    Database next(folder, list);
    const auto loaded = next.load(app);
    ASSERT_FALSE(loaded.failed) << loaded.error.toStdString();
    const auto check = next.select(app, QStringLiteral("PRAGMA integrity_check"), {});
    ASSERT_FALSE(check.failed) << check.error.toStdString();
    EXPECT_EQ(check.value.toArray().at(0).toObject().value("integrity_check").toString(), QStringLiteral("ok"));
    const auto n = next.select(app, QStringLiteral("SELECT count(*) AS n FROM app_settings"), {});
    const qint64 settings = n.value.toArray().at(0).toObject().value("n").toInteger();
    const auto used = next.select(app, QStringLiteral("SELECT count(*) AS n FROM tool_usage"), {});
    EXPECT_GT(used.value.toArray().at(0).toObject().value("n").toInteger(), 0) << "the writer got going";
    EXPECT_TRUE(settings == 0 || settings == 200) << "a multi-row statement is all or nothing: " << settings;
  }
}
