// The database core: opening, migrating, binding, row conversion and every failure text.
#include "db_helpers.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonDocument>

#include <sys/stat.h>

#include <functional>

#include <thread>

using qb::host::appMigrations;
using qb::host::Database;
using qb::host::Migration;
using qbtest::err;
using qbtest::ok;
using qbtest::Raw;

namespace {

// The part after "sqlite:" is the file name inside the folder handed to Database, so this string
// and file() in the fixture must name the same app.db.
const QString kApp = QStringLiteral("sqlite:app.db");
// Kept as std::string because the tests splice it into raw SQL text; a table name cannot be bound
// as a parameter.
const std::string kTable = Database::migrationTable();

// Ties the migrations to the connection string they belong to. Each call builds a new map, so a
// test can change its own list without touching another Database.
std::map<QString, std::vector<Migration>> appList() { return {{kApp, appMigrations()}}; }

// Every test gets its own temporary directory, so the tests share no file. The Database under test
// is always built separately from its load, which lets a test prepare or damage the file in
// between.
class DatabaseTest : public ::testing::Test {
 protected:
  QTemporaryDir tmp;
  // Two levels below the temporary directory, so the first load has to create the parent "data" as
  // well as the folder itself.
  QString folder() const { return tmp.path() + QStringLiteral("/data/com.wendmark.quillbench"); }
  QString file() const { return folder() + QStringLiteral("/app.db"); }
  // Only constructs the object; the caller still has to call load. Each call gives an independent
  // Database, which the tests use as a restarted or a second program. Lock tests pass a small
  // busyMs so that the expected failure comes after 200 ms instead of 5 s.
  std::unique_ptr<Database> open(int busyMs = 5000) {
    return std::make_unique<Database>(folder(), appList(), busyMs);
  }
  // Goes through ok(), which records a failed select as a test failure but does not stop the test.
  QJsonArray rows(Database& db, const QString& sql, const QJsonArray& values = {}) {
    return ok(db.select(kApp, sql, values)).toArray();
  }
};

}  // namespace

// Pins the first migration byte for byte. The checksum stored in a database is compared with this
// text at each new start, so even a changed space or line end would make existing files fail with
// "was previously applied but has been modified". A schema change therefore belongs in a new
// version, not in this text.
TEST(Migrations, InitialSchemaTextIsExactlyTheReleasedBytes) {
  const auto list = appMigrations();
  ASSERT_EQ(list.size(), 1u);
  const Migration& m = list[0];
  EXPECT_EQ(m.version, 1);
  EXPECT_EQ(m.description, QStringLiteral("create_initial_schema"));
  EXPECT_EQ(m.sql.size(), 689);
  EXPECT_EQ(m.sql.count('\n'), 22);
  EXPECT_TRUE(m.sql.endsWith(";\n"));
  EXPECT_EQ(m.checksum().toHex(),
            QByteArray("173c864365c3757f9e13c6631ee3ecf598905047d46def40e52895d08a0b4573558742f243be220aaf4b07c51e7d1841"));
  // The checksum covers the raw bytes of the SQL alone; version and description do not enter it.
  EXPECT_EQ(m.checksum(), QCryptographicHash::hash(m.sql, QCryptographicHash::Sha384));
  // Written as byte escapes so that the comparison does not depend on the encoding of this source
  // file.
  EXPECT_TRUE(m.sql.startsWith(QByteArray("-- \xe5\xba\x94\xe7\x94\xa8\xe8\xae\xbe\xe7\xbd\xae(")));
}

