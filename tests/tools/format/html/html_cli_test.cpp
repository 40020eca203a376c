// `quillbench-cli html-format` as a whole process: the output pane on standard output with no line
// break added, blank input printing nothing, misuse with status 2.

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
  std::string in = dir + "/html-cli-in", out = dir + "/html-cli-out", err = dir + "/html-cli-err";
  std::ofstream(in, std::ios::binary) << input;
  std::string command = "'" QB_CLI_PATH "' html-format " + args + " < '" + in + "' > '" + out + "' 2> '" + err + "'";
  int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(HtmlFormatCli, RunsTheEngineAsTheViewDoes) {
  struct Case {
    const char* args;
    const char* input;
    int status;
    const char* out;
  };
  const std::vector<Case> cases = {
      {"", "<div><p>x</p></div>", 0, "<div>\n  <p>x</p>\n</div>"},
      {"--mode=format", "<div>\r\n<p>x</p></div>", 0, "<div>\r\n  <p>x</p>\r\n</div>"},
      {"--mode=minify", "<div>\n  <p>x</p>\n</div>\n", 0, "<div><p>x</p></div>"},
      {"", " \n\t", 0, ""},
      {"--mode=pretty", "<a>", 2, ""},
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

TEST(HtmlFormatCli, InputThatIsNotUtf8IsMisuse) {
  const CliRun r = cli("", "<p>\xff</p>");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "input is not UTF-8 text\n");
}

}  // namespace
