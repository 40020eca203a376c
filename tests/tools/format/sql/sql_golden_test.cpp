// Real-shaped scripts, one folder per dialect under golden/: the output is the expected text,
// formatting it again changes nothing, and no significant token is lost.

#include <gtest/gtest.h>

#include <filesystem>

#include "sql_test_tokens.h"
#include "tools/format/sql/sql_engine.h"
#include "tools/support/golden.h"

namespace {

TEST(SqlGolden, ScriptsInEachDialect) {
  int dialects = 0;
  for (const qb::Choice<qb::sql::Dialect>& d : qb::sql::kDialects) {
    const std::string dir = std::string(QB_TEST_DATA_DIR "/golden/") + std::string(d.id);
    if (!std::filesystem::is_directory(dir)) continue;
    ++dialects;
    qb::sql::Options options;
    options.dialect = d.value;
    qb::testkit::expectGoldenCases(
        dir, [options](std::string_view in) { return qb::sql::formatSql(in, options); },
        [dialect = d.value](std::string_view text) { return qb::sqltest::significant(text, dialect); });
  }
  EXPECT_EQ(dialects, qb::sql::kDialectCount);
}

}  // namespace