TEST_F(DatabaseTest, FolderAndFileArePrivateToTheUser) {
  // Favourites and use history are nobody else's business: the folder is 0700 and app.db 0600,
  // whatever the umask lets through.
  const mode_t old = ::umask(022);
  // The load has to run while umask 022 is in force. That mask lets through 0755 for a folder and
  // 0644 for a file, so the stricter modes found below cannot come from the mask. The umask
  // belongs to the whole process, hence the restore afterwards.
  auto db = open();
  ASSERT_TRUE(ok(db->load(kApp)).isString());
  ::umask(old);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &st), 0);
  // The mask 0777 drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(QFile::encodeName(file()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DatabaseTest, FirstLoadCreatesFolderFileAndOneBookkeepingRow) {
  auto db = open();
  EXPECT_FALSE(QFileInfo::exists(folder())) << "nothing is created before the first load";
  EXPECT_EQ(ok(db->load(kApp)).toString(), kApp);
  ASSERT_TRUE(QFileInfo::exists(file()));

  // Raw opens without the create flag, so it can only look at a file that the load really made.
  Raw raw(file());
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM " + kTable), "1");
  // Joining the columns with '|' lets one scalar() call check three of them; success is stored as
  // the integer 1.
  EXPECT_EQ(raw.scalar("SELECT version || '|' || description || '|' || success FROM " + kTable), "1|create_initial_schema|1");
  const QByteArray sum = raw.blob("SELECT checksum FROM " + kTable);
  // SHA-384 gives 384 / 8 = 48 bytes, stored as a raw blob rather than as hex text.
  EXPECT_EQ(sum.size(), 48);
  EXPECT_EQ(sum, qb::host::sha384(appMigrations()[0].sql));
  EXPECT_GT(std::stoll(raw.scalar("SELECT execution_time FROM " + kTable)), 0) << "measured after the apply";
  for (const char* t : {"app_settings", "favorites", "tool_usage"}) {
    EXPECT_EQ(raw.scalar(std::string("SELECT count(*) FROM ") + t), "0") << t;
  }
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_schema WHERE name = 'idx_tool_usage_last_used_at'"), "1");
  // Rollback journal mode: no side file outlives a statement.
  EXPECT_EQ(raw.scalar("PRAGMA journal_mode"), "delete");
  EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("app.db")});

  // A second load in the same process answers with the same connection.
  EXPECT_EQ(ok(db->load(kApp)).toString(), kApp);
}

// The dropped index serves as a probe: a second load that ran the migration text again would
// recreate it.
TEST_F(DatabaseTest, SecondStartExecutesNothing) {
  // The temporary Database is destroyed at the end of this statement, as if the first program had
  // ended.
  open()->load(kApp);
  {
    Raw raw(file());
    raw.exec("DROP INDEX idx_tool_usage_last_used_at");  // would come back if the text ran again
  }
  // Time of installation and duration together act as a fingerprint of the row, so a row deleted
  // and written anew shows up even though the count stays 1.
  const std::string before = Raw(file()).scalar("SELECT installed_on || execution_time FROM " + kTable);
  auto db = open();
  ok(db->load(kApp));
  Raw raw(file());
  // The load trusts the bookkeeping row and does not compare the actual schema, so an object
  // removed by hand stays missing.
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_schema WHERE name = 'idx_tool_usage_last_used_at'"), "0");
  EXPECT_EQ(raw.scalar("SELECT installed_on || execution_time FROM " + kTable), before);
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM " + kTable), "1");
}

