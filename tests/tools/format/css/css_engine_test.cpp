// The CSS formatter's engine: both modes on the tool's own sample, the minify steps case by case, and
// blank input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/format/beautifier/format_or_minify_checks.h"
#include "tools/format/css/css_engine.h"

namespace {

using qb::css::Mode;

// Runs formatCss over the tool's sample, a table of minify rows and blank strings, passing the
// function itself to shared helpers that make the comparisons. The last test checks the id table
// that turns a mode's text into a Mode.
const char* const kSample =
    ".card{display:flex;gap:12px}.card:hover{transform:translateY(-2px);box-shadow:0 4px 12px rgba(0,0,0,.15)}";

TEST(CssFormat, SampleInBothModes) {
  qb::testkit::expectSampleInBothModes(qb::css::formatCss, kSample,
                                       ".card {\n  display: flex;\n  gap: 12px\n}\n\n.card:hover {\n  transform: translateY(-2px);\n"
                                       "  box-shadow: 0 4px 12px rgba(0, 0, 0, .15)\n}");
}

TEST(CssFormat, MinifySteps) {
  struct Row {
    const char* in;
    const char* out;
  };
  // A run of mixed white space, the no-break space \xc2\xa0 included, shrinks to one space. Only
  // one semicolon goes before a closing brace, so ";;}" becomes ";}". A comment with no end is
  // kept as text.
  const std::vector<Row> rows = {
      {"a { color : red ; }", "a{color:red}"},
      {"/* note */ h1 , h2 > p { margin : 0 }", "h1,h2>p{margin:0}"},
      {"a :hover", "a:hover"},
      {"calc(1px + 2px)", "calc(1px+2px)"},
      {"content: \"a ; b\"", "content:\"a;b\""},
      {"a{b:c;;}", "a{b:c;}"},
      {"a{b:c}/* open", "a{b:c}/* open"},
      {"/*a*//*b*/x", "x"},
      {"a\t\n\xc2\xa0 b ~ c", "a b~c"},
      {"url(a b.png)", "url(a b.png)"},
      {"  \n a{b:c}\r\n", "a{b:c}"},
  };
  // The input doubles as the row's label, since Row has no name field.
  for (const Row& r : rows) qb::testkit::expectMinified(qb::css::formatCss, r.in, r.out, r.in);
}

TEST(CssFormat, BlankInputGivesNothingInEitherMode) {
  // The last string is U+3000 and U+FEFF in UTF-8: blank is wider than ASCII white space.
  qb::testkit::expectBlankGivesNothing(qb::css::formatCss, {"", "   ", "\n\t\r\n", "\xe3\x80\x80\xef\xbb\xbf"});
}

TEST(CssFormat, ModeIdsComeFromOneTable) {
  EXPECT_EQ(qb::choiceFromId<Mode>(qb::css::kModes, "minify"), Mode::Minify);
  // An unknown id gives nullopt, not a default mode.
  EXPECT_EQ(qb::choiceFromId<Mode>(qb::css::kModes, "pretty"), std::nullopt);
}

}  // namespace
