// The CSS layout and the output model it rests on: rule by rule as a table of input and expected
// output, then the invariants that hold for any input (no significant character lost or moved, a
// second pass changes nothing on laid-out text).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/format/beautifier/beautifier.h"
#include "tests/tools/format/beautifier/layout_checks.h"
#include "tools/support/golden.h"

namespace {

// Lays out CSS and compares the result with exact text, then with properties that must hold for
// damaged or extreme input, and finally puts the CSS, JavaScript and HTML layouts through the same
// checks. The css helper records a failed layout as a test failure and returns an empty string, so
// its callers never read a value that isn't there. Tests that expect a refusal, or that pass the
// layout on as a function, call the engine directly. The tests grouped under Layouts go through
// tables of function pointers, so one more entry is enough to cover another layout.
std::string css(std::string_view in, int indent = 2) {
  auto r = qb::beautify::beautifyCss(in, indent);
  EXPECT_TRUE(r.ok());
  return r.ok() ? r.value() : std::string();
}

// The label in what is printed when a row fails and also picks the indent width, so it is not free
// text for every row.
struct Row {
  const char* what;
  const char* in;
  const char* out;
};

TEST(CssLayout, Rules) {
  // The expected texts differ from the inputs in whitespace only: a last declaration gets no
  // semicolon, and a brace left open stays open. Spaces before the first token are a base for all
  // lines, so "  a{b:c}" puts a and the closing brace at column 2 and the declaration at column 4.
  // Breaks that the layout writes take the kind found in the input, be it LF, CR LF or a lone CR.
  const std::vector<Row> rows = {
      {"sample", ".card{display:flex;gap:12px}.card:hover{transform:translateY(-2px);box-shadow:0 4px 12px rgba(0,0,0,.15)}",
       ".card {\n  display: flex;\n  gap: 12px\n}\n\n.card:hover {\n  transform: translateY(-2px);\n"
       "  box-shadow: 0 4px 12px rgba(0, 0, 0, .15)\n}"},
      {"selector list", "h1,h2{margin:0}", "h1,\nh2 {\n  margin: 0\n}"},
      {"empty rule", "a{}", "a {}"},
      {"empty rule with breaks inside", "a{\n\n}", "a {}"},
      {"conditional group", "@media (max-width:600px){.a{color:red}}",
       "@media (max-width:600px) {\n  .a {\n    color: red\n  }\n}"},
      {"two rules in a group", "@media print{a{b:c}d{e:f}}", "@media print {\n  a {\n    b: c\n  }\n\n  d {\n    e: f\n  }\n}"},
      {"combinators lose their spaces", "a > b + c ~ d{x:y}", "a>b+c~d {\n  x: y\n}"},
      {"plus inside a value stays", "a{width:calc(1px + 2px)}", "a {\n  width: calc(1px + 2px)\n}"},
      {"important", "a{color:red!important}", "a {\n  color: red !important\n}"},
      {"attribute selector", "input[type = text]{a:b}", "input[type=text] {\n  a: b\n}"},
      {"pseudo element and class", "a::before,b:hover{c:d}", "a::before,\nb:hover {\n  c: d\n}"},
      {"space before a pseudo class is kept", "a :hover{c:d}", "a :hover {\n  c: d\n}"},
      {"url copied", "a{background:url( a b.png )}", "a {\n  background: url(a b.png )\n}"},
      {"quoted url", "a{background:url(\"x y\")}", "a {\n  background: url(\"x y\")\n}"},
      {"strings unchanged", "a{content:\"a ; b\"}", "a {\n  content: \"a ; b\"\n}"},
      {"block comment on its own line", "a{color:red;/* c */top:0}", "a {\n  color: red;\n  /* c */\n  top: 0\n}"},
      {"line comment after code", "a{color:red; // c\ntop:0}", "a {\n  color: red; // c\n  top: 0\n}"},
      {"comment before a rule keeps the empty line above it", "a{}/* x */\nb{}", "a {}\n\n/* x */\nb {}"},
      {"import commas", "@import url(a.css) screen,print;a{b:c}", "@import url(a.css) screen, print;\n\na {\n  b: c\n}"},
      {"charset", "@charset \"utf-8\";a{b:c}", "@charset \"utf-8\";\n\na {\n  b: c\n}"},
      {"font-face", "@font-face{font-family:x;src:url(a.woff)}",
       "@font-face {\n  font-family: x;\n  src: url(a.woff)\n}"},
      {"keyframes", "@keyframes s{from{top:0}to{top:1px}}",
       "@keyframes s {\n  from {\n    top: 0\n  }\n\n  to {\n    top: 1px\n  }\n}"},
      {"nested selector with ampersand", ".a{&:hover{color:red}}", ".a {\n  &:hover {\n    color: red\n  }\n}"},
      {"nested pseudo selector", ".a{b:hover{c:d}}", ".a {\n  b:hover {\n    c: d\n  }\n}"},
      {"scss variable", "$x:1px;a{b:$x}", "$x: 1px;\n\na {\n  b: $x\n}"},
      {"less variable", "@x:1px;", "@x: 1px;"},
      {"interpolation", "#{$a}-b{c:d}", "#{$a}-b {\n  c: d\n}"},
      {"less interpolation", ".@{n}{c:d}", ".@{n} {\n  c: d\n}"},
      {"scss map", "$m:(a:1,b:2);", "$m: (\n  a:1,\n  b:2\n);"},
      {"grid areas keep breaks", "a{grid-template-areas:\"a b\"\n\"c d\";}",
       "a {\n  grid-template-areas: \"a b\"\n    \"c d\";\n}"},
      {"escaped characters are plain", ".a\\:b{c:d}", ".a\\:b {\n  c: d\n}"},
      {"three empty lines kept", "a{b:c;\n\n\n\nd:e}", "a {\n  b: c;\n\n\n\n  d: e\n}"},
      {"base indent", "  a{b:c}", "  a {\n    b: c\n  }"},
      {"crlf", "a{\r\nb:c}\r\n", "a {\r\n  b: c\r\n}"},
      {"lone cr", "a{\rb:c}", "a {\r  b: c\r}"},
      {"indent 4", "a{b:c}", "a {\n    b: c\n}"},
      {"unclosed comment runs to the end", "a{b:c}/* open", "a {\n  b: c\n}\n\n/* open"},
      {"stray closing braces", "}}a{", "}\n}\n\na {"},
      {"non-ascii and wide spaces", "a\xc2\xa0{b:\xe2\x80\x83\xc3\xa9}", "a {\n  b: \xc3\xa9\n}"},
      {"with before bracket", "@supports not(display:grid){a{b:c}}", "@supports not(display:grid) {\n  a {\n    b: c\n  }\n}"},
  };
  for (const Row& r : rows) {
    // Rows carry no width of their own. Relabelling the "indent 4" row would run it at 2 and make
    // it fail.
    const int indent = std::string(r.what) == "indent 4" ? 4 : 2;
    EXPECT_EQ(css(r.in, indent), r.out) << r.what;
  }
}

TEST(CssLayout, NeverLosesOrMovesSignificantCharacters) {
  // These inputs stop in the middle of a construct or nest very deeply, and one holds E2 80, a
  // UTF-8 sequence without its third byte. At 5000 levels the indent sums to 2 * (0 + ... + 4999),
  // about 25 MB on the way in, and the layout still has to accept it.
  const std::vector<std::string> inputs = {
      "a{b:c}", "}}}{{{", "a{b:\"unterminated", "a{b:url(", "@media", "$", "@", "#{", "a{b:(((((", ":::;;;,,,",
      "/*", "//", "\\", "a{b:c!}", "@{", "a[b='c'{}]", "a{b:\xe2\x80/c}", std::string(5000, '{') + std::string(5000, '}'),
      std::string(20000, ':'), std::string(20000, '$'), "a{" + std::string(3000, '(') + ":b{"};
  for (const std::string& in : inputs) {
    // The helper expects success, so here a refusal counts as a failure; the JavaScript and HTML
    // versions of this test skip refused inputs.
    const std::string out = css(in);
    EXPECT_TRUE(qb::beautify::test::sameSignificant(in, out)) << in.substr(0, 60);
  }
}

TEST(CssLayout, DeepNestingIsRefusedOnlyBeyondTheOutputCap) {
  // 40 000 levels of two-space indent is 1.6 GB of spaces: refused with a message, not a crash.
  const std::string deep = std::string(40000, '{') + "a" + std::string(40000, '}');
  const auto r = qb::beautify::beautifyCss(deep, 2);
  // The failure is read on the next line, so the test has to stop if the layout succeeded.
  ASSERT_FALSE(r.ok());
  EXPECT_FALSE(r.failure().message.empty());
}

TEST(CssLayout, GoldenFiles) {
  const int cases = qb::testkit::expectGoldenCases(
      QB_GOLDEN_DIR "/css", [](std::string_view in) { return qb::beautify::beautifyCss(in, 2); },
      qb::beautify::test::significantCharacters);
  // Without a lower bound on the count, a directory that yields no cases would pass with nothing
  // compared.
  EXPECT_GE(cases, 1);
}

}  // namespace

