// `quillbench-cli json-format` as in-process CLI rows: output pane on standard output, the en-US
// error line on standard error with status 1, misuse with status 2, collation from the process's
// locale (LC_ALL per row).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/support/cli_rows.h"

namespace {

// Runs the command-line program through the shell and compares exit status, standard output and
// standard error with exact expectations. cli() writes the input to a file, redirects the three
// standard streams to files with fixed names, and reads the two results back into a CliRun. Each
// run overwrites the files of the one before, so two runs that share a directory must not overlap.
struct CliRun {
  int status;
  std::string out, err;
};

// "a b" as separate arguments after the tool id; env "NAME=value" for this call only.
CliRun cli(const std::string& args, const std::string& input, const std::string& env = "") {
  std::vector<std::string> argv = {"json-format"};
  std::istringstream words(args);
  for (std::string w; words >> w;) argv.push_back(w);
  std::vector<std::pair<std::string, std::string>> vars;
  if (!env.empty()) vars.emplace_back(env.substr(0, env.find('=')), env.substr(env.find('=') + 1));
  const qb::cli::Outcome o = qb::testkit::runCli(argv, input, 0, vars).outcome;
  return {o.status, o.out, o.err};
}

struct Case {
  const char* args;
  const char* input;
  const char* env;
  int status;
  const char* out;
  const char* err;
};

// Output is compared byte for byte: a result ends without a line break, while the error line ends
// with one.
TEST(JsonFormatCli, RunsTheEngineAsTheViewDoes) {
  const std::vector<Case> cases = {
      {"", R"({"name":"quill-demo","tags":["json","tools"],"version":1})", "", 0,
       "{\n  \"name\": \"quill-demo\",\n  \"tags\": [\n    \"json\",\n    \"tools\"\n  ],\n  \"version\": 1\n}", ""},
      {"--mode=minify", "{ \"b\" : 1 , \"a\" : [ 1.50 , 1E21 ] }", "", 0, R"({"b":1,"a":[1.5,1e+21]})", ""},
      {"--indent=tab", "[1]", "", 0, "[\n\t1\n]", ""},
      {"--indent=4 --sort-keys=on", R"({"b":1,"a":2})", "", 0, "{\n    \"a\": 2,\n    \"b\": 1\n}", ""},
      // Sort keys applies in mode minify too; under C.UTF-8 the root collation orders the keys.
      {"--mode=minify --sort-keys=on", R"({"beta":1,"Alpha":2,"alpha":3,"_id":4,"2nd":5})", "LC_ALL=C.UTF-8", 0,
       R"({"_id":4,"2nd":5,"alpha":3,"Alpha":2,"beta":1})", ""},
      {"--mode=minify --sort-keys=on", "{\"\xc3\xb6\":1,\"z\":2}", "LC_ALL=sv_SE.UTF-8", 0,
       "{\"z\":2,\"\xc3\xb6\":1}", ""},
      {"", "  \n ", "", 0, "", ""},
      {"", "{\"a\":1,}", "", 1, "", "Invalid JSON: Unexpected trailing comma at line 1, column 7\n"},
      {"--mode=minify", "[1,\n2", "", 1, "", "Invalid JSON: Unexpected end of input at line 2, column 2\n"},
  };
  for (const auto& c : cases) {
    CliRun r = cli(c.args, c.input, c.env);
    EXPECT_EQ(r.status, c.status) << c.args << " " << c.input << " stderr: " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args << " " << c.input;
    EXPECT_EQ(r.err, c.err) << c.args << " " << c.input;
  }
}

TEST(JsonFormatCli, NoCapOnThePrintedSizeAndTheDepthLimitIsNoSyntaxError) {
  // About 272 MB once indented with tabs: printed whole (it used to be "Invalid JSON").
  const std::string nested = std::string(16500, '[') + std::string(16500, ']');
  CliRun big = cli("--indent=tab", nested);
  EXPECT_EQ(big.status, 0) << big.err;
  EXPECT_GT(big.out.size(), std::size_t{256} << 20);
  EXPECT_EQ(big.err, "");
  CliRun deep = cli("--mode=minify", std::string(100001, '['));
  EXPECT_EQ(deep.status, 1);
  EXPECT_EQ(deep.out, "");
  EXPECT_EQ(deep.err, "Nested deeper than 100,000 levels: too deep to format.\n");
}

TEST(JsonFormatCli, MisuseExitsWithTwo) {
  for (const char* args : {"--mode=pretty", "--indent=3", "--sort-keys=yes", "--colour=on"}) {
    CliRun r = cli(args, "[]");
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
  // The engine could name this byte with a position, but the program answers status 2 with its own
  // line, not status 1 with "Invalid JSON".
  CliRun r = cli("", "[\"\xff\"]");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "input is not UTF-8 text\n");
}

}  // namespace
