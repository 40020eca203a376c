// The JSON formatter's engine: printing rules, member order, strictness with error positions, key
// collation, UTF-16 semantics, idempotence, and worst-case inputs (deep nesting, a 50 MB line).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/text.h"
#include "tools/format/json/json_engine.h"

namespace {

using qb::json::formatJson;
using qb::json::Indent;
using qb::json::Mode;
using qb::json::Options;

// Pins collation to root, so the sorted rows in the tests below have one expected order whatever
// locale the tests run under. Sorting is off unless asked for, which leaves the engine's own
// member order to be checked.
Options minify(bool sort = false) {
  Options o;
  o.mode = Mode::Minify;
  o.sortKeys = sort;
  o.collationLocale = "root";
  return o;
}

// Leaves mode at the default of Options and relies on that default being the indented form; a
// different default would break the layout tests that use this helper.
Options format(Indent indent = Indent::Two, bool sort = false) {
  Options o;
  o.indent = indent;
  o.sortKeys = sort;
  o.collationLocale = "root";
  return o;
}

// The whole computation, checked against the same text printed to a sink as the command line
// prints it (straight from the text, without a tree, when keys are not sorted): both ways agree on
// the printed text, the validity and the message.
qb::json::Result formatted(std::string_view input, const Options& o) {
  auto whole = formatJson(input, o);
  qb::json::Formatter formatter;
  qb::json::Result prepared;
  std::string pieces;
  // printTo runs only after prepare returned true. For blank or refused input pieces stays empty,
  // so the comparison below also demands that formatJson gave no output in that case.
  if (formatter.prepare(input, o, prepared)) formatter.printTo([&](std::string_view piece) { pieces += piece; });
  // The failure message quotes 80 bytes at most, because some callers pass inputs of tens of
  // megabytes.
  EXPECT_EQ(pieces, whole.output) << input.substr(0, 80);
  EXPECT_EQ(prepared.valid, whole.valid) << input.substr(0, 80);
  EXPECT_EQ(prepared.error, whole.error) << input.substr(0, 80);
  EXPECT_EQ(prepared.tooDeep, whole.tooDeep) << input.substr(0, 80);
  return whole;
}

// For inputs that must be valid. A failed check does not stop the test: the output is returned
// anyway and the caller's comparison still runs. Tests of blank or refused input call formatted or
// formatJson instead.
std::string ok(std::string_view input, const Options& o) {
  auto r = formatted(input, o);
  EXPECT_TRUE(r.valid) << input << " -> " << r.error;
  EXPECT_EQ(r.error, "");
  return r.output;
}

// WTF-8 is UTF-8 extended so that a lone surrogate can be encoded too; plain UTF-8 has no form for
// it, and these tests need such halves to reach the parser.
std::string u16(std::u16string_view s) { return qb::text::wtf8FromUtf16(s.data(), s.size()); }

// ---- Printing -----------------------------------------------------------------------------------

struct PrintCase {
  const char* input;
  // Options belong to the row, so one table can mix indents and modes.
  Options options;
  const char* expected;
};

// Each member goes on its own line, one unit deeper than its container, but an empty container
// stays closed up at any depth. In "[1,[2,[]],{}]" the 2 lies two levels down and so gets four
// spaces with Indent::Two and eight with Indent::Four. The output has no line feed at its end, and
// a scalar is a whole text by itself.
TEST(JsonFormat, PrintsByTheLayoutRules) {
  const std::vector<PrintCase> cases = {
      {R"({"name":"quill-demo","tags":["json","tools"],"version":1})", format(),
       "{\n  \"name\": \"quill-demo\",\n  \"tags\": [\n    \"json\",\n    \"tools\"\n  ],\n  \"version\": 1\n}"},
      {"[1,[2,[]],{}]", format(), "[\n  1,\n  [\n    2,\n    []\n  ],\n  {}\n]"},
      {"[1,[2,[]],{}]", format(Indent::Four), "[\n    1,\n    [\n        2,\n        []\n    ],\n    {}\n]"},
      {"{\"a\":[{\"b\":null}]}", format(Indent::Tab), "{\n\t\"a\": [\n\t\t{\n\t\t\t\"b\": null\n\t\t}\n\t]\n}"},
      {" \t\r\n [ 1 ,\r\n 2 ] \n", minify(), "[1,2]"},
      {"  {}  ", format(), "{}"},
      {"[]", format(), "[]"},
      {"{}", format(), "{}"},
      {"\"text\"", format(), "\"text\""},
      {"0", format(), "0"},
      {"null", format(), "null"},
      {"[true,false,null]", minify(), "[true,false,null]"},
      {"{\"a\" : { } , \"b\" : [ ]}", format(), "{\n  \"a\": {},\n  \"b\": []\n}"},
  };
  for (const auto& c : cases) EXPECT_EQ(ok(c.input, c.options), c.expected) << c.input;
}

// Blank is wider than JSON whitespace: U+3000, U+00A0, U+2028, a vertical tab and a lone
// byte-order mark count too, although the same characters before a value are errors. The result is
// not valid and yet has an empty error, so a caller must look at both fields to tell blank from
// refused.
TEST(JsonFormat, BlankInputIsNeitherResultNorError) {
  for (const char* blank : {"", "   ", " \n\r\n\t ", "\u3000\u00a0\u2028", "\xef\xbb\xbf", "\v\f"}) {
    auto r = formatJson(blank, format());
    EXPECT_FALSE(r.valid) << blank;
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(r.error, "");
  }
}

// A plain pair of input and minified output, used for the string, member order and sorting tables
// as well as for numbers.
struct NumberCase {
  const char* input;
  const char* expected;
};

// Numbers go through a double and come out as JavaScript prints them: plain digits below 1e21 and
// down to 1e-6, an exponent outside that range. Overflow prints null, underflow prints 0, and
// minus zero loses its sign.
TEST(JsonFormat, NumbersPrintInShortestRoundTripForm) {
  // Two rows sit on rounding edges. 9007199254740993 is 2^53 + 1, which no double holds, and the
  // tie goes to the even neighbour ending in 992. 2.4703282292062328e-324 is just over half the
  // smallest positive double, so it rounds up to 5e-324 and not down to 0.
  const std::vector<NumberCase> cases = {
      {"1.50", "1.5"},
      {"1e2", "100"},
      {"1E21", "1e+21"},
      {"1e20", "100000000000000000000"},
      {"123456789012345678901", "123456789012345680000"},
      {"1234567890123456789012", "1.2345678901234568e+21"},
      {"0.0000001", "1e-7"},
      {"0.000001", "0.000001"},
      {"0.00000123", "0.00000123"},
      {"1.5e-7", "1.5e-7"},
      {"12345678901234567890", "12345678901234567000"},
      {"9007199254740993", "9007199254740992"},
      {"1e400", "null"},
      {"-1e400", "null"},
      {"1e-400", "0"},
      {"-0", "0"},
      {"-0.0e5", "0"},
      {"0e0", "0"},
      {"5e-324", "5e-324"},
      {"2.4703282292062328e-324", "5e-324"},
      {"1.7976931348623157e308", "1.7976931348623157e+308"},
      {"0.1", "0.1"},
      {"-123.456", "-123.456"},
      {"123.456e-10", "1.23456e-8"},
      {"1E+2", "100"},
      {"1e-0", "1"},
      {"-1.5e300", "-1.5e+300"},
      {"0.30000000000000004", "0.30000000000000004"},
      {"100000000000000000000000000000000000000000e-42", "0.1"},
      {"0.000000000000000000000000000000000000000001e42", "1"},
      // At most 15 significant digits and the layout's own form: printed as written.
      {"[123456789012345,-123456789012345,-0.5,99999999999999.9,0.100000000000001,0.0000012,-0.0000012]",
       "[123456789012345,-123456789012345,-0.5,99999999999999.9,0.100000000000001,0.0000012,-0.0000012]"},
      {"[1234567890123456,0.1000000000000001,0.000001234567890123456]",
       "[1234567890123456,0.1000000000000001,0.000001234567890123456]"},
      {"[10.50,1.0,-0.0,0.00]", "[10.5,1,0,0]"},
  };
  for (const auto& c : cases) EXPECT_EQ(ok(c.input, minify()), c.expected) << c.input;
}

TEST(JsonFormat, StringsAreUtf16CodeUnits) {
  const std::vector<NumberCase> cases = {
      {R"("\u0041\/\u00E9")", R"("A/é")"},
      {R"("\uDEAD")", R"("\udead")"},
      {R"("\ud800\u0041")", R"("\ud800A")"},
      {R"("\udc00\ud800")", R"("\udc00\ud800")"},
      {R"("\ud83d\ude00")", "\"\xf0\x9f\x98\x80\""},
      {R"("\b\f\n\r\t\"\\")", R"("\b\f\n\r\t\"\\")"},
      {R"("\u0000\u001F\u007f")", "\"\\u0000\\u001f\x7f\""},
      {"\"\xe2\x80\xa8 \xe2\x80\xa9 / \xf0\x9f\x98\x80\"", "\"\xe2\x80\xa8 \xe2\x80\xa9 / \xf0\x9f\x98\x80\""},
      {R"({"\u0061":1,"a":2})", R"({"a":2})"},
  };
  for (const auto& c : cases) EXPECT_EQ(ok(c.input, minify()), c.expected) << c.input;
}

TEST(JsonFormat, TextFromUtf16KeepsLoneSurrogates) {
  // Code units as a text field holds them: lone halves print as escapes, halves that meet join up.
  EXPECT_EQ(ok(u16(u"[\"\xD800\"]"), minify()), R"(["\ud800"])");
  EXPECT_EQ(ok(u16(u"\"a\xDFFFz\""), minify()), R"("a\udfffz")");
  // A raw high half meets an escaped low half, and in the next check the other way round. Joining
  // has to work on decoded units, whichever way each half was written, or two escapes would come
  // out instead of one four-byte character.
  EXPECT_EQ(ok(u16(u"\"\xD83D\\ude00\""), minify()), "\"\xf0\x9f\x98\x80\"");
  EXPECT_EQ(ok(u16(u"\"\\ud83d\xDE00\""), minify()), "\"\xf0\x9f\x98\x80\"");
  EXPECT_EQ(ok(u16(u"\"\xD83D\xDE00\""), minify()), "\"\xf0\x9f\x98\x80\"");
  // Outside a string a lone half is a syntax error like other stray characters, named by its code
  // point because it cannot be shown.
  auto r = formatJson(u16(u"\xD800"), minify());
  EXPECT_EQ(r.error, "Unexpected character U+D800 at line 1, column 1");
}

// ---- Member order ---------------------------------------------------------------------------------

TEST(JsonFormat, IntegerKeysFirstThenNamesInFirstInsertionOrder) {
  // An integer key is a decimal number without sign or leading zero, up to 4294967294 (2^32 - 2);
  // 4294967295, "01", "1.0" and "-1" count as names. In the first row 9 and 10 lead in numeric
  // order, then b, which keeps its first place but takes its last value 5, then a.
  const std::vector<NumberCase> cases = {
      {R"({"b":1,"10":2,"a":3,"9":4,"b":5})", R"({"9":4,"10":2,"b":5,"a":3})"},
      {R"({"b":1,"a":2,"b":3})", R"({"b":3,"a":2})"},
      {R"({"10":1,"9":2,"x":3,"-1":4})", R"({"9":2,"10":1,"x":3,"-1":4})"},
      {R"({"4294967294":1,"4294967295":2,"0":3,"01":4,"1.0":5,"7":6})",
       R"({"0":3,"7":6,"4294967294":1,"4294967295":2,"01":4,"1.0":5})"},
      {R"({"a":1,"a":{"x":1},"a":[2]})", R"({"a":[2]})"},
      {R"({"2":1,"1":2,"2":3})", R"({"1":2,"2":3})"},
      // Keys compare by their text, escapes decoded; a repeat deep inside reorders only its object.
      {R"({"b":1,"\u0031":2,"c":{"x":1,"\u0078":[]}})", R"({"1":2,"b":1,"c":{"x":[]}})"},
      {R"([{"k":[{"a":1}]},{"a":{"y":1,"x":2,"y":3}}])", R"([{"k":[{"a":1}]},{"a":{"y":3,"x":2}}])"},
  };
  for (const auto& c : cases) EXPECT_EQ(ok(c.input, minify()), c.expected) << c.input;
}

TEST(JsonFormat, RepeatedKeysInLargeObjects) {
  // Objects above the small-object scan take the hashed path: same rule.
  std::string in = "{", expected = "{";
  // Forty different keys, k0 to k39, each with its number as value.
  for (int i = 0; i < 40; ++i) in += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  // Repeats the twenty even keys with a new value. Each must be replaced where it first stood,
  // without moving to the end.
  for (int i = 0; i < 40; i += 2) in += "\"k" + std::to_string(i) + "\":\"x\",";
  in += "\"z\":0}";
  // Odd keys keep their number and even ones show "x", all in the order of the first pass.
  for (int i = 0; i < 40; ++i) expected += "\"k" + std::to_string(i) + "\":" + (i % 2 ? std::to_string(i) : "\"x\"") + ",";
  expected += "\"z\":0}";
  EXPECT_EQ(ok(in, minify()), expected);

  // Integer keys among many names: first, ascending, repeats collapsed there too.
  std::string mixed = "{", names;
  // The comma operator puts both appends in the loop body. Each entry in names starts with a
  // comma, so the whole list can follow the integer keys in the expected text.
  for (int i = 0; i < 20; ++i) mixed += "\"n" + std::to_string(i) + "\":0,", names += ",\"n" + std::to_string(i) + "\":0";
  mixed += "\"30\":1,\"4\":2,\"30\":3}";
  // "30" comes before "4" in the input and is repeated after it: the output has 4 first, and 30
  // once with the last value 3.
  EXPECT_EQ(ok(mixed, minify()), "{\"4\":2,\"30\":3" + names + "}");
}

// ---- Key sorting ----------------------------------------------------------------------------------

TEST(JsonFormat, SortsKeysByCollation) {
  // Byte order would give 2nd, Alpha, _id, alpha, beta. Collation puts the underscore before
  // digits and digits before letters, and lets case decide only between otherwise equal words,
  // lower case first.
  const char* keys = R"({"beta":1,"Alpha":2,"alpha":3,"_id":4,"2nd":5})";
  // The empty name has to give the same order as root for these keys.
  for (const char* locale : {"root", "", "en_US", "de_DE"}) {
    Options o = minify(true);
    o.collationLocale = locale;
    EXPECT_EQ(ok(keys, o), R"({"_id":4,"2nd":5,"alpha":3,"Alpha":2,"beta":1})") << locale;
  }
  // Integer keys stay in front in numeric order even when sorting, so 2 comes before 10. Digits
  // inside a name are compared one by one, so "x10" comes before "x9". Repeats collapse to the
  // last value here too, and sorting reaches into objects nested in arrays.
  const std::vector<NumberCase> cases = {
      {R"({"b":1,"a":2,"10":3,"2":4})", R"({"2":4,"10":3,"a":2,"b":1})"},
      {R"({"b":1,"a":2,"b":3})", R"({"a":2,"b":3})"},
      {R"({"x9":1,"x10":2})", R"({"x10":2,"x9":1})"},
      {R"([{"b":1,"a":2},[{"d":1,"c":{"f":1,"e":2}}],3])", R"([{"a":2,"b":1},[{"c":{"e":2,"f":1},"d":1}],3])"},
      // Keys that collate as equal (a canonical equivalent) keep their input order.
      {"{\"e\xcc\x81\":1,\"\xc3\xa9\":2,\"a\":3}", "{\"a\":3,\"e\xcc\x81\":1,\"\xc3\xa9\":2}"},
      {"{\"\xc3\xa9\":2,\"e\xcc\x81\":1,\"a\":3}", "{\"a\":3,\"\xc3\xa9\":2,\"e\xcc\x81\":1}"},
  };
  for (const auto& c : cases) EXPECT_EQ(ok(c.input, minify(true)), c.expected) << c.input;
  EXPECT_EQ(ok(R"({"b":{"d":1,"c":2},"a":1})", format(Indent::Two, true)),
            "{\n  \"a\": 1,\n  \"b\": {\n    \"c\": 2,\n    \"d\": 1\n  }\n}");
}

TEST(JsonFormat, SwedishCollationDiffersFromRoot) {
  // The locale option really reaches the collator: in Swedish "ö" sorts after "z".
  const char* in = "{\"\xc3\xb6\":1,\"z\":2}";
  Options sv = minify(true);
  sv.collationLocale = "sv_SE";
  EXPECT_EQ(ok(in, sv), "{\"z\":2,\"\xc3\xb6\":1}");
  // The counterpart under root, where "ö" sorts with "o" and so before "z".
  EXPECT_EQ(ok(in, minify(true)), "{\"\xc3\xb6\":1,\"z\":2}");
}

// LC_ALL wins over LC_COLLATE, and that over LANG; an empty value counts as unset and falls
// through to the next. C and POSIX, with or without a codeset, mean root and hide a LANG behind
// them. The codeset and modifier are cut off: "sv_SE.UTF-8@euro" gives "sv_SE".
TEST(JsonFormat, CollationLocaleFollowsPosixSettings) {
  struct Row {
    // A null pointer stands for a variable that is not set, apart from one set to an empty string.
    const char *all, *collate, *lang, *expected;
  };
  const std::vector<Row> rows = {
      {nullptr, nullptr, nullptr, "root"},   {"C", nullptr, "de_DE.UTF-8", "root"},
      {"C.UTF-8", nullptr, nullptr, "root"}, {"POSIX", nullptr, nullptr, "root"},
      {"", "", "de_DE.UTF-8", "de_DE"},      {nullptr, "sv_SE.UTF-8@euro", "en_US.UTF-8", "sv_SE"},
      {"fr_FR", "de_DE", nullptr, "fr_FR"},  {"", nullptr, "en_US", "en_US"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(qb::json::collationLocaleFromPosix(r.all, r.collate, r.lang), r.expected)
        << (r.all ? r.all : "-") << " " << (r.collate ? r.collate : "-") << " " << (r.lang ? r.lang : "-");
}

// ---- Strictness and error positions -------------------------------------------------------------

struct ErrorCase {
  // A std::string and not a plain pointer, because one row holds a NUL byte inside the text and
  // needs its length given.
  std::string input;
  const char* error;
};

TEST(JsonFormat, RejectsWhatRfc8259Rejects) {
  // Where an error points depends on its kind: a trailing comma at the comma, an unterminated
  // string at its opening quote, a bad escape at its backslash, an early end one column past the
  // last character. A comma is called trailing only when a closing bracket follows; in "{"a":1 , ,
  // }" the second comma, at column 10, is a plain unexpected character.
  const std::vector<ErrorCase> cases = {
      {"{\"a\":1,}", "Unexpected trailing comma at line 1, column 7"},
      {"[1,\n  2,\n]", "Unexpected trailing comma at line 2, column 4"},
      {"{'a':1}", "Unexpected character \"'\" at line 1, column 2"},
      {"[1,2] // note", "Unexpected comment at line 1, column 7"},
      {"/* c */ 1", "Unexpected comment at line 1, column 1"},
      {"NaN", "Unexpected character \"N\" at line 1, column 1"},
      {"[Infinity]", "Unexpected character \"I\" at line 1, column 2"},
      {"-Infinity", "Unexpected character \"I\" at line 1, column 2"},
      {"01", "Unexpected leading zero at line 1, column 1"},
      {"[-012]", "Unexpected leading zero at line 1, column 3"},
      {"\xef\xbb\xbf{}", "Unexpected byte-order mark at line 1, column 1"},
      {"[1,\xef\xbb\xbf 2]", "Unexpected byte-order mark at line 1, column 4"},
      {"\xc2\xa0[]", "Unexpected character U+00A0 at line 1, column 1"},
      {"[1,\v2]", "Unexpected character U+000B at line 1, column 4"},
      {"\"a\tb\"", "Unexpected control character U+0009 in string at line 1, column 3"},
      {"{\"a\":\n\"x\ny\"}", "Unexpected control character U+000A in string at line 2, column 3"},
      {std::string("\"a\0\"", 4), "Unexpected control character U+0000 in string at line 1, column 3"},
      {"\"\\x\"", "Invalid escape \"\\x\" in string at line 1, column 2"},
      {"\"\\u12G4\"", "Invalid Unicode escape at line 1, column 2"},
      {"\"abc", "Unterminated string at line 1, column 1"},
      {"[\"a\\", "Unterminated string at line 1, column 2"},
      {"\"\\u12", "Unterminated string at line 1, column 1"},
      {"[1,", "Unexpected end of input at line 1, column 4"},
      {"", "Unexpected end of input at line 1, column 1"},  // not reached: blank; see below
      {"{\"a\" 1}", "Unexpected number at line 1, column 6"},
      {"{1:2}", "Unexpected number at line 1, column 2"},
      {"[1 \"x\"]", "Unexpected string at line 1, column 4"},
      {"{} {}", "Unexpected character \"{\" at line 1, column 4"},
      {"[1}", "Unexpected character \"}\" at line 1, column 3"},
      {"{\"a\":1]", "Unexpected character \"]\" at line 1, column 7"},
      {"[,1]", "Unexpected character \",\" at line 1, column 2"},
      {"[tru", "Unexpected end of input at line 1, column 5"},
      {"[trux]", "Unexpected character \"x\" at line 1, column 5"},
      {"nul", "Unexpected end of input at line 1, column 4"},
      {"1.", "Unexpected end of input at line 1, column 3"},
      {"1.e5", "Unexpected character \"e\" at line 1, column 3"},
      {"1e", "Unexpected end of input at line 1, column 3"},
      {"1e+x", "Unexpected character \"x\" at line 1, column 4"},
      {"-", "Unexpected end of input at line 1, column 2"},
      {"+1", "Unexpected character \"+\" at line 1, column 1"},
      {".5", "Unexpected character \".\" at line 1, column 1"},
      {"0x10", "Unexpected character \"x\" at line 1, column 2"},
      {"[1,\r\n2,\r3 4]", "Unexpected number at line 3, column 3"},
      {"[\"\xc3\xa9\xc3\xa9\" x]", "Unexpected character \"x\" at line 1, column 7"},
      {"{\"a\":1 , , }", "Unexpected character \",\" at line 1, column 10"},
  };
  for (const auto& c : cases) {
    // Empty input is blank, which gives no message at all, so this row would fail the comparison
    // with its text.
    if (c.input.empty()) continue;
    auto r = formatted(c.input, format());
    EXPECT_FALSE(r.valid) << c.input;
    EXPECT_EQ(r.output, "") << c.input;
    EXPECT_EQ(r.error, c.error) << c.input;
  }
}

// The report names the first byte of the ill-formed sequence, not the byte where decoding gave up.
// C0 80 and E0 80 80 are overlong forms, F4 90 80 80 lies above U+10FFFF, and C3 lacks its second
// byte. In the row with "\n" the escape takes two columns, so the stray byte is at column 4.
TEST(JsonFormat, RejectsInvalidUtf8WithItsPosition) {
  const std::vector<ErrorCase> cases = {
      {"\"a\xff\"", "Invalid UTF-8 byte 0xFF at line 1, column 3"},
      {"\"\xc3\"", "Invalid UTF-8 byte 0xC3 at line 1, column 2"},
      {"\"\xc0\x80\"", "Invalid UTF-8 byte 0xC0 at line 1, column 2"},
      {"\"\xe0\x80\x80\"", "Invalid UTF-8 byte 0xE0 at line 1, column 2"},
      {"\"\xf4\x90\x80\x80\"", "Invalid UTF-8 byte 0xF4 at line 1, column 2"},
      {"\"\\n\x80\"", "Invalid UTF-8 byte 0x80 at line 1, column 4"},
      {"[\xfe]", "Invalid UTF-8 byte 0xFE at line 1, column 2"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatted(c.input, minify()).error, c.error) << c.input;
}

// ---- Idempotence ----------------------------------------------------------------------------------

TEST(JsonFormat, FormattingTheOutputAgainChangesNothing) {
  // The first pass changes these inputs in many ways (repeated and integer keys, minus zero,
  // escapes, a number too long for a double), so a second pass has something to get different.
  const char* inputs[] = {
      R"({"name":"quill-demo","tags":["json","tools"],"version":1})",
      R"({"b":1,"10":2,"a":3,"9":4,"b":5,"n":[1.5e300,-0,1e-7,"\ud800\u00e9\n",{}],"o":{"z":[[]]}})",
      R"([[[[{"k":"v"}]]],null,true,false,0.1,12345678901234567890])",
      R"("\u2028\/\"")",
  };
  for (const char* in : inputs) {
    for (const Options& o : {format(), format(Indent::Four), format(Indent::Tab), minify(), minify(true),
                             format(Indent::Two, true)}) {
      std::string once = ok(in, o);
      EXPECT_EQ(ok(once, o), once) << in;
    }
    // Minify and format are inverse views of the same value.
    EXPECT_EQ(ok(ok(in, format()), minify()), ok(in, minify())) << in;
  }
}

// ---- Worst cases (the time-out only catches hangs) ---------------------------------------------

TEST(JsonFormat, NestingUpToTheLimitWorksAndBeyondItFailsFast) {
  // The messages expected below spell the limit out as 100000 and the column as 100001, so
  // changing kMaxDepth means changing them too.
  const std::size_t depth = qb::json::kMaxDepth;
  std::string nested = std::string(depth, '[') + std::string(depth, ']');
  EXPECT_EQ(ok(nested, minify()), nested);
  // Indented, these levels would take about 20 GB: the size is known before printing, and a caller
  // with a cap gets the size instead of the text. The text is still valid.
  Options capped = format();
  capped.maxOutputBytes = std::uint64_t{256} << 20;
  auto r = formatJson(nested, capped);
  EXPECT_TRUE(r.valid);
  EXPECT_TRUE(r.tooLarge);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.output, "");
  // Level d < D holds its brackets, a line feed and d units before its child and a line feed and
  // d - 1 units before its closing bracket (4d + 2 bytes with 2-space units); the innermost is "[]".
  // The sum is 2 D^2.
  EXPECT_EQ(r.outputBytes, std::uint64_t{2} * depth * depth);

  // One level more fails at once, as a limit, not as a syntax error, however long the text goes on.
  for (const std::string& deeper : {std::string(depth + 1, '[') + std::string(depth + 1, ']'),
                                    std::string(50'000'000, '[')}) {
    // The second text never closes its brackets. The limit must be reported at bracket 100001,
    // before the parser can reach the end and complain about that instead.
    auto d = formatted(deeper, minify());
    EXPECT_FALSE(d.valid);
    EXPECT_TRUE(d.tooDeep);
    EXPECT_EQ(d.error, "Nested deeper than 100000 levels at line 1, column 100001");
  }

  std::string objects;
  // Makes depth - 1 nested objects, one level inside the limit, each with its keys in the order b,
  // a so that sorting has to act on every level.
  for (std::size_t i = 0; i + 1 < depth; ++i) objects += "{\"b\":1,\"a\":";
  objects += "0";
  objects += std::string(depth - 1, '}');
  std::string sorted = ok(objects, minify(true));
  EXPECT_EQ(sorted.substr(0, 21), "{\"a\":{\"a\":{\"a\":{\"a\":{");
  // Sorting only moves members, and the input has no whitespace to drop, so the length must not
  // change.
  EXPECT_EQ(sorted.size(), objects.size());

  // The comma is the seventh character of the object that follows 50000 brackets, hence column
  // 50007: deep nesting must not blur the position of an ordinary syntax error.
  std::string broken = std::string(50000, '[') + "{\"a\":1,}" + std::string(50000, ']');
  auto e = formatJson(broken, minify());
  EXPECT_EQ(e.error, "Unexpected trailing comma at line 1, column 50007");
  EXPECT_FALSE(e.tooDeep);
  EXPECT_EQ(formatJson(std::string(1000, '['), format()).error, "Unexpected end of input at line 1, column 1001");
}

TEST(JsonFormat, AValidTextIsNeverInvalidWhateverItsPrintedSize) {
  // Indented with tabs, 16,500 nested arrays print about 272 MB: more than the 256 MiB that used to
  // be reported as a failure. Without a cap the whole text is printed.
  const std::size_t depth = 16500;
  // With tabs D nested arrays take D^2 + 2D - 1 bytes, 7 for "[\n\t[]\n]". For 16500 that is
  // 272,282,999, just above the 268,435,456 bytes of 256 MiB.
  const std::string nested = std::string(depth, '[') + std::string(depth, ']');
  auto r = formatJson(nested, format(Indent::Tab));
  ASSERT_TRUE(r.valid) << r.error;
  EXPECT_FALSE(r.tooLarge);
  EXPECT_GT(r.output.size(), std::size_t{256} << 20);
  EXPECT_EQ(r.output.size(), r.outputBytes);
  EXPECT_EQ(r.output.substr(0, 4), "[\n\t[");
}

// The size is counted apart from the printing, so the inputs favour values whose printed length
// differs from their source: escapes, a lone surrogate, 1e400 turning into null, long numbers, and
// keys that get reordered.
TEST(JsonFormat, MeasuredSizeIsThePrintedSize) {
  const char* inputs[] = {
      R"({"name":"quill-demo","tags":["json","tools"],"version":1})",
      R"([1,[2,[]],{}])",
      R"({"a\n\"b":"\u0000\u001f\b\f\n\r\t\\\/","é":"日本","s":"\ud800","n":[1e400,-0,0.1,1E21,123456789012345678901]})",
      R"("plain")", "null", "true", "false", "1.5", "[]", "{}", R"({"10":1,"9":2,"x":3,"-1":{}})",
  };
  for (const char* in : inputs) {
    for (const Options& o : {minify(), minify(true), format(), format(Indent::Four), format(Indent::Tab, true)}) {
      auto r = formatJson(in, o);
      ASSERT_TRUE(r.valid) << in << ": " << r.error;
      EXPECT_EQ(r.outputBytes, r.output.size()) << in;
      Options capped = o;
      capped.maxOutputBytes = r.outputBytes;  // exactly at the cap: printed
      EXPECT_EQ(formatJson(in, capped).output, r.output) << in;
      // Keeps the reduced cap above zero. The shortest texts in the list, "[]" and "{}", print as
      // 2 bytes and so are tested with a cap of 1.
      if (r.outputBytes > 1) {
        capped.maxOutputBytes = r.outputBytes - 1;  // one byte over: not printed, still valid
        auto over = formatJson(in, capped);
        EXPECT_TRUE(over.valid && over.tooLarge && over.output.empty() && over.error.empty()) << in;
        // The size reported over the cap is the full one, not the point where the cap was passed.
        EXPECT_EQ(over.outputBytes, r.outputBytes) << in;
      }
    }
  }
}

