// In-process CLI rows: qb::cli::run with the generated registry and a recorded standard input.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace qb::testkit {

CliCall runCli(const std::vector<std::string>& args, const std::string& input, long long nowMs) {
  static const std::vector<qb::cli::Tool> tools = qb::cli::registeredTools();
  CliCall call;
  call.outcome = qb::cli::run(
      args, tools,
      [&] {
        call.readInput = true;
        return input;
      },
      [nowMs] { return nowMs; });
  return call;
}

void expectRows(const std::vector<CliRow>& rows, long long nowMs) {
  for (const CliRow& row : rows) {
    SCOPED_TRACE("row: " + row.name);
    const qb::cli::Outcome o = runCli(row.args, row.input, nowMs).outcome;
    EXPECT_EQ(o.status, row.status);
    EXPECT_EQ(o.out, row.out);
    if (row.err == kAnyText) {
      EXPECT_FALSE(o.err.empty());
    } else {
      EXPECT_EQ(o.err, row.err);
    }
  }
}

}  // namespace qb::testkit
