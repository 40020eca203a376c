// The CLI core with a fake tool: option parsing, defaults, bounds, switches, misuse, UTF-8, help.
#include "cli/core.h"

#include <gtest/gtest.h>

using qb::cli::Invocation;
using qb::cli::Option;
using qb::cli::Outcome;
using qb::cli::Tool;

namespace {

// Echoes its options and input, so the tests can see exactly what the core handed over.
Tool fakeTool() {
  Tool t;
  t.id = "json-format";
  t.summary = "Format or minify JSON";
  t.options = {
      Option::choice("mode", {"format", "minify"}, "format", "what to do"),
      Option::toggle("sort-keys", false, "sort object keys"),
      Option::number("count", "5", 1, 100, "how many"),
      Option::text("extra-characters"),
  };
  t.run = [](const Invocation& in) {
    if (in.input == "fail") return Outcome::error("Input: broken");
    std::vector<std::pair<std::string, std::string>> fields;
    // The expected outputs list the options by name (count, extra-characters, mode, sort-keys),
    // not in the order declared above; `input` is appended afterwards and so comes last.
    for (const auto& [k, v] : in.options) fields.emplace_back(k, v);
    fields.emplace_back("input", in.input);
    return Outcome::result(qb::cli::fieldLines(fields));
  };
  return t;
}

Tool diffTool() {
  Tool t;
  t.id = "text-diff";
  t.summary = "Compare two texts";
  t.operands = 2;
  // Both operands are indexed without a check, which relies on the core refusing any number of
  // operands other than `operands`; the misuse cases with one and three operands cover that.
  t.run = [](const Invocation& in) { return Outcome::result(in.positional[0] + "|" + in.positional[1]); };
  return t;
}

Tool clockTool() {
  Tool t;
  t.id = "timestamp";
  t.summary = "Timestamps";
  t.takesLocale = true;
  t.takesNow = true;
  // `locale` and `now` are read like ordinary options although the tool declares none; the two
  // flags above make the core supply them.
  t.run = [](const Invocation& in) { return Outcome::result(in.option("locale") + " " + in.option("now")); };
  return t;
}

// A generator: takes no input text, and its count may be 0.
Tool generatorTool() {
  Tool t;
  t.id = "uuid";
  t.summary = "UUIDs";
  t.options = {Option::number("count", "5", 0, 100, "how many")};
  t.readsInput = false;
  t.run = [](const Invocation& in) { return Outcome::result("count=" + in.option("count")); };
  return t;
}

// Set by the input callback in `call` and reset at the start of every `call`, so it describes the
// latest one only.
bool inputWasRead = false;

// Runs the core with all four fake tools, an in-memory input and a fixed clock, so that results do
// not depend on the machine. The default input "{}" is valid UTF-8, which leaves the arguments as
// the only cause of a failure.
Outcome call(std::vector<std::string> args, std::string input = "{}") {
  bool& read = inputWasRead;
  read = false;
  Outcome o = qb::cli::run(args, {clockTool(), fakeTool(), diffTool(), generatorTool()},
                           [&] {
                             read = true;
                             return input;
                           },
                           [] { return 1700000000000LL; });
  return o;
}

}  // namespace

TEST(CliCore, DefaultsAndGivenOptionsReachTheTool) {
  EXPECT_EQ(call({"json-format"}).out,
            "count\t5\nextra-characters\t\nmode\tformat\nsort-keys\toff\ninput\t{}\n");
  // Only the first "=" separates name from value, so `--extra-characters=a=b` hands over "a=b".
  // The count 2.5 shows that fractions are accepted.
  const Outcome o = call({"json-format", "--mode=minify", "--sort-keys=on", "--count=2.5", "--extra-characters=a=b"}, "x");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "count\t2.5\nextra-characters\ta=b\nmode\tminify\nsort-keys\ton\ninput\tx\n");
}

TEST(CliCore, NumbersOutsideTheBoundsTakeTheNearestBound) {
  struct Case { const char* given; const char* taken; };
  // The bounds are 1 and 100. A value within them is passed on as typed, so "+7" keeps its sign,
  // while one outside is replaced by the bound's own text: ".5" becomes "1" and "1e9" becomes
  // "100".
  for (const Case& c : {Case{"0", "1"}, Case{"-3", "1"}, Case{"1000", "100"}, Case{"1e9", "100"},
                        Case{"100", "100"}, Case{"7", "7"}, Case{"+7", "+7"}, Case{".5", "1"},
                        Case{"", ""}}) {  // empty: an emptied field, passed on as such
    const Outcome o = call({"json-format", std::string("--count=") + c.given});
    EXPECT_EQ(o.status, 0) << c.given;
    EXPECT_NE(o.out.find(std::string("count\t") + c.taken + "\n"), std::string::npos) << c.given << ": " << o.out;
  }
}

