// Connection pool, migration runner and statement execution of the application database.
#include "host/database/database.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <sqlite3.h>

#include "host/paths/private_files.h"

#include <algorithm>
#include <cmath>

namespace qb::host {

namespace {

constexpr const char* kMigrationTable = "_app_migrations";

// The primary result code of the last failure turned into an error text on this thread: a load
// reads it to tell a damaged file from other failures.
thread_local int lastFailure = SQLITE_OK;

QString dbError(sqlite3* c) {
  lastFailure = sqlite3_errcode(c) & 0xff;
  return QStringLiteral("error returned from database: ") + QString::fromUtf8(sqlite3_errmsg(c));
}

// The kind of a load's failure, by the SQLite code behind it.
QString failureKind() {
  switch (lastFailure) {
    case SQLITE_NOTADB: return QString::fromLatin1(errorKind::kNotADatabase);
    case SQLITE_CORRUPT: return QString::fromLatin1(errorKind::kCorrupt);
    default: return {};
  }
}

// RAII for one prepared statement.
struct Stmt {
  sqlite3_stmt* s = nullptr;
  ~Stmt() { sqlite3_finalize(s); }
};

// Runs one or more statements without parameters and without result rows.
bool execPlain(sqlite3* c, const char* sql, QString* error) {
  char* message = nullptr;
  if (sqlite3_exec(c, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    lastFailure = sqlite3_errcode(c) & 0xff;
    *error = QStringLiteral("error returned from database: ") +
             QString::fromUtf8(message ? message : sqlite3_errmsg(c));
    sqlite3_free(message);
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Pool: connections to one file, opened on demand and reused. A lease hands one connection to one
// thread at a time (connections are opened without SQLite's own mutex). Closing the pool drops it
// from the map; connections still leased close when their statement is done.

class ConnectionPool : public std::enable_shared_from_this<ConnectionPool> {
 public:
  ConnectionPool(QString path, int busyTimeoutMs) : path_(std::move(path)), busy_(busyTimeoutMs) {}
  ~ConnectionPool() {
    for (sqlite3* c : idle_) sqlite3_close_v2(c);
  }

  class Lease {
   public:
    Lease(std::shared_ptr<ConnectionPool> p, sqlite3* c) : pool_(std::move(p)), c_(c) {}
    Lease(Lease&& o) noexcept : pool_(std::move(o.pool_)), c_(o.c_) { o.c_ = nullptr; }
    Lease(const Lease&) = delete;
    ~Lease() {
      if (c_) pool_->release(c_);
    }
    sqlite3* get() const { return c_; }

   private:
    std::shared_ptr<ConnectionPool> pool_;
    sqlite3* c_;
  };

  std::optional<Lease> acquire(QString* error) {
    {
      std::lock_guard<std::mutex> g(lock_);
      if (!idle_.empty()) {
        sqlite3* c = idle_.back();
        idle_.pop_back();
        return Lease(shared_from_this(), c);
      }
    }
    sqlite3* c = nullptr;
    const QByteArray path = QFile::encodeName(path_);
    const int rc = sqlite3_open_v2(path.constData(), &c,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
      *error = c ? dbError(c) : QStringLiteral("error returned from database: out of memory");
      sqlite3_close_v2(c);
      return std::nullopt;
    }
    sqlite3_busy_timeout(c, busy_);
    return Lease(shared_from_this(), c);
  }

 private:
  void release(sqlite3* c) {
    std::lock_guard<std::mutex> g(lock_);
    idle_.push_back(c);
  }

  const QString path_;
  const int busy_;
  std::mutex lock_;
  std::vector<sqlite3*> idle_;
};

// ---------------------------------------------------------------------------------------------------
// Values: JSON values bound to parameters, columns converted to JSON values.

namespace {

bool bindValue(sqlite3_stmt* s, int index, const QJsonValue& v) {
  switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
      return sqlite3_bind_null(s, index) == SQLITE_OK;
    case QJsonValue::Bool:
      return sqlite3_bind_int64(s, index, v.toBool() ? 1 : 0) == SQLITE_OK;
    case QJsonValue::Double: {
      // A whole number binds as an integer, so that it is accepted where SQLite needs one
      // (LIMIT $1) and compares equal to integer columns.
      const double d = v.toDouble();
      if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18) {
        return sqlite3_bind_int64(s, index, v.toInteger()) == SQLITE_OK;
      }
      return sqlite3_bind_double(s, index, d) == SQLITE_OK;
    }
    case QJsonValue::String: {
      const QByteArray text = v.toString().toUtf8();
      return sqlite3_bind_text64(s, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    }
    case QJsonValue::Array:
    case QJsonValue::Object: {
      // Lists and records are stored as their JSON text.
      const QByteArray text = v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                          : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
      return sqlite3_bind_text64(s, index, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
    }
  }
  return false;
}

// Binds `values` to the statement's parameters. "$1" .. "$n" (and "?N", ":N", "@N") take the value
// at that number whatever their order of appearance; SQLite numbers parameters by first appearance,
// so the number in the name, not the parameter's index, decides. An anonymous "?" takes the value at
// its index. A parameter with no value stays NULL.
bool bindAll(sqlite3* c, sqlite3_stmt* s, const QJsonArray& values, QString* error) {
  const int count = sqlite3_bind_parameter_count(s);
  for (int p = 1; p <= count; ++p) {
    const char* name = sqlite3_bind_parameter_name(s, p);
    qsizetype number = p;
    if (name) {
      bool ok = false;
      number = QByteArray(name + 1).toLongLong(&ok);
      if (!ok) continue;  // a named parameter (":key") has no value in a positional list
    }
    if (number < 1 || number > values.size()) continue;
    if (!bindValue(s, p, values.at(number - 1))) {
      *error = dbError(c);
      return false;
    }
  }
  return true;
}

QJsonValue storageValue(sqlite3_stmt* s, int i) {
  switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER:
      return QJsonValue(static_cast<qint64>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
      return QJsonValue(sqlite3_column_double(s, i));
    case SQLITE_TEXT:
      return QJsonValue(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                          sqlite3_column_bytes(s, i)));
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(s, i));
      const int n = sqlite3_column_bytes(s, i);
      QJsonArray list;
      for (int k = 0; k < n; ++k) list.append(static_cast<int>(bytes[k]));
      return list;
    }
    default:
      return QJsonValue(QJsonValue::Null);
  }
}

// A column's value by its declared type. A value whose storage class cannot be shown as the declared
// type without loss (a text in an INTEGER column, say) keeps its own storage class rather than
// turning into a wrong number.
std::optional<QJsonValue> columnValue(sqlite3_stmt* s, int i, QString* error) {
  const int storage = sqlite3_column_type(s, i);
  if (storage == SQLITE_NULL) return QJsonValue(QJsonValue::Null);
  const char* declared = sqlite3_column_decltype(s, i);
  if (!declared) return storageValue(s, i);  // an expression: the value's own storage class
  const QString type = QString::fromUtf8(declared).trimmed().toUpper();
  if (type == u"TEXT" || type == u"DATE" || type == u"TIME" || type == u"DATETIME") {
    if (storage == SQLITE_BLOB) return storageValue(s, i);
    return QJsonValue(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                        sqlite3_column_bytes(s, i)));
  }
  if (type == u"INTEGER" || type == u"NUMERIC") {
    if (storage == SQLITE_INTEGER) return storageValue(s, i);
    if (storage == SQLITE_FLOAT) {
      const double d = sqlite3_column_double(s, i);
      if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return QJsonValue(static_cast<qint64>(d));
    }
    return storageValue(s, i);
  }
  if (type == u"REAL") {
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) return QJsonValue(sqlite3_column_double(s, i));
    return storageValue(s, i);
  }
  if (type == u"BOOLEAN") {
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) return QJsonValue(sqlite3_column_double(s, i) != 0);
    return storageValue(s, i);
  }
  if (type == u"BLOB") {
    if (storage == SQLITE_BLOB) return storageValue(s, i);
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(s, i));
    const int n = sqlite3_column_bytes(s, i);
    QJsonArray list;
    for (int k = 0; k < n; ++k) list.append(static_cast<int>(bytes[k]));
    return list;
  }
  *error = QStringLiteral("unsupported datatype: ") + QString::fromUtf8(declared);
  return std::nullopt;
}