// Each case starts from a healthy file, alters only the bookkeeping table and expects the load to
// refuse it with an exact text.
TEST_F(DatabaseTest, BookkeepingProblemsFailTheLoadAndCacheNothing) {
  struct Case {
    const char* name;
    std::string tamper;
    QString message;
  };
  // zeroblob(48) has the length of a real checksum, so the content alone makes the mismatch.
  // Version 7 is unknown because the application's list holds only version 1. A row with success =
  // FALSE stands for a migration that began and never finished.
  const std::vector<Case> cases = {
      {"modified", "UPDATE " + kTable + " SET checksum = zeroblob(48)",
       QStringLiteral("migration 1 was previously applied but has been modified")},
      {"missing", "INSERT INTO " + kTable + " VALUES (7, 'later', CURRENT_TIMESTAMP, TRUE, zeroblob(48), 1)",
       QStringLiteral("migration 7 was previously applied but is missing in the resolved migrations")},
      {"partial", "UPDATE " + kTable + " SET success = FALSE",
       QStringLiteral("migration 1 is partially applied; fix it and remove its row from the ") +
           QString::fromStdString(kTable) + QStringLiteral(" table by hand")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file tampered with by the previous case; the load on the next line then builds a
    // fresh one.
    QDir(folder()).removeRecursively();
    ok(open()->load(kApp));
    Raw(file()).exec(c.tamper);
    auto db = open();
    EXPECT_EQ(err(db->load(kApp)), c.message);
    // A failed load must leave no usable connection behind, otherwise commands would run against a
    // schema that was just refused.
    EXPECT_EQ(err(db->execute(kApp, QStringLiteral("SELECT 1"), {})), QStringLiteral("database sqlite:app.db not loaded"));
    EXPECT_EQ(err(db->load(kApp)), c.message) << "the next load tries again from the start";
  }
}

// Covers a file that has the tables but no bookkeeping table. The migration text runs over the
// existing tables, must leave their rows alone, and is then recorded like any other.
TEST_F(DatabaseTest, TablesCreatedByHandAreKeptAndTheMigrationIsRecorded) {
  QDir().mkpath(folder());
  {
    // Uses the plain SQLite call because the file does not exist yet: sqlite3_open creates it,
    // while Raw would not.
    sqlite3* c = nullptr;
    sqlite3_open(QFile::encodeName(file()).constData(), &c);
    sqlite3_exec(c, appMigrations()[0].sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(c, "INSERT INTO favorites (tool_id) VALUES ('json-format')", nullptr, nullptr, nullptr);
    sqlite3_close(c);
  }
  auto db = open();
  ok(db->load(kApp));
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT tool_id FROM favorites")),
            QJsonArray({QJsonObject{{"tool_id", "json-format"}}}));
  EXPECT_EQ(Raw(file()).scalar("SELECT count(*) FROM " + kTable + " WHERE version = 1 AND success"), "1");
}

// Version 1 is good and version 2 breaks at its second statement. This shows that each migration
// stands or falls as a unit and that a failure does not undo the ones before it.
TEST_F(DatabaseTest, FailingMigrationRollsBackAndIsRetriedByTheNextLoad) {
  auto list = appMigrations();
  Migration bad;
  bad.version = 2;
  bad.description = QStringLiteral("broken");
  // The first statement succeeds, so there is something to roll back when the second one names a
  // missing table.
  bad.sql = "CREATE TABLE extra (x INTEGER);\nINSERT INTO nowhere VALUES (1);\n";
  list.push_back(bad);
  {
    Database db(folder(), {{kApp, list}});
    EXPECT_EQ(err(db.load(kApp)),
              QStringLiteral("while executing migration 2: error returned from database: no such table: nowhere"));
  }
  Raw raw(file());
  EXPECT_EQ(raw.scalar("SELECT count(*) FROM sqlite_schema WHERE name = 'extra'"), "0") << "rolled back";
  // Version 1 was committed on its own, and the failed version 2 left no row, not even a partial
  // one.
  EXPECT_EQ(raw.scalar("SELECT group_concat(version) FROM " + kTable), "1");

  // The text of version 2 may still change here because no checksum was recorded for it. Once a
  // version has been applied, the same edit would fail the load.
  list.back().sql = "CREATE TABLE extra (x INTEGER);\n";
  Database fixed(folder(), {{kApp, list}});
  ok(fixed.load(kApp));
  EXPECT_EQ(raw.scalar("SELECT group_concat(version) FROM " + kTable), "1,2");
}

// The accepted form is "sqlite:" followed by a bare file name. The list tries a missing or wrong
// scheme, an empty name, path separators, the in-memory name and a query part; each is echoed back
// in the message.
TEST_F(DatabaseTest, InvalidConnectionStringsAreRefusedWithoutTouchingTheDisk) {
  auto db = open();
  for (const char* s : {"app.db", "", ":app.db", "mysql:app.db", "sqlite:", "sqlite:../app.db", "sqlite:/etc/passwd",
                        "sqlite:sub/app.db", "sqlite::memory:", "sqlite:app.db?mode=ro", "1sqlite:app.db"}) {
    const QString url = QString::fromUtf8(s);
    EXPECT_EQ(err(db->load(url)), QStringLiteral("invalid connection url: ") + url);
  }
  // Checked after all the strings, so none of them may have created the folder on the way to its
  // refusal.
  EXPECT_FALSE(QFileInfo::exists(folder()));
}

// Follows one connection through never loaded, loaded, closed and loaded again; outside the loaded
// state each command answers "not loaded".
TEST_F(DatabaseTest, CommandsOnAConnectionNeverLoaded) {
  auto db = open();
  const QString other = QStringLiteral("sqlite:other.db");
  EXPECT_EQ(err(db->execute(other, QStringLiteral("SELECT 1"), {})), QStringLiteral("database sqlite:other.db not loaded"));
  EXPECT_EQ(err(db->select(kApp, QStringLiteral("SELECT 1"), {})), QStringLiteral("database sqlite:app.db not loaded"));
  // Closing an unknown connection is an error too, not a silent success.
  EXPECT_EQ(err(db->close(other)), QStringLiteral("database sqlite:other.db not loaded"));
  ok(db->load(kApp));
  EXPECT_EQ(ok(db->close(kApp)), QJsonValue(true));
  EXPECT_EQ(err(db->select(kApp, QStringLiteral("SELECT 1"), {})), QStringLiteral("database sqlite:app.db not loaded"));
  ok(db->load(kApp));
  // Without a name, close applies to the loaded connections, here just kApp.
  EXPECT_EQ(ok(db->close(std::nullopt)), QJsonValue(true));
  EXPECT_TRUE(err(db->select(kApp, QStringLiteral("SELECT 1"), {})).endsWith(QStringLiteral("not loaded")));
}

// The answer is the pair [rows affected, last insert id]. Where a statement inserts nothing, the
// test reads only element 0, since SQLite's last insert id then still refers to an earlier insert.
TEST_F(DatabaseTest, ExecuteAnswersRowsAffectedAndLastInsertId) {
  auto db = open();
  ok(db->load(kApp));
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT * FROM tool_usage")), QJsonArray());
  EXPECT_EQ(ok(db->execute(kApp, QStringLiteral("DELETE FROM tool_usage"), {})).toArray().at(0).toInteger(), 0);

  const QString upsert = QStringLiteral(
      "INSERT INTO tool_usage (tool_id, use_count, last_used_at) VALUES ($1, 1, CURRENT_TIMESTAMP) "
      "ON CONFLICT(tool_id) DO UPDATE SET use_count = use_count + 1, last_used_at = excluded.last_used_at");
  // First row of an empty table: one row affected, rowid 1.
  EXPECT_EQ(ok(db->execute(kApp, upsert, {"json-format"})), QJsonValue(QJsonArray{1, 1}));
  // The conflict turns this into an update, which still counts as one affected row; use_count goes
  // from 1 to 2.
  EXPECT_EQ(ok(db->execute(kApp, upsert, {"json-format"})).toArray().at(0).toInteger(), 1);
  // Only the second real insert, so the rowid is 2 although this is the third upsert.
  EXPECT_EQ(ok(db->execute(kApp, upsert, {"uuid"})), QJsonValue(QJsonArray{1, 2}));
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT use_count FROM tool_usage WHERE tool_id = $1"), {"json-format"}),
            QJsonArray({QJsonObject{{"use_count", 2}}}));

  const QString fav = QStringLiteral("INSERT OR IGNORE INTO favorites (tool_id) VALUES ($1)");
  EXPECT_EQ(ok(db->execute(kApp, fav, {"base64"})).toArray().at(0).toInteger(), 1);
  EXPECT_EQ(ok(db->execute(kApp, fav, {"base64"})).toArray().at(0).toInteger(), 0) << "existing key";
  EXPECT_EQ(ok(db->execute(kApp, QStringLiteral("CREATE TABLE IF NOT EXISTS favorites (x)"), {})).toArray().at(0).toInteger(), 0);
  // Two rows, json-format and uuid: the repeated upsert added none.
  EXPECT_EQ(ok(db->execute(kApp, QStringLiteral("DELETE FROM tool_usage"), {})).toArray().at(0).toInteger(), 2);

  // The CHECK constraint rejects a negative count.
  EXPECT_EQ(err(db->execute(kApp, QStringLiteral("INSERT INTO tool_usage (tool_id, use_count) VALUES ($1, $2)"), {"x", -1})),
            QStringLiteral("error returned from database: CHECK constraint failed: use_count >= 0"));
  EXPECT_EQ(err(db->execute(kApp, QStringLiteral("SELEC 1"), {})),
            QStringLiteral("error returned from database: near \"SELEC\": syntax error"));
}