TEST(CliCore, ExponentFormsOverflowToTheBoundAndUnderflowToZero) {
  struct Case { const char* tool; const char* given; const char* taken; };
  // "2e1" is 20 and stays as typed. "1e308" still fits a double but exceeds 100, "1e309" does not
  // fit and takes the bound on its side, and "1e-400" is too small for a double and becomes 0. The
  // long decimal reaches the same underflow without an exponent. The lower bound is 0 for uuid and
  // 1 for json-format, hence the different results for "1e-400".
  for (const Case& c : {Case{"uuid", "2e1", "2e1"}, Case{"uuid", "1E2", "1E2"}, Case{"uuid", "1e-5", "1e-5"},
                        Case{"uuid", "1e308", "100"}, Case{"uuid", "1e309", "100"}, Case{"uuid", "-1e309", "0"},
                        Case{"uuid", "1e-400", "0"}, Case{"uuid", "-1e-400", "0"},
                        Case{"uuid", "0.0000000000000000000000000000000000000000000000000000000000000000000000000000"
                                     "00000000000000000000000000000000000000000000000000000000000000000000000000000"
                                     "00000000000000000000000000000000000000000000000000000000000000000000000000000"
                                     "00000000000000000000000000000000000000000000000000000000000000000000000000000"
                                     "0000000000000000000000000000000000000000000000000000000000000000000000000001",
                             "0"},
                        Case{"uuid", "1e99999999999999999999", "100"}, Case{"json-format", "1e309", "100"},
                        Case{"json-format", "1e-400", "1"}}) {  // 0, then the lower bound
    const Outcome o = call({c.tool, std::string("--count=") + c.given});
    EXPECT_EQ(o.status, 0) << c.given << ": " << o.err;
    // The uuid tool prints nothing but its count, so the whole output can be compared; json-format
    // prints every field, so only the count line is searched for.
    if (std::string(c.tool) == "uuid") {
      EXPECT_EQ(o.out, std::string("count=") + c.taken) << c.given;
    } else {
      EXPECT_NE(o.out.find(std::string("count\t") + c.taken + "\n"), std::string::npos) << c.given << ": " << o.out;
    }
  }
  // Malformed numbers are misuse with status 2; they are not moved to a bound as numbers out of
  // range are.
  for (const char* bad : {"1e", "e5", "1e+", "1.2.3", "--1"}) EXPECT_EQ(call({"uuid", std::string("--count=") + bad}).status, 2) << bad;
}

TEST(CliCore, ToolsWithoutInputNeverReadIt) {
  // The same byte given to json-format ends with status 2, so status 0 here also shows that the
  // input was not validated.
  const Outcome o = call({"uuid"}, "\xff");  // not UTF-8, and never looked at
  EXPECT_EQ(o.status, 0);
  // This must come before the next `call`, which resets the flag.
  EXPECT_FALSE(inputWasRead);
  EXPECT_EQ(call({"uuid", "--help"}).out.find("< INPUT"), std::string::npos);
  EXPECT_NE(call({"json-format", "--help"}).out.find("< INPUT"), std::string::npos);
  // The counterpart: a tool that reads input sets the flag, which proves that the callback is
  // wired up and the check above can fail.
  call({"json-format"});
  EXPECT_TRUE(inputWasRead);
}

TEST(CliCore, UnreadableInputIsAnInputErrorWithStatusThree) {
  // The core is called directly because `call` has no way to make its input callback throw. The
  // clock may be null here, as this tool does not take the time.
  const Outcome o = qb::cli::run({"json-format"}, {fakeTool()},
                                 []() -> std::string { throw qb::cli::InputError("Is a directory"); }, nullptr);
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, "cannot read standard input: Is a directory\n");
}

TEST(CliCore, MisuseIsOneLineAndStatusTwo) {
  // Each entry is one full argument list. They cover a missing or unknown tool, unknown options,
  // missing or unaccepted values, options the tool does not take, and a wrong number of operands.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"nope"},
      {"--verbose"},
      {"json-format", "--bogus=1"},
      {"json-format", "--mode=pretty"},
      {"json-format", "--mode"},
      {"json-format", "--sort-keys=yes"},
      {"json-format", "--count=abc"},
      {"json-format", "--count=0x10"},
      {"json-format", "--count=inf"},
      {"json-format", "--count=nan"},
      {"json-format", "--locale=en-US"},  // the tool does not take a locale
      {"json-format", "extra"},
      {"json-format", "-x"},
      {"timestamp", "--locale=en"},
      {"timestamp", "--now=soon"},
      {"timestamp", "--now=1.5"},
      {"text-diff", "a"},
      {"text-diff", "a", "b", "c"},
  };
  for (const auto& args : cases) {
    const Outcome o = call(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(o.status, 2) << shown;
    EXPECT_TRUE(o.out.empty()) << shown;
    // This has to stop the test on an empty message: `find` would return npos and `size() - 1`
    // would wrap to the same value, so the next check would pass.
    ASSERT_FALSE(o.err.empty()) << shown;
    // The first line feed must be the last character, which means exactly one line, properly
    // ended.
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << shown << ": " << o.err;
  }
  EXPECT_EQ(call({"json-format", "--mode=pretty"}).err, "invalid value 'pretty' for --mode: expected one of format, minify\n");
  EXPECT_EQ(call({"nope"}).err, "unknown tool 'nope' (see quillbench-cli --help)\n");
}