// Runs every statement of `query` in turn (usually one). Rows of all statements are collected when
// `rows` is given. Answers false with `error` set on the first failure.
bool runStatements(sqlite3* c, const QString& query, const QJsonArray& values, QJsonArray* rows,
                   qint64* changes, QString* error) {
  const QByteArray sql = query.toUtf8();
  const char* tail = sql.constData();
  const char* end = sql.constData() + sql.size();
  *changes = 0;
  while (tail < end) {
    Stmt stmt;
    const char* next = nullptr;
    if (sqlite3_prepare_v3(c, tail, static_cast<int>(end - tail), 0, &stmt.s, &next) != SQLITE_OK) {
      *error = dbError(c);
      return false;
    }
    tail = next;
    if (!stmt.s) continue;  // only white space or a comment
    if (!bindAll(c, stmt.s, values, error)) return false;
    const int columns = sqlite3_column_count(stmt.s);
    const sqlite3_int64 totalBefore = sqlite3_total_changes64(c);
    for (;;) {
      const int rc = sqlite3_step(stmt.s);
      if (rc == SQLITE_DONE) break;
      if (rc != SQLITE_ROW) {
        *error = dbError(c);
        return false;
      }
      if (!rows) continue;
      QJsonObject row;
      for (int i = 0; i < columns; ++i) {
        std::optional<QJsonValue> v = columnValue(stmt.s, i, error);
        if (!v) return false;
        row.insert(QString::fromUtf8(sqlite3_column_name(stmt.s, i)), *v);
      }
      rows->append(row);
    }
    // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE; a statement that
    // changed nothing (DDL, an INSERT OR IGNORE that met its key) must count 0, not that figure.
    if (sqlite3_total_changes64(c) != totalBefore) *changes += sqlite3_changes64(c);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------
// Migration runner.

bool runMigrations(sqlite3* c, const std::vector<Migration>& list, QString* error) {
  const QByteArray table(kMigrationTable);
  const QByteArray create = "CREATE TABLE IF NOT EXISTS " + table +
                            " (\n"
                            "  version BIGINT PRIMARY KEY,\n"
                            "  description TEXT NOT NULL,\n"
                            "  installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,\n"
                            "  success BOOLEAN NOT NULL,\n"
                            "  checksum BLOB NOT NULL,\n"
                            "  execution_time BIGINT NOT NULL\n"
                            ");";
  if (!execPlain(c, create.constData(), error)) return false;

  auto prepare = [&](const QByteArray& sql, Stmt& st) {
    if (sqlite3_prepare_v2(c, sql.constData(), -1, &st.s, nullptr) != SQLITE_OK) {
      *error = dbError(c);
      return false;
    }
    return true;
  };

  {
    Stmt dirty;
    if (!prepare("SELECT version FROM " + table + " WHERE success = false ORDER BY version LIMIT 1", dirty))
      return false;
    const int rc = sqlite3_step(dirty.s);
    if (rc == SQLITE_ROW) {
      *error = QStringLiteral("migration %1 is partially applied; fix it and remove its row from the %2 table by hand")
                   .arg(sqlite3_column_int64(dirty.s, 0))
                   .arg(QString::fromLatin1(table));
      return false;
    }
    if (rc != SQLITE_DONE) {
      *error = dbError(c);
      return false;
    }
  }

  // Recorded versions and their checksums; read again inside each write transaction below, since a
  // second copy of the program may have applied a migration meanwhile.
  auto recorded = [&](std::map<qint64, QByteArray>* out) {
    Stmt st;
    if (!prepare("SELECT version, checksum FROM " + table + " ORDER BY version", st)) return false;
    out->clear();
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
      const auto* b = static_cast<const char*>(sqlite3_column_blob(st.s, 1));
      (*out)[sqlite3_column_int64(st.s, 0)] = QByteArray(b, sqlite3_column_bytes(st.s, 1));
    }
    if (rc != SQLITE_DONE) {
      *error = dbError(c);
      return false;
    }
    return true;
  };

  std::map<qint64, QByteArray> applied;
  if (!recorded(&applied)) return false;
  for (const auto& [version, sum] : applied) {
    bool known = false;
    for (const Migration& m : list) known = known || m.version == version;
    if (!known) {
      *error = QStringLiteral("migration %1 was previously applied but is missing in the resolved migrations").arg(version);
      return false;
    }
  }

  std::vector<const Migration*> ordered;
  for (const Migration& m : list) ordered.push_back(&m);
  std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->version < b->version; });

  auto modified = [&](qint64 version) {
    *error = QStringLiteral("migration %1 was previously applied but has been modified").arg(version);
    return false;
  };

  for (const Migration* m : ordered) {
    const QByteArray sum = m->checksum();
    auto it = applied.find(m->version);
    if (it != applied.end()) {
      if (it->second != sum) return modified(m->version);
      continue;
    }
    // Not recorded: apply it in one write transaction, taken at once (IMMEDIATE) so that a second
    // process waits on the busy timeout instead of failing on a lock upgrade.
    if (!execPlain(c, "BEGIN IMMEDIATE", error)) return false;
    auto rollback = [&] { sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr); };
    std::map<qint64, QByteArray> now;
    if (!recorded(&now)) {
      rollback();
      return false;
    }
    if (auto again = now.find(m->version); again != now.end()) {
      rollback();
      if (again->second != sum) return modified(m->version);
      continue;  // the other process applied it
    }
    QElapsedTimer timer;
    timer.start();
    QString sqlError;
    if (!execPlain(c, m->sql.constData(), &sqlError)) {
      rollback();
      *error = QStringLiteral("while executing migration %1: %2").arg(m->version).arg(sqlError);
      return false;
    }
    Stmt insert;
    if (!prepare("INSERT INTO " + table +
                     " (version, description, success, checksum, execution_time) VALUES (?1, ?2, TRUE, ?3, -1)",
                 insert)) {
      rollback();
      return false;
    }
    const QByteArray description = m->description.toUtf8();
    sqlite3_bind_int64(insert.s, 1, m->version);
    sqlite3_bind_text(insert.s, 2, description.constData(), static_cast<int>(description.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(insert.s, 3, sum.constData(), static_cast<int>(sum.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert.s) != SQLITE_DONE || !execPlain(c, "COMMIT", error)) {
      if (error->isEmpty()) *error = dbError(c);
      rollback();
      return false;
    }
    const qint64 elapsed = timer.nsecsElapsed();
    Stmt update;
    if (!prepare("UPDATE " + table + " SET execution_time = ?1 WHERE version = ?2", update)) return false;
    sqlite3_bind_int64(update.s, 1, elapsed);
    sqlite3_bind_int64(update.s, 2, m->version);
    if (sqlite3_step(update.s) != SQLITE_DONE) {
      *error = dbError(c);
      return false;
    }
  }
  return true;
}

