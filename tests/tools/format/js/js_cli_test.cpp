// `quillbench-cli js-format --mode=format` as a whole process: the output pane on standard output
// with no line break added, the indent option, misuse with status 2.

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
  std::string in = dir + "/js-cli-in", out = dir + "/js-cli-out", err = dir + "/js-cli-err";
  std::ofstream(in, std::ios::binary) << input;
  std::string command = "'" QB_CLI_PATH "' js-format " + args + " < '" + in + "' > '" + out + "' 2> '" + err + "'";
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(JsFormatCli, RunsTheEngineAsTheViewDoes) {
  struct Case {
    const char* args;
    const char* input;
    int status;
    const char* out;
  };
  const std::vector<Case> cases = {
      {"", "if(a){b()}", 0, "if (a) {\n  b()\n}"},
      {"--mode=format --indent=4", "if(a){b()}\r\n", 0, "if (a) {\r\n    b()\r\n}"},
      {"--indent=2", "", 0, ""},
      {"--mode=pretty", "a", 2, ""},
      {"--indent=3", "a", 2, ""},
  };
  for (const Case& c : cases) {
    const CliRun r = cli(c.args, c.input);
    EXPECT_EQ(r.status, c.status) << c.args << " " << c.input;
    EXPECT_EQ(r.out, c.out) << c.args << " " << c.input;
    if (c.status == 2) {
      EXPECT_FALSE(r.err.empty());
    }
  }
}

TEST(JsFormatCli, InputThatIsNotUtf8IsMisuse) {
  const CliRun r = cli("", "x=\"\xff\"");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "input is not UTF-8 text\n");
}

}  // namespace
