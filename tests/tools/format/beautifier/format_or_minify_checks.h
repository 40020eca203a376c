#pragma once
// Checks the CSS and HTML formatter engines share (both are formatOrMinify over their own layout and
// minify steps): the tool's sample in both modes, one minify case, blank input in either mode.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "tools/format/beautifier/format_or_minify.h"

namespace qb::testkit {

using FormatOrMinify = qb::beautify::Formatted (*)(std::string_view, qb::beautify::Mode);

// The sample lays out as `formatted`; it is already minified, so Minify gives it back.
inline void expectSampleInBothModes(FormatOrMinify format, const char* sample, const std::string& formatted) {
  const auto laid = format(sample, qb::beautify::Mode::Format);
  EXPECT_EQ(laid.error, "");
  EXPECT_EQ(laid.output, formatted);
  EXPECT_EQ(format(sample, qb::beautify::Mode::Minify).output, sample);
}

inline void expectMinified(FormatOrMinify format, const std::string& in, const std::string& out, std::string_view what) {
  const auto res = format(in, qb::beautify::Mode::Minify);
  EXPECT_EQ(res.output, out) << what;
  EXPECT_EQ(res.error, "");
}

inline void expectBlankGivesNothing(FormatOrMinify format, std::initializer_list<const char*> blanks) {
  for (qb::beautify::Mode m : {qb::beautify::Mode::Format, qb::beautify::Mode::Minify})
    for (const char* in : blanks) {
      const auto res = format(in, m);
      EXPECT_EQ(res.output, "");
      EXPECT_EQ(res.error, "");
    }
}

}  // namespace qb::testkit