// "sqlite:<file>" with a plain file name. Anything that would leave the per-user folder (a path, "..",
// an absolute name) or pass options to SQLite is refused like a malformed string.
std::optional<QString> fileNameOf(const QString& db) {
  static const QRegularExpression form(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(.*)$"),
                                       QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = form.match(db);
  if (!m.hasMatch() || m.captured(1) != u"sqlite") return std::nullopt;
  const QString name = m.captured(2);
  if (name.isEmpty() || name == u"." || name == u".." || name.startsWith(u':') ||
      name.contains(u'/') || name.contains(u'\\') || name.contains(u'?') || name.contains(QChar(0))) {
    return std::nullopt;
  }
  return name;
}

// Every command stands alone: a transaction that a command opened and did not close (a "BEGIN"
// without "COMMIT", or a failure half-way through "BEGIN; ...; COMMIT") would keep the write lock
// on a pooled connection and its writes uncommitted, so it is rolled back and the command fails.
bool closeLeftTransaction(sqlite3* c, QString* error) {
  if (sqlite3_get_autocommit(c)) return true;
  sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr);
  if (error->isEmpty()) {
    *error = QStringLiteral("error returned from database: the statement left a transaction open; it was rolled back");
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------

Database::Database(QString folder, std::map<QString, std::vector<Migration>> migrations, int busyTimeoutMs)
    : folder_(std::move(folder)), migrations_(std::move(migrations)), busyTimeoutMs_(busyTimeoutMs) {}

Database::~Database() = default;

const char* Database::migrationTable() { return kMigrationTable; }

std::shared_ptr<ConnectionPool> Database::pool(const QString& db) {
  std::lock_guard<std::mutex> g(poolsLock_);
  auto it = pools_.find(db);
  return it == pools_.end() ? nullptr : it->second;
}

Reply Database::load(const QString& db) {
  const std::optional<QString> name = fileNameOf(db);
  if (!name) return Reply::fail(QStringLiteral("invalid connection url: ") + db);

  std::lock_guard<std::mutex> serial(loadLock_);
  if (pool(db)) return Reply::ok(db);
  lastFailure = SQLITE_OK;

  // The folder and a new database file are private to the user (0700, 0600); SQLite gives its
  // journal and WAL files the database file's mode.
  QString error;
  if (!ensurePrivateFolder(folder_, &error)) return Reply::fail(error);
  const QString file = folder_ + QLatin1Char('/') + *name;
  if (!createPrivateFile(file, &error)) return Reply::fail(error);
  auto fresh = std::make_shared<ConnectionPool>(file, busyTimeoutMs_);
  {
    std::optional<ConnectionPool::Lease> lease = fresh->acquire(&error);
    if (!lease) return Reply::fail(error, failureKind());
    auto it = migrations_.find(db);
    if (it != migrations_.end()) {
      if (!runMigrations(lease->get(), it->second, &error)) return Reply::fail(error, failureKind());
    } else {
      // No migrations: still make sure the file is a database we can read.
      if (!execPlain(lease->get(), "SELECT count(*) FROM sqlite_schema", &error)) return Reply::fail(error, failureKind());
    }
  }
  std::lock_guard<std::mutex> g(poolsLock_);
  pools_[db] = fresh;
  return Reply::ok(db);
}

Reply Database::execute(const QString& db, const QString& query, const QJsonArray& values) {
  auto p = pool(db);
  if (!p) return Reply::fail(QStringLiteral("database %1 not loaded").arg(db));
  QString error;
  std::optional<ConnectionPool::Lease> lease = p->acquire(&error);
  if (!lease) return Reply::fail(error);
  qint64 changes = 0;
  const bool ran = runStatements(lease->get(), query, values, nullptr, &changes, &error);
  if (!closeLeftTransaction(lease->get(), &error) || !ran) return Reply::fail(error);
  return Reply::ok(QJsonArray{changes, static_cast<qint64>(sqlite3_last_insert_rowid(lease->get()))});
}

Reply Database::select(const QString& db, const QString& query, const QJsonArray& values) {
  auto p = pool(db);
  if (!p) return Reply::fail(QStringLiteral("database %1 not loaded").arg(db));
  QString error;
  std::optional<ConnectionPool::Lease> lease = p->acquire(&error);
  if (!lease) return Reply::fail(error);
  QJsonArray rows;
  qint64 changes = 0;
  const bool ran = runStatements(lease->get(), query, values, &rows, &changes, &error);
  if (!closeLeftTransaction(lease->get(), &error) || !ran) return Reply::fail(error);
  return Reply::ok(rows);
}

Reply Database::close(const std::optional<QString>& db) {
  std::lock_guard<std::mutex> g(poolsLock_);
  if (!db) {
    pools_.clear();
    return Reply::ok(true);
  }
  auto it = pools_.find(*db);
  if (it == pools_.end()) return Reply::fail(QStringLiteral("database %1 not loaded").arg(*db));
  pools_.erase(it);
  return Reply::ok(true);
}

Reply Database::setAside(const QString& db) {
  const std::optional<QString> name = fileNameOf(db);
  if (!name) return Reply::fail(QStringLiteral("invalid connection url: ") + db);
  std::lock_guard<std::mutex> serial(loadLock_);
  // An open connection would go on writing to the renamed file.
  if (pool(db)) return Reply::fail(QStringLiteral("database %1 is loaded").arg(db));
  const QString file = folder_ + QLatin1Char('/') + *name;
  if (!QFileInfo::exists(file)) return Reply::fail(QStringLiteral("database %1 has no file").arg(db));
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = file + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFileInfo::exists(target); ++n) target = file + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  // The journal files go first and with the file: a hot journal left behind would be rolled back
  // into the fresh database.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const QString from = file + QLatin1String(suffix);
    if (QFileInfo::exists(from) && !QFile::rename(from, target + QLatin1String(suffix))) {
      return Reply::fail(QStringLiteral("unable to rename ") + QDir::toNativeSeparators(from));
    }
  }
  if (!QFile::rename(file, target)) return Reply::fail(QStringLiteral("unable to rename ") + QDir::toNativeSeparators(file));
  return Reply::ok(QFileInfo(target).fileName());
}

}  // namespace qb::host
