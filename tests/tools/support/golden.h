#pragma once
// The golden-file harness for formatters. A case is a pair of files in one folder:
// NAME.input (the text as a user pastes it) and NAME.expected (the formatter's output for it, byte
// for byte). For each case the harness checks:
//   1. the output is the expected text;
//   2. formatting the output again changes nothing;
//   3. no significant token is lost: the tokens of the input and of the output are the same, in
//      order (with the formatter's own token function; skipped when none is given).
// A formatter returns a qb::Result<std::string>; a case whose input must fail has NAME.error
// instead of NAME.expected, holding the failure's message.
//
//   TEST(CssGolden, Cases) {
//     qb::testkit::expectGoldenCases(QB_TEST_DATA_DIR "/golden", [](std::string_view in) { return css::format(in, {}); },
//                                    css::significantTokens);
//   }

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"

namespace qb::testkit {

using Formatter = std::function<qb::Result<std::string>(std::string_view)>;
using Tokens = std::function<std::vector<std::string>(std::string_view)>;

struct GoldenCase {
  std::string name;
  std::string input;
  std::string expected;  // NAME.expected, or the message in NAME.error
  bool expectsFailure = false;
};

// The cases of a folder, sorted by name (a folder without cases is a failure of the test).
std::vector<GoldenCase> goldenCases(const std::string& dir);

// Runs the three checks over every case of the folder; returns the number of cases run.
int expectGoldenCases(const std::string& dir, const Formatter& format, const Tokens& tokens = {});

// Whitespace-separated words: a usable `tokens` for formatters that only move white space.
std::vector<std::string> whitespaceTokens(std::string_view text);

}  // namespace qb::testkit
