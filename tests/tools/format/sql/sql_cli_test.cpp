// `quillbench-cli sql-format` as a whole process: the output pane on standard output, the error
// line on standard error with status 1, misuse with status 2.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CliRun {
  int status;
  std::string out, err;
};

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

CliRun cli(const std::string& args, const std::string& input) {
  const char* tmp = std::getenv("QB_TEST_ROOT");
  std::string dir = tmp ? tmp : "/tmp";
  std::string in = dir + "/sql-cli-in", out = dir + "/sql-cli-out", err = dir + "/sql-cli-err";
  std::ofstream(in, std::ios::binary) << input;
  std::string command = "'" QB_CLI_PATH "' sql-format " + args + " < '" + in + "' > '" + out + "' 2> '" + err + "'";
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(SqlFormatCli, RunsTheEngineAsTheViewDoes) {
  struct Case {
    const char* args;
    const char* input;
    int status;
    const char* out;
    const char* errStart;
  };
  const std::vector<Case> cases = {
      {"", "select a from t", 0, "SELECT\n  a\nFROM\n  t", ""},
      {"--mode=minify --uppercase-keywords=off", "select a\nfrom   t", 0, "select a from t", ""},
      {"--dialect=postgresql", "select x::int", 0, "SELECT\n  x::int", ""},
      {"", " \n ", 0, "", ""},
      {"", "select (1", 1, "", "Error: Parse error at token: \u00ab" "EOF" "\u00bb at line 1 column 10\n"},
      {"--dialect=tsql", "select `", 1, "",
       "Error: Parse error: Unexpected \"`\" at line 1 column 8.\nSQL dialect used: \"transactsql\".\n"},
      {"--dialect=oracle", "select 1", 2, "", ""},
      {"--indent=4", "select 1", 2, "", ""},
  };
  for (const Case& c : cases) {
    CliRun r = cli(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.args << " " << c.input << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.args << " " << c.input;
    EXPECT_EQ(r.err.substr(0, std::string(c.errStart).size()), c.errStart) << c.args << " " << c.input;
  }
}

}  // namespace