namespace {

// The longest run of line breaks kept is 32786, in each layout: 40 000 become 32 786.
TEST(Layouts, KeepAtMost32786LineBreaksInARow) {
  // The run is longer than the limit, so 40000 - 32786 = 7214 breaks have to be dropped.
  const std::string breaks(40000, '\n');
  struct Case {
    qb::Result<std::string> (*layout)(std::string_view, int);
    std::string before, after;
    std::size_t otherBreaks;  // line breaks the layout writes itself
  };
  // The CSS text gets two breaks of the layout's own, one after the opening brace and one before
  // the closing brace, so 32788 are expected. In the other two the kept run is the only place with
  // breaks.
  const Case cases[] = {
      {qb::beautify::beautifyCss, "a{b:c;", "d:e}", 2},
      {qb::beautify::beautifyJs, "a();", "b()", 0},
      {qb::beautify::beautifyHtml, "<p>a</p>", "<p>b</p>", 0},
  };
  for (const Case& c : cases) {
    const auto r = c.layout(c.before + breaks + c.after, 2);
    ASSERT_TRUE(r.ok());
    // std::count returns a signed number; the cast avoids comparing it with an unsigned sum.
    EXPECT_EQ(static_cast<std::size_t>(std::count(r.value().begin(), r.value().end(), '\n')), 32786 + c.otherBreaks)
        << c.before;
  }
}

}  // namespace