// A value's place in the array is decided by the number in $n, not by the order in which the
// parameters appear in the SQL.
TEST_F(DatabaseTest, ValuesBindByTheNumberInTheParameterName) {
  auto db = open();
  ok(db->load(kApp));
  // $2 appears first: SQLite gives it index 1, but it must take the second value.
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT $2 AS b, $1 AS a, $2 || $1 AS ba"), {"one", "two"}),
            QJsonArray({QJsonObject{{"b", "two"}, {"a", "one"}, {"ba", "twoone"}}}));
  // These are expressions without a declared type, so the bound true comes back as the integer 1
  // rather than as a boolean. 2^60 does not fit in 32 bits and so needs the 64-bit path both ways.
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT $1 AS n, $2 AS t, $3 AS f, $4 AS z, $5 AS big"),
                 {QJsonValue(QJsonValue::Null), true, 2.5, 10.0, QJsonValue(qint64(1) << 60)}),
            QJsonArray({QJsonObject{{"n", QJsonValue::Null}, {"t", 1}, {"f", 2.5}, {"z", 10}, {"big", qint64(1) << 60}}}));
  // Fifteen rows, more than the limit of 10 used below, so that the limit visibly cuts the result.
  for (int i = 0; i < 15; ++i) {
    ok(db->execute(kApp, QStringLiteral("INSERT INTO favorites (tool_id) VALUES ($1)"), {QStringLiteral("t%1").arg(i)}));
  }
  // A whole number given as a JSON number (a double) is accepted where SQLite needs an integer.
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT tool_id FROM favorites ORDER BY tool_id LIMIT $1"), {QJsonValue(10.0)}).size(), 10);
  // Text is bound as text: no SQL is ever built from a value.
  const QString evil = QStringLiteral("x'); DROP TABLE favorites; --");
  ok(db->execute(kApp, QStringLiteral("INSERT INTO favorites (tool_id) VALUES ($1)"), {evil}));
  // The 15 rows from the loop plus the quoted text make 16, which also proves that the table still
  // exists.
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT count(*) AS n FROM favorites")).at(0).toObject().value("n").toInteger(), 16);
}

