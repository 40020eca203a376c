// Golden cases: read the folder, run the formatter, compare; every mismatch is a test failure
// naming the case.
#include "tools/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace qb::testkit {

namespace {

// Groups a folder's files into cases by stem, then runs the formatter over each case and reports
// mismatches as gtest failures. The fatal assertions sit in the per-case function and return from
// it alone, so one broken case doesn't stop the cases after it. Files are read in binary so that
// line breaks are compared byte for byte, and a file that can't be opened reads as empty text.
std::string readAll(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<GoldenCase> goldenCases(const std::string& dir) {
  namespace fs = std::filesystem;
  // Directory order is unspecified, so the map both joins the files of one case, whichever comes
  // first, and gives the sorted order.
  std::map<std::string, GoldenCase> byName;
  // With an error code, a folder that can't be opened gives an empty range instead of an
  // exception; expectGoldenCases then fails on the empty list.
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    const fs::path p = e.path();
    GoldenCase& c = byName[p.stem().string()];
    c.name = p.stem().string();
    if (p.extension() == ".input") c.input = readAll(p);
    else if (p.extension() == ".expected") c.expected = readAll(p);
    else if (p.extension() == ".error") {
      c.expected = readAll(p);
      c.expectsFailure = true;
    }
  }
  std::vector<GoldenCase> out;
  for (auto& [name, c] : byName) out.push_back(std::move(c));
  return out;
}

namespace {

void expectCase(const GoldenCase& c, const Formatter& format, const Tokens& tokens) {
  SCOPED_TRACE("golden case: " + c.name);
  const qb::Result<std::string> first = format(c.input);
  if (c.expectsFailure) {
    ASSERT_FALSE(first.ok());
    EXPECT_EQ(first.failure().message, c.expected);
    return;
  }
  ASSERT_TRUE(first.ok()) << first.failure().message;
  EXPECT_EQ(first.value(), c.expected);
  const qb::Result<std::string> again = format(first.value());
  ASSERT_TRUE(again.ok()) << "formatting the output again failed: " << again.failure().message;
  EXPECT_EQ(again.value(), first.value()) << "formatting again changed the output";
  if (tokens) {
    EXPECT_EQ(tokens(first.value()), tokens(c.input)) << "a significant token was lost or changed";
  }
}

}  // namespace

int expectGoldenCases(const std::string& dir, const Formatter& format, const Tokens& tokens) {
  const std::vector<GoldenCase> cases = goldenCases(dir);
  EXPECT_FALSE(cases.empty()) << "no golden cases in " << dir;
  for (const GoldenCase& c : cases) expectCase(c, format, tokens);
  return static_cast<int>(cases.size());
}

std::vector<std::string> whitespaceTokens(std::string_view text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; };
  while (i < text.size()) {
    while (i < text.size() && blank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !blank(text[i])) ++i;
    // Trailing white space leaves start at the end of the text with no word after it; the guard
    // keeps that from adding an empty token, so "a  b " gives just a and b.
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

}  // namespace qb::testkit
