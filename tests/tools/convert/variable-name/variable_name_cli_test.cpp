// `quillbench-cli variable-name` rows: the view's result on standard output, the en-US error line on
// standard error with status 1, misuse with status 2.
#include "tools/support/cli_rows.h"

#include <gtest/gtest.h>

namespace {

TEST(VariableNameCli, RunsTheEngineAsTheViewDoes) {
  qb::testkit::expectRows({
      {"row 1", {"variable-name"}, "XMLParserFactory", 0,
       "camelCase\txmlParserFactory\nPascalCase\tXmlParserFactory\nsnake_case\txml_parser_factory\nCONSTANT_CASE\tXML_PARSER_FACTORY\n"
       "kebab-case\txml-parser-factory\ndot.case\txml.parser.factory\npath/case\txml/parser/factory\nTitle Case\tXml Parser Factory\n", ""},
      {"row 2", {"variable-name"}, " _ ", 0, "", ""},
  });
}

}  // namespace
