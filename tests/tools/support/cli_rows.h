#pragma once
// CLI rows for a tool's tests: each row is one call of quillbench-cli (arguments, standard input)
// with what it must give back (exit status, standard output, standard error), run in-process
// through qb::cli::run with the real registry, so a row exercises exactly what the executable does
// between reading its input and writing its output. The process itself (argv, stdin, stdout) is
// covered once per tool by cli_smoke.sh.
//
//   const qb::testkit::CliRow rows[] = {
//       {"minify", {"json-format", "--mode=minify"}, "{ \"a\": 1 }", 0, "{\"a\":1}", ""},
//       {"bad mode", {"json-format", "--mode=x"}, "", 2, "", qb::testkit::kAnyText},
//   };
//   TEST(JsonCli, Rows) { qb::testkit::expectRows(rows); }

#include <string>
#include <utility>
#include <vector>

#include "cli/core.h"

namespace qb::testkit {

// An expected standard error that is only required to be non-empty (a misuse message, say).
inline const std::string kAnyText = "\x01<any>";

struct CliRow {
  std::string name;               // shown when the row fails
  std::vector<std::string> args;  // after the program name: the tool id first
  std::string input;              // standard input
  int status = 0;
  std::string out;
  std::string err;
  // Environment for this row only (the time zone: {{"TZ", "Europe/Berlin"}}), restored after it.
  std::vector<std::pair<std::string, std::string>> env = {};
};

struct CliCall {
  qb::cli::Outcome outcome;
  bool readInput = false;  // whether the call asked for standard input at all
};

// One call; `nowMs` is what the real clock would say (for --now's default).
CliCall runCli(const std::vector<std::string>& args, const std::string& input = {}, long long nowMs = 0,
               const std::vector<std::pair<std::string, std::string>>& env = {});

// Runs every row and checks status, standard output and standard error (each failure names the row).
void expectRows(const std::vector<CliRow>& rows, long long nowMs = 0);

}  // namespace qb::testkit
