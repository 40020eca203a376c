// `quillbench-cli variable-name` as a whole process: the view's result on standard output, the en-US error
// line on standard error with status 1, misuse with status 2.
#include "tools/encode/hash/cli_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
  std::vector<std::string> args;
  std::string input;
  int status;
  std::string out;
  std::string err;
};

TEST(VariableNameCli, RunsTheEngineAsTheViewDoes) {
  const Row rows[] = {
      {{"variable-name"}, "XMLParserFactory", 0,
       "camelCase\txmlParserFactory\nPascalCase\tXmlParserFactory\nsnake_case\txml_parser_factory\nCONSTANT_CASE\tXML_PARSER_FACTORY\n"
       "kebab-case\txml-parser-factory\ndot.case\txml.parser.factory\npath/case\txml/parser/factory\nTitle Case\tXml Parser Factory\n", ""},
      {{"variable-name"}, " _ ", 0, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.input);
    const auto run = qb::testing::runCli(QB_CLI_PATH, r.args, r.input);
    EXPECT_EQ(run.status, r.status) << run.err;
    EXPECT_EQ(run.out, r.out);
    if (r.status != 2) {
      EXPECT_EQ(run.err, r.err);
    }
  }
}

}  // namespace