TEST(JsonFormat, FiftyMegabyteLine) {
  std::string line = "[";
  while (line.size() < (50u << 20)) line += "{\"id\":12345,\"name\":\"a\\u00e9b\",\"v\":[1.5,true,null]},";
  // Each record ends in a comma, so a last plain value is needed to keep the array valid.
  line += "0]";
  auto r = formatJson(line, format());
  ASSERT_TRUE(r.valid) << r.error;
  EXPECT_GT(r.output.size(), line.size());
  // Formatting and then minifying must give what minifying the source gives, which checks the
  // large indented text without spelling it out.
  EXPECT_EQ(ok(r.output, minify()), ok(line, minify()));

  std::string big = "\"" + std::string(50u << 20, 'x') + "\"";
  EXPECT_EQ(ok(big, minify()).size(), big.size());
  // Without its closing quote the string runs to the end of the text, yet the error points back to
  // where it opened.
  big.pop_back();
  EXPECT_EQ(formatJson(big, minify()).error, "Unterminated string at line 1, column 1");
}

TEST(JsonFormat, PrintedInPiecesIsThePrintedText) {
  // Small texts, a text whose pieces end inside long strings and escapes, blank and invalid texts.
  std::string large = "[";
  // String lengths run from 0 to 96 in turn, so the ends of the pieces fall at changing places
  // within the records.
  for (int i = 0; i < 20000; ++i) large += "{\"k\u00e9\":\"" + std::string(i % 97, 'x') + "\\n\",\"n\":" + std::to_string(i) + ".25},";
  large += "\"" + std::string(300000, 'y') + "\"]";
  const std::string inputs[] = {R"({"a":[1,{"b":"\ud800"}],"c":{}})", "7", large, "   ", "[1,", "[1] x"};
  for (const std::string& in : inputs) {
    for (const Options& o : {minify(), format(), format(Indent::Tab, true)}) {
      const auto whole = formatJson(in, o);
      qb::json::Formatter formatter;
      qb::json::Result prepared;
      std::string pieces;
      std::size_t count = 0;
      if (formatter.prepare(in, o, prepared))
        formatter.printTo([&](std::string_view piece) {
          // The bound is the longest string in the inputs, 300000 characters, plus its two quotes.
          EXPECT_LE(piece.size(), std::size_t{300002});
          pieces += piece;
          ++count;
        });
      EXPECT_EQ(pieces, whole.output) << in.substr(0, 40);
      EXPECT_EQ(prepared.error, whole.error);
      EXPECT_EQ(prepared.valid, whole.valid);
      if (in == large) {
        // Shows that a large text really arrives in several pieces and not as one.
        EXPECT_GT(count, 10u);
      }
    }
  }
}

