// The HTML layout: line breaks by element kind, the open-element stack with optional end tags, raw
// content, embedded style and script, template syntax, comments; then invariants and golden files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/format/beautifier/beautifier.h"
#include "tests/tools/format/beautifier/layout_checks.h"
#include "tools/support/golden.h"

namespace {

// Lays out HTML at two spaces of indent and compares the result with exact text, with the
// characters of the input, and with golden files. The html helper turns a refused layout into a
// test failure and an empty string, which suits the table, where every row has to succeed. The
// character check calls beautifyHtml itself, because there a refusal is an accepted result.
std::string html(std::string_view in) {
  auto r = qb::beautify::beautifyHtml(in, 2);
  EXPECT_TRUE(r.ok());
  return r.ok() ? r.value() : std::string();
}

// The label in what serves only as the message of a failing row; unlike in the CSS and JavaScript
// tables, it selects nothing.
struct Row {
  const char* what;
  const char* in;
  const char* out;
};

TEST(HtmlLayout, Rules) {
  // Where an end tag is optional, the next start tag closes the open element without any tag being
  // written: in <ul><li>a<li>b</ul> both items stand at column 2, not one inside the other. Style
  // and script content is indented one level below its tag, but a script of type text/template is
  // copied unchanged. Inside pre and textarea, spaces and breaks are content, so these keep them
  // exactly. Words of running text stay on the lines they came on.
  const std::vector<Row> rows = {
      {"sample", "<!doctype html><html><head><title>Demo</title></head><body><h1>Hello</h1><p>World</p></body></html>",
       "<!doctype html>\n<html>\n\n<head>\n  <title>Demo</title>\n</head>\n\n<body>\n  <h1>Hello</h1>\n  <p>World</p>\n"
       "</body>\n\n</html>"},
      {"inline child stays", "<div><span>x</span></div>", "<div><span>x</span></div>"},
      {"block child breaks", "<div><p>x</p></div>", "<div>\n  <p>x</p>\n</div>"},
      {"empty element", "<div></div>", "<div></div>"},
      {"link in list item", "<li><a href=\"#\">x</a></li>", "<li><a href=\"#\">x</a></li>"},
      {"li closes li", "<ul><li>a<li>b</ul>", "<ul>\n  <li>a\n  <li>b\n</ul>"},
      {"dt and dd", "<dl><dt>a<dd>b<dt>c</dl>", "<dl>\n  <dt>a\n  <dd>b\n  <dt>c\n</dl>"},
      {"block closes p", "<p>a<div>b</div>", "<p>a\n<div>b</div>"},
      {"table rows", "<table><tr><td>a<td>b<tr><td>c</table>",
       "<table>\n  <tr>\n    <td>a\n    <td>b\n  <tr>\n    <td>c\n</table>"},
      {"br inside p", "<p>a<br>b</p>", "<p>a<br>b</p>"},
      {"attributes", "<img src=x alt=\"y\" >", "<img src=x alt=\"y\">"},
      {"attribute line breaks removed", "<a\n  href = \"x\"\n  class='y'>z</a>", "<a href=\"x\" class='y'>z</a>"},
      {"self-closing", "<br/>", "<br />"},
      {"style", "<style>a{color:red}</style>", "<style>\n  a {\n    color: red\n  }\n</style>"},
      {"script", "<script>var a=1</script>", "<script>\n  var a = 1\n</script>"},
      {"script inside body", "<body><script>if(a){b()}</script></body>",
       "<body>\n  <script>\n    if (a) {\n      b()\n    }\n  </script>\n</body>"},
      {"script with src", "<script src=\"a.js\"></script>", "<script src=\"a.js\"></script>"},
      {"json script", "<script type=\"application/ld+json\">{\"a\":1}</script>",
       "<script type=\"application/ld+json\">\n  {\n    \"a\": 1\n  }\n</script>"},
      {"unknown script type is one unit", "<script type=\"text/template\"><b>x</b></script>",
       "<script type=\"text/template\"><b>x</b></script>"},
      {"css style type", "<style type=\"text/css\">a{b:c}</style>", "<style type=\"text/css\">\n  a {\n    b: c\n  }\n</style>"},
      {"commented script", "<script><!--\nvar a=1\n//--></script>",
       "<script>\n  <!--\n  var a = 1\n  //\n  -->\n</script>"},
      {"pre copied", "<div><pre>\n  a\n    b</pre></div>", "<div>\n  <pre>\n  a\n    b</pre>\n</div>"},
      {"textarea copied", "<textarea>  x\n y </textarea>", "<textarea>  x\n y </textarea>"},
      {"comment after end tag stays", "<p>x</p><!-- c -->", "<p>x</p><!-- c -->"},
      {"comment on its own line", "<div><!-- c --><p>x</p></div>", "<div>\n  <!-- c -->\n  <p>x</p>\n</div>"},
      {"conditional comment copied", "<!--[if IE]><p>x</p><![endif]-->", "<!--[if IE]><p>x</p><![endif]-->"},
      {"cdata starts a line", "<svg><![CDATA[ a<b ]]></svg>", "<svg>\n  <![CDATA[ a<b ]]>\n</svg>"},
      {"words stay on their lines", "<p>one two\nthree</p>", "<p>one two\n  three</p>"},
      {"element per line kept", "<div>\n<p>a</p>\n<p>b</p>\n</div>", "<div>\n  <p>a</p>\n  <p>b</p>\n</div>"},
      {"handlebars block", "<ul>{{#each items}}<li>{{name}}</li>{{/each}}</ul>",
       "<ul>{{#each items}}\n    <li>{{name}}</li>\n  {{/each}}</ul>"},
      {"handlebars else", "{{#if a}}<p>x</p>{{else}}<p>y</p>{{/if}}",
       "{{#if a}}\n  <p>x</p>\n{{else}}\n  <p>y</p>\n{{/if}}"},
      {"template pieces inside words", "<p>{% if a %}x{% endif %}</p>", "<p>{% if a %}x{% endif %}</p>"},
      {"php inside text", "<p><?php echo \"<b>\"; ?></p>", "<p><?php echo \"<b>\"; ?></p>"},
      {"custom element is inline", "<div><my-el>x</my-el></div>", "<div><my-el>x</my-el></div>"},
      {"case kept", "<DIV><P>x</P></DIV>", "<DIV>\n  <P>x</P>\n</DIV>"},
      {"base indent", "    <div\n  class=\"clear\" >\n", "    <div class=\"clear\">"},
      {"crlf", "<div>\r\n<p>x</p>\r\n</div>", "<div>\r\n  <p>x</p>\r\n</div>"},
      {"stray less-than", "a < b", "a < b"},
  };
  // One failing row doesn't stop the others, so a single run shows every rule that a change has
  // broken.
  for (const Row& r : rows) EXPECT_EQ(html(r.in), r.out) << r.what;
}

TEST(HtmlLayout, NeverLosesOrMovesSignificantCharacters) {
  // Most of these end inside a tag, comment, quoted value or template mark, so the layout has to
  // reach the end of the text without finding the closing part it looks for. The lambdas build the
  // long inputs in place and are called at once.
  const std::vector<std::string> inputs = {
      "<", "</", "<div", "<div a=", "<div a=\"", "<!--", "<![CDATA[", "<?", "{{", "{{#if", "}}", "<script>",
      "<script>var a='", "<style>a{", "<pre>", "</p></p></div>", "<p><p><p>", "<%", "<?php", "{%",
      std::string(3000, '<') + std::string(3000, '>'), [] {
        std::string s;
        // None of these elements is ever closed, so all 3000 are still open when the input ends.
        for (int i = 0; i < 3000; ++i) s += "<div>";
        return s;
      }(),
      [] {
        std::string s;
        // No end tag follows any of these start tags, so the input runs out inside script content,
        // with the x as its last character.
        for (int i = 0; i < 20; ++i) s += "<script type=\"text/html\">";
        return s + "x";
      }()};
  for (const std::string& in : inputs) {
    const auto r = qb::beautify::beautifyHtml(in, 2);
    // A refused layout has no text to compare, and reading its value would be invalid. The check
    // therefore covers only inputs that were laid out, and this test would not notice if one of
    // them began to be refused.
    if (!r.ok()) continue;
    // The message shows at most 60 characters of the input, since some inputs run to thousands.
    EXPECT_TRUE(qb::beautify::test::sameSignificant(in, r.value())) << in.substr(0, 60);
  }
}

TEST(HtmlLayout, GoldenFiles) {
  // The helper calls a function of the text alone, so the lambda fixes the indent at 2. The
  // expected files hold for that width, and changing it here means new expected files.
  const int cases = qb::testkit::expectGoldenCases(
      QB_GOLDEN_DIR "/html", [](std::string_view in) { return qb::beautify::beautifyHtml(in, 2); },
      qb::beautify::test::significantCharacters);
  // The count shows that the directory was found and had at least one case in it.
  EXPECT_GE(cases, 1);
}

}  // namespace