// The declared type of a column steers the JSON form: BOOLEAN gives true or false, BLOB an array
// of byte values, date and time types their stored text. A NULL stays null whatever the type.
TEST_F(DatabaseTest, RowsAreConvertedByDeclaredColumnType) {
  auto db = open();
  ok(db->load(kApp));
  ok(db->execute(kApp, QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER, c REAL, d BOOLEAN, e BLOB, f DATETIME, "
                                      "g NUMERIC, h DATE, i TIME, u VARCHAR(10))"), {}));
  // The blob x'00ff10' includes a zero byte and one above 127, so a conversion that stopped at
  // zero or treated bytes as signed would not give [0, 255, 16].
  ok(db->execute(kApp, QStringLiteral("INSERT INTO t VALUES ('x', 5, 1.5, 1, x'00ff10', '2024-01-01 10:00:00', 7, "
                                      "'2024-01-01', '10:00', 'v')"), {}));
  // Not quite all NULL: c takes an integer into a REAL column, and d holds 0, which must come back
  // as false and not as null.
  ok(db->execute(kApp, QStringLiteral("INSERT INTO t VALUES (NULL, NULL, 2, 0, NULL, NULL, NULL, NULL, NULL, NULL)"), {}));
  // Column u is left out because its VARCHAR(10) type would fail the whole select; it is tested on
  // its own below.
  const QJsonArray got = rows(*db, QStringLiteral("SELECT a, b, c, d, e, f, g, h, i FROM t ORDER BY rowid"));
  ASSERT_EQ(got.size(), 2);
  const QJsonObject first{{"a", "x"}, {"b", 5}, {"c", 1.5}, {"d", true}, {"e", QJsonArray{0, 255, 16}},
                          {"f", "2024-01-01 10:00:00"}, {"g", 7}, {"h", "2024-01-01"}, {"i", "10:00"}};
  EXPECT_EQ(got.at(0).toObject(), first);
  EXPECT_TRUE(got.at(0).toObject().value("b").isDouble());
  const QJsonObject second{{"a", QJsonValue::Null}, {"b", QJsonValue::Null}, {"c", 2.0}, {"d", false},
                           {"e", QJsonValue::Null}, {"f", QJsonValue::Null}, {"g", QJsonValue::Null},
                           {"h", QJsonValue::Null}, {"i", QJsonValue::Null}};
  EXPECT_EQ(got.at(1).toObject(), second);

  // Expressions have no declared type: the value's own storage class.
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT 1 + 1 AS n, 'a' || 'b' AS s, 0.5 AS r, NULL AS z, x'01' AS bl, count(*) AS c FROM t")),
            QJsonArray({QJsonObject{{"n", 2}, {"s", "ab"}, {"r", 0.5}, {"z", QJsonValue::Null}, {"bl", QJsonArray{1}}, {"c", 2}}}));

  // A declared type outside the table fails the select, unless the value is NULL.
  EXPECT_EQ(err(db->select(kApp, QStringLiteral("SELECT u FROM t WHERE u IS NOT NULL"), {})),
            QStringLiteral("unsupported datatype: VARCHAR(10)"));
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT u FROM t WHERE u IS NULL")), QJsonArray({QJsonObject{{"u", QJsonValue::Null}}}));

  // The application's own tables convert without failure.
  ok(db->execute(kApp, QStringLiteral("INSERT INTO app_settings (key, value) VALUES ('appearance.theme', 'dark')"), {}));
  const QJsonObject s = rows(*db, QStringLiteral("SELECT key, value, updated_at FROM app_settings")).at(0).toObject();
  EXPECT_EQ(s.value("value").toString(), QStringLiteral("dark"));
  // The insert gives no updated_at, so the value comes from the column's default: 10 characters of
  // date, a space and 8 of time.
  EXPECT_EQ(s.value("updated_at").toString().size(), 19);  // YYYY-MM-DD HH:MM:SS
}