namespace {

// A large text is written in blocks: across block boundaries, a text with CR LF line breaks (and one
// line longer than a block) comes out as the same layout with CR LF, and the pieces join up to it.
TEST(Layouts, LargeOutputWrittenInBlocksKeepsTheLineEnding) {
  // These functions return an Output, which can be read whole with joined or piece by piece with
  // write, unlike the plain strings of the beautify functions.
  struct Case {
    qb::Result<qb::beautify::Output> (*layOut)(std::string_view, int);
    std::string unit;
  };
  const Case cases[] = {
      {qb::beautify::layOutCss, ".c a:hover{color:#fff;margin:0 1px}\n"},
      {qb::beautify::layOutJs, "function f(a,b){if(a>b){return a+1;}else{return [a,b];}}\n"},
      {qb::beautify::layOutHtml, "<div class=\"r\"><p>Tom &amp; Jerry <b>1</b></p></div>\n"},
  };
  // This is a single line of 100004 characters before its break. CSS and JavaScript read it as a
  // comment, while in HTML it is ordinary text.
  const std::string longLine = "/*" + std::string(100000, 'x') + "*/\n";
  for (const Case& c : cases) {
    std::string lf;
    while (lf.size() < 300000) lf += c.unit;
    // One more unit follows the long line, so the layout also has to carry on correctly after it.
    lf += longLine + c.unit;
    std::string crlf;
    // Both inputs come from the same text and differ in their line breaks alone. The units contain
    // no CR, so no break is doubled.
    for (char ch : lf) ch == '\n' ? crlf += "\r\n" : crlf += ch;

    auto plain = c.layOut(lf, 2);
    auto windows = c.layOut(crlf, 2);
    ASSERT_TRUE(plain.ok() && windows.ok()) << c.unit;
    // The expected text is the LF layout with its breaks replaced, not a stored copy. The test
    // therefore shows that the two layouts agree, while the rule tables check what a layout looks
    // like.
    std::string expected;
    for (char ch : plain.value().joined()) ch == '\n' ? expected += "\r\n" : expected += ch;

    std::string pieces;
    std::size_t calls = 0;
    // Each piece is a view, so its characters are copied into the string during the call instead
    // of the view being kept.
    windows.value().write([&](std::string_view piece) {
      pieces.append(piece);
      ++calls;
    });
    // If the text came in one or two pieces, the joins between blocks would hardly be tested.
    EXPECT_GT(calls, 2u) << c.unit;
    // The reported size has to count the CR of every break too, since it is compared with the
    // bytes actually written.
    EXPECT_EQ(pieces.size(), windows.value().size()) << c.unit;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two texts of several hundred
    // thousand characters.
    EXPECT_TRUE(pieces == expected) << c.unit;
  }
}

}  // namespace
