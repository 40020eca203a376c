// The Format / Minify dispatch the formatters share: which step runs, blank input, and every kind of
// failure coming back as a message with an empty output.

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "tools/format/beautifier/format_or_minify.h"

namespace {

using qb::beautify::Formatted;
using qb::beautify::Mode;

// Checks the choice between layout and minify with two echo functions whose output tells which one
// ran. The layout echo puts the indent it was given in front, so "2:a" shows both that Format
// chose it and that it passed a width of 2. The second test hands guarded a returned failure and
// two exceptions, and expects an error text and no output each time.
qb::Result<std::string> layoutEcho(std::string_view text, int indent) {
  return std::to_string(indent) + ":" + std::string(text);
}
std::string minifyEcho(std::string_view text) { return "min:" + std::string(text); }

TEST(FormatOrMinify, RunsTheChosenStepUnlessBlank) {
  EXPECT_EQ(qb::beautify::formatOrMinify("a", Mode::Format, layoutEcho, minifyEcho).output, "2:a");
  EXPECT_EQ(qb::beautify::formatOrMinify("a", Mode::Minify, layoutEcho, minifyEcho).output, "min:a");
  for (Mode m : {Mode::Format, Mode::Minify}) {
    // Either echo would return its prefix even for blank text, so an empty output shows that no
    // echo result was used.
    const Formatted blank = qb::beautify::formatOrMinify(" \n\t", m, layoutEcho, minifyEcho);
    EXPECT_EQ(blank.output, "");
    EXPECT_EQ(blank.error, "");
  }
}

TEST(FormatOrMinify, FailuresBecomeMessages) {
  const Formatted failed = qb::beautify::guarded([] { return qb::Result<std::string>(qb::Failure::plain("too big")); });
  EXPECT_EQ(failed.output, "");
  EXPECT_EQ(failed.error, "too big");
  // A lambda that only throws would be deduced to return void, so the return type is spelled out.
  const Formatted thrown = qb::beautify::guarded([]() -> qb::Result<std::string> { throw std::runtime_error("broken"); });
  EXPECT_EQ(thrown.output, "");
  EXPECT_EQ(thrown.error, "broken");
  // The text that bad_alloc carries depends on the standard library, so a fixed message is
  // expected in its place.
  const Formatted memory = qb::beautify::guarded([]() -> qb::Result<std::string> { throw std::bad_alloc(); });
  EXPECT_EQ(memory.output, "");
  EXPECT_EQ(memory.error, "Not enough memory to format this text.");
}

}  // namespace