TEST(JsonFormat, LargeTextsPrintedSideBySideAsWhole) {
  // Above a few megabytes the text is printed in pieces on worker threads, cut where the check left
  // marks: pieces must meet exactly whatever lies at the cut (deep nesting, long strings that are not
  // printed ahead, a stretch whose indented form is far larger than its share of held memory).
  std::string text = "[";
  for (int i = 0; text.size() < (5u << 20); ++i)
    text += "{\"id\":" + std::to_string(i) + ",\"s\":\"a\\u00e9\\n\",\"v\":[1.50,true,{\"k\":[]}]},";
  text += std::string(16, '[');
  // Source and output sizes drift far apart here: "0," is 2 bytes, but 17 levels deep it prints as
  // 37 bytes with two-space units (34 spaces, the digit, the comma, a line feed) and as 71 with
  // four.
  for (int i = 0; i < 700000; ++i) text += "0,";
  text += "0" + std::string(16, ']') + ",";
  // Two long strings of different size, the second ending in an escape.
  text += "\"" + std::string(200000, 'p') + "\",\"" + std::string(30000, 'q') + "\\t\",";
  // A string of three million characters under eight arrays and an object; the last bracket closes
  // the outermost array.
  text += "[[[[[[[[{\"z\":\"" + std::string(3000000, 'x') + "\"}]]]]]]]]]";
  for (const Options& o : {format(), format(Indent::Four), minify()}) {
    const auto whole = formatJson(text, o);
    ASSERT_TRUE(whole.valid) << whole.error;
    qb::json::Formatter formatter;
    qb::json::Result prepared;
    ASSERT_TRUE(formatter.prepare(text, o, prepared));
    std::string pieces;
    formatter.printTo([&](std::string_view piece) { pieces += piece; });
    // Compares with EXPECT_TRUE so that a failure prints two sizes and not megabytes of text.
    EXPECT_TRUE(pieces == whole.output) << pieces.size() << " bytes printed, " << whole.output.size() << " expected";
  }
}

}  // namespace