// An open transaction would keep its lock and swallow later commands on the connection. The test
// leaves one open in two ways: by a missing COMMIT, and by an error that stops the script before
// its COMMIT.
TEST_F(DatabaseTest, ATransactionLeftOpenIsRolledBackAndReported) {
  auto db = open(200);
  ok(db->load(kApp));
  EXPECT_EQ(err(db->execute(kApp, QStringLiteral("BEGIN; INSERT INTO favorites (tool_id) VALUES ('half')"), {})),
            QStringLiteral("error returned from database: the statement left a transaction open; it was rolled back"));
  // The caller gets the error of the statement that failed, not the one about the open
  // transaction.
  EXPECT_TRUE(err(db->execute(kApp, QStringLiteral("BEGIN; INSERT INTO favorites (tool_id) VALUES ('a'); "
                                                   "INSERT INTO nowhere VALUES (1); COMMIT"), {}))
                  .startsWith(QStringLiteral("error returned from database: no such table: nowhere")));
  // Nothing half-done stays behind, and the next writer (another process) is not locked out.
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT count(*) AS n FROM favorites")).at(0).toObject().value("n").toInteger(), 0);
  // Raw is a separate connection, so this insert would run into a write lock still held by db.
  EXPECT_TRUE(Raw(file()).exec("INSERT INTO favorites (tool_id) VALUES ('other process')"));
  // A whole transaction in one command is fine.
  ok(db->execute(kApp, QStringLiteral("BEGIN; INSERT INTO favorites (tool_id) VALUES ('x'); COMMIT"), {}));
  // One row from the raw connection and 'x' from the complete transaction; 'half' and 'a' are
  // gone.
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT count(*) AS n FROM favorites")).at(0).toObject().value("n").toInteger(), 2);
}

