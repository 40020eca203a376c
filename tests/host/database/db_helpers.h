#pragma once
// Small helpers for the database tests: a private folder and raw SQLite access to inspect the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>

#include "host/database/database.h"

namespace qbtest {

inline QJsonValue ok(const qb::host::Reply& r) {
  EXPECT_FALSE(r.failed) << r.error.toStdString();
  return r.value;
}

inline QString err(const qb::host::Reply& r) {
  EXPECT_TRUE(r.failed) << "expected a failure";
  return r.error;
}

// Raw access to a database file, outside the service.
class Raw {
 public:
  explicit Raw(const QString& path) {
    sqlite3_open_v2(QFile::encodeName(path).constData(), &c_, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(c_, 5000);
  }
  ~Raw() { sqlite3_close_v2(c_); }
  bool exec(const std::string& sql) {
    char* m = nullptr;
    const int rc = sqlite3_exec(c_, sql.c_str(), nullptr, nullptr, &m);
    if (m) {
      ADD_FAILURE() << m << " in " << sql;
      sqlite3_free(m);
    }
    return rc == SQLITE_OK;
  }
  // First column of the first row as text ("" when none).
  std::string scalar(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(c_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      const auto* t = sqlite3_column_text(s, 0);
      out = t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, 0))) : "";
    }
    sqlite3_finalize(s);
    return out;
  }
  QByteArray blob(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    QByteArray out;
    if (sqlite3_prepare_v2(c_, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      out = QByteArray(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
    }
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* c_ = nullptr;
};

}  // namespace qbtest
