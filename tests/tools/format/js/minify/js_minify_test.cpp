// The minifier engine: the tool's own cases, the printer's spacing, bracket and quote rules, the
// compressor's rewrites, renaming rules (top level, eval, with, properties), the syntax error
// messages, and inputs nested deep enough to overflow a naive recursive walk.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "tools/format/js/minify/js_minify.h"

namespace {

using qb::jsmin::minify;
using qb::jsmin::MinifyOptions;

std::string ok(std::string_view input, MinifyOptions options = {}) {
  auto r = minify(input, options);
  EXPECT_TRUE(r.ok()) << input << " -> " << (r.ok() ? "" : r.failure().message);
  return r.ok() ? r.value() : std::string();
}

std::string error(std::string_view input) {
  auto r = minify(input);
  EXPECT_FALSE(r.ok()) << input << " -> " << (r.ok() ? r.value() : "");
  return r.ok() ? std::string() : r.failure().message;
}

TEST(JsMinify, ToolSampleKeepsTopLevelNamesAndShortensParameters) {
  std::string out = ok("const add=(a,b)=>{return a+b};const list=[1,2,3].map(n=>n*2);console.log(add(1,2),list);");
  EXPECT_EQ(out.find('\n'), std::string::npos);
  EXPECT_NE(out.find("const add=("), std::string::npos) << out;
  EXPECT_NE(out.find("list=[1,2,3].map("), std::string::npos) << out;
  EXPECT_NE(out.find("console.log(add(1,2),list)"), std::string::npos) << out;
  // (x,y)=>x+y and z=>z*2 with one-letter names
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(add=\(([a-zA-Z$_]),([a-zA-Z$_])\)=>\1\+\2)"))) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex(R"(map\(([a-zA-Z$_])=>\1\*2\))"))) << out;
}

TEST(JsMinify, EmptyAndCommentOnlyInputsGiveEmptyOutput) {
  EXPECT_EQ(ok(""), "");
  EXPECT_EQ(ok("  \n\t"), "");
  EXPECT_EQ(ok("// line\n/* block */ /*! licence */"), "");
  EXPECT_EQ(ok("#!/usr/bin/env node\n"), "");
}

struct Case {
  const char* input;
  const char* output;
};

// Exact output of the whole pipeline (compress and rename on), one rule per row.
const Case kOutputCases[] = {
    // comments, including /*! ones, are dropped
    {"function f(){/*! keep */return 1}", "function f(){return 1}"},
    // spacing only where tokens would join
    {"a + +b; a - -b; a+ ++b; x = a / /re/g.source;", "a+ +b,a- -b,a+ ++b,x=a/ /re/g.source"},
    {"x = typeof (a, b); y = !(a && b); z = -(-a); q = a in b;", "x=typeof(a,b),y=!(a&&b),z=- -a,q=a in b"},
    // quotes: double unless the text holds more double than single quotes; non-ASCII as is
    {"var s = 'it\\'s', d = 'say \"hi\" \"x\"', e = \"\\u00e9\\n\\t\", u = \"\\u2028\";",
     "var s=\"it's\",d='say \"hi\" \"x\"',e=\"é\\n\t\",u=\"\\u2028\""},
    {"var ü = '日本';", "var ü=\"日本\""},
    // numbers in their shortest form
    {"x = [1000, 0.5, 1e21, 0xff, 1.50, 1e-7, 123456789012345, 0.00015];",
     "x=[1e3,.5,1e21,255,1.5,1e-7,0x7048860ddf79,15e-5]"},
    {"(1).toString(); 1.5.toFixed(); new Foo(); new Foo(1).bar; new (foo())();",
     "1..toString(),1.5.toFixed(),new Foo,new Foo(1).bar,new(foo())"},
    // brackets the grammar needs
    {"const f = () => ({a: 1}); g = () => (a, b);", "const f=()=>({a:1});g=()=>(a,b)"},
    {"for (var i = ('a' in o); i < 1; i++) {}", "for(var i=(\"a\"in o);i<1;i++);"},
    {"x = (a ?? b) || c; y = a ?? (b || c); z = (-a) ** 2; w = (a?.b).c; v = a?.b.c;",
     "x=(a?\?b)||c,y=a?\?(b||c),z=(-a)**2,w=(a?.b).c,v=a?.b.c"},
    {"a = b ? c : d ? e : f; a = (b ? c : d) ? e : f;", "a=b?c:d?e:f,a=(b?c:d)?e:f"},
    {"({a} = o); (let)[0] = 1;", "({a}=o,let[0]=1)"},
    // `let` and a line break as the body of an if is the name let, not a declaration
    {"if (a) let\nx = 1", "a&&let,x=1"},
    {"(function(){ f() })();", "!function(){f()}()"},
    // templates stay templates; an untagged one on one line, a tagged one keeps its raw text
    {"x = `a\nb${c}d`; y = tag`a\nb`;", "x=`a\\nb${c}d`,y=tag`a\nb`"},
    // labels and loops
    {"label: for(;;) { break label; }", "label:for(;;)break label"},
    {"while (true) { if (a()) break; }", "for(;;)if(a())break"},
    // conditionals and returns
    {"if (a) { if (b) c(); } else d();", "a?b&&c():d()"},
    {"function p(a, b) { if (a) { return 'a'; } else if (b) { return 'b'; } return 'none'; }",
     "function p(n,e){return n?\"a\":e?\"b\":\"none\"}"},
    {"function q(l) { if (!l.length) l.push(1); else l.push(2); }", "function q(h){h.length?h.push(2):h.push(1)}"},
    // debugger removed, console kept, unused parameters kept, top level kept even when unused
    {"function f(x, unused) { debugger; console.log(x); } var top = 1;", "function f(o,n){console.log(o)}var top=1"},
    // unused locals removed, effects kept; declarations joined
    {"function f() { var a = 1, b = g(); let c; function h() {} return b; } var x = 1; var y = 2;",
     "function f(){var r=g();return r}var x=1,y=2"},
    // constant folding and dead code
    {"x = [1 + 2 * 3, 'a' + 'b' + 'c', 60 * 60 * 24, 1 / 3, true, false, undefined];",
     "x=[7,\"abc\",86400,1/3,!0,!1,void 0]"},
    {"function f() { return 1; g(); var h = 2; }", "function f(){return 1}"},
    {"function f() { return h; g(); var h = 2; }", "function f(){return n;var n=2}"},
    {"if (false) { a(); } else { b(); } if (1) c();", "b(),c()"},
    // property names kept, a["b"] as a.b
    {"var o = {'quoted': 1, 'not ok': 2, 3: 4}; o['quoted'] = o['not ok'];",
     "var o={quoted:1,\"not ok\":2,3:4};o.quoted=o[\"not ok\"]"},
    // shorter assignments, conditionals and negations
    {"x = x + 1; y = 2 * y; if (a) z = 1; else z = 2;", "x+=1,y=2*y,z=a?1:2"},
    {"function f(a) { return a ? true : false; } function g(a) { return !(a == 1) ? false : true; }",
     "function f(n){return!!n}function g(n){return n==1}"},
    {"!a && b(); switch (c) { case 1: d(); break; default: e(); break; }",
     "switch(a||b(),c){case 1:d();break;default:e()}"},
    // typeof comparisons need no strict equality
    {"x = typeof a === 'string';", "x=typeof a==\"string\""},
    // a scope with eval or with keeps its names; scopes inside it still shorten theirs
    {"function f(long) { var inner = long; return eval('inner'); }",
     "function f(long){var inner=long;return eval(\"inner\")}"},
    {"function f(o) { var local = 1; with (o) { return local; } }", "function f(o){var local=1;with(o)return local}"},
    // a shorthand property keeps its key when its variable is renamed
    {"function f(value) { return {value}; }", "function f(n){return{value:n}}"},
    {"function f({value, other = 2}) { return value + other; }", "function f({value:n,other:f=2}){return n+f}"},
    // an arrow function takes no operator: a line break after its body ends the statement
    {"x = () => {}\n+1", "x=()=>{},+1"},
    {"x = (a => b) + 1; y = a || (b => c);", "x=(a=>b)+1,y=a||(a=>c)"},
};

TEST(JsMinify, OutputRules) {
  for (const Case& c : kOutputCases) EXPECT_EQ(ok(c.input), c.output) << c.input;
}

// Without compression the printer alone: statement order and forms stay, only layout changes.
TEST(JsMinify, PrinterAloneKeepsStatements) {
  MinifyOptions plain;
  plain.compress = false;
  plain.mangle = false;
  EXPECT_EQ(ok("var a = 1;\nvar b = 2;\nif (a) { b(); }\ndebugger;", plain), "var a=1;var b=2;if(a){b()}debugger");
  EXPECT_EQ(ok("do x(); while (y)\nz()", plain), "do x();while(y);z()");
  EXPECT_EQ(ok("class A extends B { static #p = 1; get x() { return this.#p; } static { init(); } }", plain),
            "class A extends B{static#p=1;get x(){return this.#p}static{init()}}");
  EXPECT_EQ(ok("async function* g() { for await (const x of y) yield* x; }", plain),
            "async function*g(){for await(const x of y)yield*x}");
  EXPECT_EQ(ok("a = b\n++c", plain), "a=b;++c");
  // an arrow function ends before `[` or `(` on the next line; a bracketed one can be called
  EXPECT_EQ(ok("const g = (a) => {}\n[1].map(g); (() => 1)(); (async () => {})()", plain),
            "const g=a=>{};[1].map(g);(()=>1)();(async()=>{})()");
  EXPECT_EQ(ok("x = 1n + 0x1Fn + 1_000", plain), "x=1n+0x1Fn+1e3");
  EXPECT_EQ(ok("if (a) if (b) c(); else d();", plain), "if(a)if(b)c();else d()");
  EXPECT_EQ(ok("if (a) { if (b) c(); } else d();", plain), "if(a){if(b)c()}else d()");
}

struct ErrorCase {
  const char* input;
  const char* message;
};

const ErrorCase kErrors[] = {
    {"const x = ;", "Unexpected token: punc (;)"},
    {"function f() {", "Unexpected token: eof (undefined)"},
    {"a = (1 + 2", "Unexpected token: eof (undefined)"},
    {"if (a; b", "Unexpected token punc «;», expected punc «)»"},
    {"var 1 = 2;", "Unexpected token: num (1)"},
    {"x = @;", "Unexpected character '@'"},
    {"x = 'abc", "Unterminated string constant"},
    {"x = 'abc\ndef'", "Unterminated string constant"},
    {"x = `abc", "Unterminated template"},
    {"x = /abc", "Unterminated regular expression"},
    {"x = 1; /* open", "Unterminated multiline comment"},
    {"1 = 2;", "Invalid assignment"},
    {"a + b = c;", "Invalid assignment"},
    {"function f(1) {}", "Invalid function parameter"},
    {"((a + b)) => 1", "Invalid function parameter"},
    {"return 1;", "'return' outside of function"},
    {"{ return; }", "'return' outside of function"},
    {"x = class { m() { return; } }; return;", "'return' outside of function"},
    {"break;", "'break' outside of loop or switch"},
    {"a: while (1) { (function () { continue a; }); }", "Undefined label 'a'"},
    {"let x = 1 2;", "Unexpected token: num (2)"},
    {"x = {a: 1 b: 2}", "Unexpected token name «b», expected punc «,»"},
    {"import x from 'y';", "Unexpected token: keyword (import)"},
    {"x = 08n", "Invalid or unexpected token"},
    {"x = 0_1n", "Invalid or unexpected token"},  // found by the fuzzer: printed as 01n
    {"x = 0_1", "Invalid or unexpected token"},
    // an arrow function is no operand (found by the fuzzer: printed with brackets, which nested
    // the output deeper than the input)
    {"x = d + b => x", "Unexpected token: arrow (=>)"},
    {"x = !a => b", "Unexpected token: arrow (=>)"},
    {"x = () => {} + 1", "Unexpected token: operator (+)"},
    {"if (a) const x = 1;", "Lexical declaration cannot appear in a single-statement context"},
    {"while (a) let [x] = y;", "Lexical declaration cannot appear in a single-statement context"},
};

TEST(JsMinify, SyntaxErrorsNameTheProblemWithoutPosition) {
  for (const ErrorCase& c : kErrors) EXPECT_EQ(error(c.input), c.message) << c.input;
}

// Language forms of the current standard all parse, and their output parses again to itself.
TEST(JsMinify, CurrentLanguageFormsRoundTrip) {
  const char* inputs[] = {
      "class A { #x = 1; static s = 2; static { A.t = 3; } #m() { return #x in this; } get g() { return 1; } "
      "set g(v) {} static async *gen() {} ['c' + 1]() {} }",
      "a?.b?.[c]?.(d); x ?\?= 1; y ||= 2; z &&= 3; w = a ?? b;",
      "async function f() { await g(); for await (const x of y) {} } function* g() { yield 1; yield* h(); }",
      "const {a, b: [c, ...d], ...e} = o; [x, y] = [y, x]; f(...args, ...more);",
      "x = `a${b}c${`d${e}`}`; y = String.raw`\\n${1}`;",
      "r = [/a/dgimsuy, /[\\]/]/v, /(?<n>x)\\k<n>/u]; n = [1_000n, 0b1_0, 0o7_7, .5e-1_0];",
      "out: for (const k in o) { inner: for (;;) { continue out; } }",
      "o = { get a() { return 1; }, set a(v) {}, async *m() {}, [k]: 1, 'q': 2, 3: 4, __proto__: null };",
      "function F() { return new.target; } p = import('./x.js');",
      "label: { break label; } switch (a) { case 1: b(); default: c(); }",
      "try { a(); } catch { b(); } finally { c(); } try { a(); } catch ({ message }) { b(message); }",
      "let async = 1, of = 2, get = 3, set = 4, yield_ = 5; var let_ = async + of + get + set;",
  };
  for (const char* in : inputs) {
    std::string once = ok(in);
    EXPECT_FALSE(once.empty()) << in;
    std::string twice = ok(once);
    EXPECT_EQ(ok(twice), twice) << in;  // a fixed point after at most two rounds
  }
}

TEST(JsMinify, DeepNestingEndsInAnErrorOrAResult) {
  EXPECT_EQ(error(std::string(100000, '[')), "Too deeply nested");
  EXPECT_EQ(error(std::string(100000, '(') + "1" + std::string(100000, ')')), "Too deeply nested");
  EXPECT_EQ(error(std::string(50000, '{')), "Too deeply nested");
  EXPECT_EQ(error("x = " + std::string(100000, '!') + "a"), "Too deeply nested");
  std::string fns;
  for (int i = 0; i < 20000; ++i) fns += "function f(){";
  EXPECT_EQ(error(fns), "Too deeply nested");
  // A long flat chain is not nesting in the source: a result, or the same clear error.
  std::string chain = "x = a";
  for (int i = 0; i < 2000; ++i) chain += " + a";
  EXPECT_EQ(ok(chain).substr(0, 7), "x=a+a+a");
  std::string longChain = "x = a";
  for (int i = 0; i < 200000; ++i) longChain += "+a";
  auto r = minify(longChain);
  if (!r.ok()) {
    EXPECT_EQ(r.failure().message, "Too deeply nested");
  }
}

}  // namespace