TEST_F(DatabaseTest, CorruptFileFailsTheLoadAndIsLeftUntouched) {
  QDir().mkpath(folder());
  QByteArray junk(8192, '\0');
  // Gives 7, 138, 13 and so on: a fixed pattern that does not begin with SQLite's file header, and
  // that makes any overwritten byte visible in the later comparison.
  for (int i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 131 + 7) & 0xff);
  {
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(junk);
  }
  auto db = open();
  EXPECT_EQ(err(db->load(kApp)), QStringLiteral("error returned from database: file is not a database"));
  // Asked twice because the first failure must neither be cached as a connection nor replace the
  // file with an empty database.
  EXPECT_EQ(err(db->load(kApp)), QStringLiteral("error returned from database: file is not a database"));
  QFile f(file());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), junk);
  EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("app.db")});
}

TEST_F(DatabaseTest, DamagedFilesFailWithAKindBesideTheText) {
  // The interface offers to set a damaged file aside only on these kinds, never by reading the text.
  struct Case {
    const char* name;
    // Run after the folder has been removed, so each function creates its own starting file, by
    // hand or through a normal load.
    std::function<void()> damage;
    const char* kind;
  };
  const std::vector<Case> cases = {
      {"not a database", [this] {
         QDir().mkpath(folder());
         QFile f(file());
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(QByteArray(8192, 'x'));
       }, qb::host::errorKind::kNotADatabase},
      {"corrupt schema page", [this] {
         open()->load(kApp);
         QFile f(file());
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         // Bytes 0 to 99 stay valid, so SQLite still recognises the file as a database and only
         // then meets the broken page. That separates this case from the one above.
         f.seek(100);  // the schema's b-tree page, after the file header
         f.write(QByteArray(400, '\x7f'));
       }, qb::host::errorKind::kCorrupt},
      {"modified migration", [this] {
         open()->load(kApp);
         // The file itself stays a sound database; only the recorded checksum is wrong, so this
         // failure is about bookkeeping, not damage.
         Raw(file()).exec("UPDATE " + kTable + " SET checksum = x'00'");
       }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(folder()).removeRecursively();
    c.damage();
    auto db = open();
    const qb::host::Reply r = db->load(kApp);
    ASSERT_TRUE(r.failed);
    EXPECT_EQ(r.kind, QString::fromLatin1(c.kind)) << r.error.toStdString();
  }
}

TEST_F(DatabaseTest, SetAsideRenamesTheFileWithItsJournalsAndTheNextLoadStartsFresh) {
  QDir().mkpath(folder());
  // Each file holds its own suffix as content, so the check after the renaming can tell whether a
  // journal ended up under the wrong name.
  auto write = [this](const char* suffix) {
    QFile f(file() + QLatin1String(suffix));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("damaged ") + suffix);
  };
  write("");
  auto db = open();
  // The failed load comes first because setAside refuses a connection that is loaded, as the end
  // of this test shows.
  EXPECT_EQ(db->load(kApp).kind, QString::fromLatin1(qb::host::errorKind::kNotADatabase));
  // Side files as a crash may leave them (SQLite itself removes a journal it finds invalid).
  write("-journal");
  write("-wal");
  // The answer is the bare new file name without its folder, which is why the checks below put the
  // folder in front.
  const QString moved = ok(db->setAside(kApp)).toString();
  EXPECT_TRUE(moved.startsWith(QStringLiteral("app.db.damaged-"))) << moved.toStdString();
  // Nothing deleted: the three files are all there under the new name.
  for (const char* suffix : {"", "-journal", "-wal"}) {
    // The suffix comes after the new name, so "-journal" and "-wal" still sit beside the database
    // file they belong to.
    QFile f(folder() + QLatin1Char('/') + moved + QLatin1String(suffix));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << suffix;
    EXPECT_EQ(f.readAll(), QByteArray("damaged ") + suffix);
  }
  EXPECT_FALSE(QFileInfo::exists(file() + QStringLiteral("-journal")));
  // The same Database object can load again, now creating and migrating a new app.db.
  EXPECT_EQ(ok(db->load(kApp)).toString(), kApp);
  EXPECT_EQ(Raw(file()).scalar("SELECT count(*) FROM " + kTable), "1");
  // A loaded connection is never set aside; a second damaged file in the same second gets its own name.
  EXPECT_TRUE(db->setAside(kApp).failed);
  EXPECT_TRUE(open()->setAside(QStringLiteral("sqlite:none.db")).failed);  // no such file
  EXPECT_TRUE(open()->setAside(QStringLiteral("mysql:app.db")).failed);
}

