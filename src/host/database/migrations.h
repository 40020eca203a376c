#pragma once
// Versioned schema migrations of the application database. A migration is recognised in an existing
// database by its version and the SHA-384 digest of its SQL text, so the text must never change
// once released: a new schema change is a new version.

#include <QByteArray>
#include <QString>

#include <vector>

namespace qb::host {

struct Migration {
  qint64 version = 0;
  QString description;
  QByteArray sql;  // UTF-8

  QByteArray checksum() const;  // SHA-384 of `sql`, 48 bytes
};

// SHA-384 (FIPS 180-4) through libcrypto.
QByteArray sha384(const QByteArray& data);

// The migration list for "sqlite:app.db": version 1, create_initial_schema.
std::vector<Migration> appMigrations();

}  // namespace qb::host
