// In-process CLI rows: qb::cli::run with the generated registry and a recorded standard input.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace qb::testkit {

namespace {

// Sets variables for one call and puts the old values back afterwards.
class ScopedEnv {
 public:
  explicit ScopedEnv(const std::vector<std::pair<std::string, std::string>>& env) {
    for (const auto& [name, value] : env) {
      const char* old = std::getenv(name.c_str());
      // nullopt records that the variable was unset, which differs from being set to an empty
      // text.
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      ::setenv(name.c_str(), value.c_str(), 1);
    }
  }
  ~ScopedEnv() {
    // Restores in reverse so that a name listed twice ends at its first saved value; going
    // forwards would leave the value set by the first entry.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else ::unsetenv(it->first.c_str());
    }
  }
  // A copy would restore the variables a second time.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

CliCall runCli(const std::vector<std::string>& args, const std::string& input, long long nowMs,
               const std::vector<std::pair<std::string, std::string>>& env) {
  // Built once, on the first call, and before that call's variables are set.
  static const std::vector<qb::cli::Tool> tools = qb::cli::registeredTools();
  const ScopedEnv scoped(env);
  CliCall call;
  call.outcome = qb::cli::run(
      args, tools,
      [&] {
        // Runs only when the tool asks for its input, so the flag records whether it was read.
        call.readInput = true;
        return input;
      },
      [nowMs] { return nowMs; });
  return call;
}

void expectRows(const std::vector<CliRow>& rows, long long nowMs) {
  for (const CliRow& row : rows) {
    // Names the row in each failure; the checks do not abort, so later rows still run.
    SCOPED_TRACE("row: " + row.name);
    const qb::cli::Outcome o = runCli(row.args, row.input, nowMs, row.env).outcome;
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