TEST_F(DatabaseTest, FolderThatCannotBeCreatedFailsWithAText) {
  // A regular file where a parent folder should be: no permission trick, so it holds as root too.
  QFile blocker(tmp.path() + QStringLiteral("/data"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  auto db = open();
  EXPECT_TRUE(err(db->load(kApp)).startsWith(QStringLiteral("unable to create the folder ")));
}

TEST_F(DatabaseTest, LongLockFailsTheStatementAndLosesNothing) {
  auto db = open(200);
  ok(db->load(kApp));
  ok(db->execute(kApp, QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('kept')"), {}));
  {
    Raw other(file());
    // An exclusive transaction keeps other connections from writing. It outlasts the 200 ms busy
    // timeout because it ends only after the insert has returned.
    other.exec("BEGIN EXCLUSIVE");
    EXPECT_EQ(err(db->execute(kApp, QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('new')"), {})),
              QStringLiteral("error returned from database: database is locked"));
    other.exec("ROLLBACK");
  }
  // The refused insert was not queued either: it does not appear once the lock is released.
  EXPECT_EQ(rows(*db, QStringLiteral("SELECT tool_id FROM favorites")), QJsonArray({QJsonObject{{"tool_id", "kept"}}}));
  // The same connection works again without a new load.
  ok(db->execute(kApp, QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('new')"), {}));
}

TEST_F(DatabaseTest, TwoCopiesShareTheFileUnderLoad) {
  // Two independent Database objects stand for two running programs; with the busy timeout their
  // concurrent first loads and writes never fail with "database is locked".
  auto a = open();
  auto b = open();
  std::atomic<int> failures{0};
  auto writer = [&](Database* db, const char* prefix) {
    if (db->load(kApp).failed) ++failures;
    // i % 10 gives each writer ten tool ids of its own with ten uses each, so nearly all its
    // statements take the update path.
    for (int i = 0; i < 100; ++i) {
      const auto r = db->execute(kApp, QStringLiteral(
          "INSERT INTO tool_usage (tool_id, use_count) VALUES ($1, 1) "
          "ON CONFLICT(tool_id) DO UPDATE SET use_count = use_count + 1"),
          {QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i % 10)});
      if (r.failed) {
        ++failures;
        ADD_FAILURE() << r.error.toStdString();
      }
    }
  };
  std::thread t1(writer, a.get(), "a");
  std::thread t2(writer, b.get(), "b");
  std::thread t3(writer, a.get(), "c");
  t1.join();
  t2.join();
  t3.join();
  EXPECT_EQ(failures.load(), 0);
  // 3 writers × 100 uses = 300; a lost increment would make the sum smaller.
  EXPECT_EQ(rows(*a, QStringLiteral("SELECT sum(use_count) AS s FROM tool_usage")).at(0).toObject().value("s").toInteger(), 300);
  // Although the loads raced on an empty folder, the migration was recorded once.
  EXPECT_EQ(Raw(file()).scalar("SELECT count(*) FROM " + kTable), "1");
}
