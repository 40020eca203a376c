// The JavaScript formatter's Format operation: the tool's sample with both indents, empty input.

#include <gtest/gtest.h>

#include "tools/format/js/js_engine.h"

namespace {

using qb::jsformat::Indent;

// Formats one line of three statements with each indent, then blank input, and checks the id table
// of the indents. The results are compared as exact text.
const char* const kSample = "const add=(a,b)=>{return a+b};const list=[1,2,3].map(n=>n*2);console.log(add(1,2),list);";

TEST(JsFormat, SampleWithEachIndent) {
  EXPECT_EQ(qb::jsformat::formatJs(kSample, Indent::Two).output,
            "const add = (a, b) => {\n  return a + b\n};\nconst list = [1, 2, 3].map(n => n * 2);\n"
            "console.log(add(1, 2), list);");
  // Only the line inside the braces differs from the two-space result; no semicolon is added after
  // "a + b".
  EXPECT_EQ(qb::jsformat::formatJs(kSample, Indent::Four).output,
            "const add = (a, b) => {\n    return a + b\n};\nconst list = [1, 2, 3].map(n => n * 2);\n"
            "console.log(add(1, 2), list);");
}

TEST(JsFormat, EmptyAndBlankInput) {
  for (const char* in : {"", "  \n\t "}) {
    const auto r = qb::jsformat::formatJs(in, Indent::Two);
    EXPECT_EQ(r.output, "");
    // Blank input is not a failure, so the error stays empty as well.
    EXPECT_EQ(r.error, "");
  }
}

TEST(JsFormat, IndentIdsComeFromOneTable) {
  EXPECT_EQ(qb::choiceFromId<Indent>(qb::jsformat::kIndents, "4"), Indent::Four);
  EXPECT_EQ(qb::choiceFromId<Indent>(qb::jsformat::kIndents, "tab"), std::nullopt);
}

}  // namespace
