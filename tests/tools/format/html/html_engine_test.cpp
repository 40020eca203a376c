// The HTML formatter's engine: both modes on the tool's sample, the minify steps with protected
// blocks and comments, and blank input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/format/beautifier/format_or_minify_checks.h"
#include "tools/format/html/html_engine.h"

namespace {

using qb::htmlformat::Mode;

// Checks formatHtml in both modes through the shared helpers: one full layout, a table of minify
// rows, a size test and blank strings. Most of the rules are in the table, where protected blocks,
// comments and white space meet.
const char* const kSample =
    "<!doctype html><html><head><title>Demo</title></head><body><h1>Hello</h1><p>World</p></body></html>";

TEST(HtmlFormat, SampleInBothModes) {
  // The children of html stay at its own indent, set apart by blank lines; the content of head and
  // body moves in by two spaces.
  qb::testkit::expectSampleInBothModes(
      qb::htmlformat::formatHtml, kSample,
      "<!doctype html>\n<html>\n\n<head>\n  <title>Demo</title>\n</head>\n\n<body>\n  <h1>Hello</h1>\n"
      "  <p>World</p>\n</body>\n\n</html>");
}

TEST(HtmlFormat, MinifySteps) {
  struct Row {
    const char* what;
    std::string in;
    std::string out;
  };
  // Protection needs a complete tag name and a matching end tag, in any letter case: "<prefix>"
  // and an unclosed "<pre>" are squeezed like plain text. A comment inside a style block survives,
  // so blocks have to be set aside before comments are removed.
  const std::vector<Row> rows = {
      {"space between tags", "<div>\n  <p>x</p>\n</div>", "<div><p>x</p></div>"},
      {"double space in text", "<p>a  b</p>", "<p>a b</p>"},
      {"single line break in text stays", "<p>a\nb</p>", "<p>a\nb</p>"},
      {"comment removed", "<!-- note --><p>x</p>", "<p>x</p>"},
      {"conditional comment stays", "<!--[if IE]><p>x</p><![endif]-->", "<!--[if IE]><p>x</p><![endif]-->"},
      {"unclosed comment stays", "<p>x</p> <!-- open", "<p>x</p><!-- open"},
      // A block is a marker while the spaces are squeezed, so white space after it is not "between
      // > and <": a run shrinks to one space, a single one stays.
      {"pre untouched", "<pre>\n  a\n    b\n</pre>  <p>x</p>", "<pre>\n  a\n    b\n</pre> <p>x</p>"},
      {"script untouched", "<script>\n  if (a) {\n    b();\n  }\n</script>", "<script>\n  if (a) {\n    b();\n  }\n</script>"},
      {"start tag with attributes, any case", "<SCRIPT type=\"x\">  a  </Script> <b>c</b>",
       "<SCRIPT type=\"x\">  a  </Script> <b>c</b>"},
      {"unclosed protected tag is plain text", "<pre>  a  b", "<pre> a b"},
      {"prefix of a protected name is not one", "<prefix>  a</prefix>", "<prefix> a</prefix>"},
      {"comment inside a protected block stays", "<style>/* <!-- x --> */</style>", "<style>/* <!-- x --> */</style>"},
      {"inline elements lose the space between them", "<b>a</b> <i>b</i>", "<b>a</b><i>b</i>"},
      {"trimmed", "  \n<p>x</p>\n\n", "<p>x</p>"},
      {"several blocks keep their order", "<pre>1</pre> <pre>2</pre>\n<textarea> 3 </textarea>",
       "<pre>1</pre> <pre>2</pre>\n<textarea> 3 </textarea>"},
  };
  for (const Row& r : rows) qb::testkit::expectMinified(qb::htmlformat::formatHtml, r.in, r.out, r.what);
}

TEST(HtmlFormat, ManyUnclosedProtectedTagsStayLinear) {
  // No "<pre>" here has an end tag. Searching the rest of the text for one at each of the 200000
  // tags would take quadratic time.
  std::string in;
  for (int i = 0; i < 200000; ++i) in += "<pre>a ";
  const auto res = qb::htmlformat::formatHtml(in, Mode::Minify);
  // Only the final space is trimmed; the others are single spaces between text and a tag, which
  // stay.
  EXPECT_EQ(res.output.size(), in.size() - 1);
}

TEST(HtmlFormat, BlankInputGivesNothingInEitherMode) {
  qb::testkit::expectBlankGivesNothing(qb::htmlformat::formatHtml, {"", "   ", "\n\t\r\n"});
}

}  // namespace