TEST(CliCore, InputMustBeUtf8) {
  // Sequences of two, three and four bytes are all accepted.
  EXPECT_EQ(call({"json-format"}, "caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80").status, 0);
  // In order: a byte that never occurs in UTF-8, a lead byte without its continuation, overlong
  // forms of two and three bytes, an encoded surrogate (U+D800), a value above U+10FFFF, and a
  // sequence cut short.
  for (const char* bad : {"\xff", "caf\xe9", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe6\x97"}) {
    const Outcome o = call({"json-format"}, bad);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "input is not UTF-8 text\n");
  }
  // Read byte for byte: nothing trimmed, NUL kept.
  EXPECT_NE(call({"json-format"}, std::string("  a\0b\n", 6)).out.find(std::string("input\t  a\0b\n", 12)), std::string::npos);
}

TEST(CliCore, ToolErrorsAndOperands) {
  const Outcome e = call({"json-format"}, "fail");
  // A tool's own error gives status 1, apart from 2 for misuse and 3 for unreadable input. The
  // core adds the line feed that the tool's message lacks.
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.out, "");
  EXPECT_EQ(e.err, "Input: broken\n");
  EXPECT_EQ(call({"text-diff", "one.txt", "two.txt"}).out, "one.txt|two.txt");
  // After "--" nothing is taken as an option, so operands may begin with a dash.
  EXPECT_EQ(call({"text-diff", "--", "-a", "--b"}).out, "-a|--b");
}

TEST(CliCore, LocaleAndNow) {
  // Without options the locale is en-US and the time comes from the fixed clock in `call`.
  EXPECT_EQ(call({"timestamp"}).out, "en-US 1700000000000");
  EXPECT_EQ(call({"timestamp", "--locale=de-DE", "--now=-5"}).out, "de-DE -5");
  for (const auto& code : qb::cli::localeCodes()) {
    EXPECT_EQ(call({"timestamp", "--locale=" + code}).status, 0) << code;
  }
  EXPECT_EQ(qb::cli::localeCodes().size(), 9u);
}

TEST(CliCore, HelpListsToolsAndOptions) {
  const Outcome all = call({"--help"});
  EXPECT_EQ(all.status, 0);
  // Comparing the positions of the names checks the order in which the tools are listed.
  EXPECT_LT(all.out.find("timestamp"), all.out.find("json-format"));
  EXPECT_LT(all.out.find("json-format"), all.out.find("text-diff"));
  // `--help` wins even after an invalid value that would otherwise end with status 2.
  const Outcome one = call({"json-format", "--mode=bad", "--help"});
  EXPECT_EQ(one.status, 0);
  for (const char* s : {"--mode=format|minify", "default format", "--sort-keys=on|off", "--count=NUMBER",
                        "from 1 to 100, default 5", "--extra-characters=TEXT"}) {
    EXPECT_NE(one.out.find(s), std::string::npos) << s << "\n" << one.out;
  }
  // The fake clock tool declares no options, so these two help entries can only come from
  // `takesLocale` and `takesNow`.
  const Outcome clock = call({"timestamp", "--help"});
  EXPECT_NE(clock.out.find("--locale=CODE"), std::string::npos);
  EXPECT_NE(clock.out.find("--now=MILLISECONDS"), std::string::npos);
}

TEST(CliCore, FieldLines) {
  // An empty value keeps its tab, so every line still has two columns; no fields at all give an
  // empty string rather than a blank line.
  EXPECT_EQ(qb::cli::fieldLines({{"HEX", "#18a058"}, {"RGB", ""}}), "HEX\t#18a058\nRGB\t\n");
  EXPECT_EQ(qb::cli::fieldLines({}), "");
}

TEST(CliCore, CatalogueOrderHasTheThirtyTools) {
  // Adding or removing a catalogue tool means changing this count, and the checks below if the
  // first or last one moves.
  EXPECT_EQ(qb::cli::catalogueOrder().size(), 30u);
  EXPECT_EQ(qb::cli::catalogueOrder().front(), "timestamp");
  EXPECT_EQ(qb::cli::catalogueOrder().back(), "doc-curl");
}
