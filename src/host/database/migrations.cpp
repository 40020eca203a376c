#include "host/database/migrations.h"

#include <openssl/evp.h>

namespace qb::host {

namespace {

// Version 1. Reproduced byte for byte (689 bytes, 22 lines, each ended by a line feed): databases
// are recognised as migrated by the digest of exactly these bytes. The comment lines say what each
// table is for: application settings (key/value pairs, values are strings parsed by the interface),
// tool favourites, tool use records (recents and popularity).
constexpr char kCreateInitialSchema[] =
    "-- \u5e94\u7528\u8bbe\u7f6e(\u952e\u503c\u5bf9,\u503c\u4e3a\u5b57\u7b26\u4e32,"
    "\u7531\u524d\u7aef\u4ed3\u50a8\u8d1f\u8d23\u89e3\u6790)\n"
    "CREATE TABLE IF NOT EXISTS app_settings (\n"
    "  key TEXT PRIMARY KEY,\n"
    "  value TEXT NOT NULL,\n"
    "  updated_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP\n"
    ");\n"
    "\n"
    "-- \u5de5\u5177\u6536\u85cf\n"
    "CREATE TABLE IF NOT EXISTS favorites (\n"
    "  tool_id TEXT PRIMARY KEY,\n"
    "  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP\n"
    ");\n"
    "\n"
    "-- \u5de5\u5177\u4f7f\u7528\u8bb0\u5f55(\u6700\u8fd1\u4f7f\u7528\u4e0e\u70ed\u5ea6\u7edf\u8ba1)\n"
    "CREATE TABLE IF NOT EXISTS tool_usage (\n"
    "  tool_id TEXT PRIMARY KEY,\n"
    "  use_count INTEGER NOT NULL DEFAULT 0 CHECK (use_count >= 0),\n"
    "  last_used_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP\n"
    ");\n"
    "\n"
    "CREATE INDEX IF NOT EXISTS idx_tool_usage_last_used_at\n"
    "  ON tool_usage(last_used_at DESC);\n";

}  // namespace

QByteArray sha384(const QByteArray& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.constData(), static_cast<size_t>(data.size()), digest, &length, EVP_sha384(),
                 nullptr) != 1) {
    return {};
  }
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<qsizetype>(length));
}

QByteArray Migration::checksum() const { return sha384(sql); }

std::vector<Migration> appMigrations() {
  Migration m;
  m.version = 1;
  m.description = QStringLiteral("create_initial_schema");
  m.sql = QByteArray(kCreateInitialSchema, sizeof(kCreateInitialSchema) - 1);
  return {m};
}

}  // namespace qb::host
