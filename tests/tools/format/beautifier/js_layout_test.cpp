// The JavaScript layout: statements, blocks, spacing, literals, preserved breaks, declarations,
// chained calls and comments as a table; then invariants (no significant character lost or moved,
// laid-out text is stable) and the golden files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/format/beautifier/beautifier.h"
#include "tests/tools/format/beautifier/layout_checks.h"
#include "tools/support/golden.h"

namespace {

// Lays out JavaScript and compares the result with exact text, then checks that damaged or deeply
// nested input keeps its characters, that runaway nesting is refused in reasonable time, and that
// golden files match. The js helper serves the table, where each row must succeed: it reports a
// refusal as a test failure and returns an empty string. The remaining tests call beautifyJs
// directly, since they accept a refusal, expect one, or pass the layout on as a function.
std::string js(std::string_view in, int indent = 2) {
  auto r = qb::beautify::beautifyJs(in, indent);
  EXPECT_TRUE(r.ok());
  return r.ok() ? r.value() : std::string();
}

// The text in what names a failing row and also decides its indent width.
struct Row {
  const char* what;
  const char* in;
  const char* out;
};

TEST(JsLayout, Rules) {
  // Several rows pin down choices that depend on what came before. A slash after the closing
  // parenthesis of an if starts a regex, but after a name, as in a/b/c, it divides. The space in
  // "1 .toString()" has to stay, because "1." would be read as a number and leave a syntax error.
  // Template literals are copied whole, as a space added inside one would change the string. A
  // string left open ends at its line break, so the next line is laid out as code again.
  const std::vector<Row> rows = {
      {"sample", "const add=(a,b)=>{return a+b};const list=[1,2,3].map(n=>n*2);console.log(add(1,2),list);",
       "const add = (a, b) => {\n  return a + b\n};\nconst list = [1, 2, 3].map(n => n * 2);\nconsole.log(add(1, 2), list);"},
      {"if else", "if(a){b()}else{c()}", "if (a) {\n  b()\n} else {\n  c()\n}"},
      {"else if", "if(a){b()}else if(c){d()}", "if (a) {\n  b()\n} else if (c) {\n  d()\n}"},
      {"else after a braceless if", "if(a)b();else c();", "if (a) b();\nelse c();"},
      {"for header", "for(var i=0;i<n;i++){}", "for (var i = 0; i < n; i++) {}"},
      {"declarators with values", "var a=1,b=2;", "var a = 1,\n  b = 2;"},
      {"declarators without values", "var a,b;", "var a, b;"},
      {"nested arrays", "[[1,2],[3,4]]", "[\n  [1, 2],\n  [3, 4]\n]"},
      {"object literal", "x={a:1,b:[1,2]}", "x = {\n  a: 1,\n  b: [1, 2]\n}"},
      {"empty object", "x={}", "x = {}"},
      {"import list", "import {a,b} from \"m\"", "import {\n  a,\n  b\n} from \"m\""},
      {"template literal untouched", "x=`a ${a+b} ${ {c:1}.c }`", "x = `a ${a+b} ${ {c:1}.c }`"},
      {"empty line before function", "f();function g(){}", "f();\n\nfunction g() {}"},
      {"try catch finally", "try{a()}catch(e){b()}finally{c()}",
       "try {\n  a()\n} catch (e) {\n  b()\n} finally {\n  c()\n}"},
      {"do while", "do{a()}while(x);", "do {\n  a()\n} while (x);"},
      {"switch", "switch(x){case 1:a();break;default:b()}",
       "switch (x) {\n  case 1:\n    a();\n    break;\n  default:\n    b()\n}"},
      {"ternary and unary", "x=a?-b:!c", "x = a ? -b : !c"},
      {"return unary", "return -1", "return -1"},
      {"increment", "i++;--j", "i++;\n--j"},
      {"regex after paren of if", "if(a)/x/.test(b)", "if (a) /x/.test(b)"},
      {"regex with slash in class", "x=/[/]+/g.exec(s)", "x = /[/]+/g.exec(s)"},
      {"division is not a regex", "x=a/b/c", "x = a / b / c"},
      {"anonymous function", "x=function(a){}", "x = function(a) {}"},
      {"optional chaining and spread", "f(...a?.b)", "f(...a?.b)"},
      {"array of objects", "[{a:1},{b:2}]", "[{\n  a: 1\n}, {\n  b: 2\n}]"},
      {"class body", "class A extends B{m(){return 1}}", "class A extends B {\n  m() {\n    return 1\n  }\n}"},
      {"chained call kept", "a.b().c().d()", "a.b().c().d()"},
      {"chained call broken in the input", "a.b()\n.c()", "a.b()\n  .c()"},
      {"break after operator", "x=a+\nb", "x = a +\n  b"},
      {"break before operator moves after it", "x=a\n+b", "x = a +\n  b"},
      {"line comment after code", "a();// c\nb()", "a(); // c\nb()"},
      {"line comment on its own line", "a();\n// c\nb()", "a();\n// c\nb()"},
      {"inline block comment", "a(/* x */1)", "a( /* x */ 1)"},
      {"javadoc comment re-aligned", "{\n/**\n     * a\n   */\nf()}", "{\n  /**\n   * a\n   */\n  f()\n}"},
      {"empty lines kept", "a()\n\n\n\nb()", "a()\n\n\n\nb()"},
      {"hashbang", "#!/usr/bin/env node\nx()", "#!/usr/bin/env node\nx()"},
      {"number member", "1 .toString()", "1 .toString()"},
      {"u2028 is a line break", "a()\xe2\x80\xa8" "b()", "a()\xe2\x80\xa8" "b()"},
      {"crlf", "a();\r\nb()", "a();\r\nb()"},
      {"base indent", "  if(a){b()}", "  if (a) {\n    b()\n  }"},
      {"indent 4", "if(a){b()}", "if (a) {\n    b()\n}"},
      {"reserved word as key", "x={if:1,default:2}", "x = {\n  if: 1,\n  default: 2\n}"},
      {"reserved word after dot", "a.default.return", "a.default.return"},
      {"unterminated string", "x='abc\ny()", "x = 'abc\ny()"},
      {"generators", "function*g(){yield*h()}class A{async*m(){}}",
       "function* g() {\n  yield* h()\n}\nclass A {\n  async* m() {}\n}"},
      {"async arrow", "const f=async()=>{await g()}", "const f = async () => {\n  await g()\n}"},
  };
  for (const Row& r : rows) {
    // The row labelled "indent 4" is the only one run at that width, and the match is on the exact
    // label.
    const int indent = std::string(r.what) == "indent 4" ? 4 : 2;
    EXPECT_EQ(js(r.in, indent), r.out) << r.what;
  }
}

TEST(JsLayout, NeverLosesOrMovesSignificantCharacters) {
  const std::vector<std::string> inputs = {
      "}}}{{{", ")))(((", "`${", "`${`${", "/*", "'", "/", "/[", "a/*x*/`t`", "x=>{", "else else",
      "case:", "do do do", "...", "?.?.", "#", "\\u0041", "<!--\nx\n-->", "function(", "a\n++\nb",
      std::string(5000, '(') + std::string(5000, ')'), std::string(3000, '{') + "a" + std::string(3000, '}'),
      std::string(5000, '['), "if(" + std::string(2000, 'x') + ")"};
  for (const std::string& in : inputs) {
    // The js helper would report a refusal as a failure, so the engine is called directly.
    const auto r = qb::beautify::beautifyJs(in, 2);
    if (!r.ok()) continue;  // only the output cap may refuse
    EXPECT_TRUE(qb::beautify::test::sameSignificant(in, r.value())) << in.substr(0, 60);
  }
}

TEST(JsLayout, DeeplyNestedStatementsEndInTheOutputCap) {
  // Each `a=function(){` opens a statement that spans every line after it; closing 300 000 of them
  // must not walk those lines one by one (that would be 10^11 steps), and the indentation of such
  // output is far beyond the cap.
  std::string deep;
  // Each round adds 13 characters, so the whole input is only about 4 MB. At two spaces a level,
  // though, the indent of the opening lines alone would sum to 2 * (0 + ... + 299999), about 90
  // GB. The total passes 256 MB after some 16 000 levels, long before the input is used up.
  for (int i = 0; i < 300000; ++i) deep += "a=function(){";
  // With every function closed, the end of each statement is handled as well, and that is where
  // walking back over all its lines would cost the time.
  deep += std::string(300000, '}');
  const auto r = qb::beautify::beautifyJs(deep, 2);
  ASSERT_FALSE(r.ok());
  // The exact message is compared, so this also shows that the size limit caused the refusal and
  // not some other failure. Changing the limit or its wording means changing this line.
  EXPECT_EQ(r.failure().message, "The formatted text would be larger than 256 MB.");
}

TEST(JsLayout, GoldenFiles) {
  // The directory is joined to the macro as adjacent literals, so QB_GOLDEN_DIR has to be defined
  // as a quoted string.
  const int cases = qb::testkit::expectGoldenCases(
      QB_GOLDEN_DIR "/js", [](std::string_view in) { return qb::beautify::beautifyJs(in, 2); },
      qb::beautify::test::significantCharacters);
  // At least one case has to be found, or the test would pass without having laid anything out.
  EXPECT_GE(cases, 1);
}

}  // namespace
