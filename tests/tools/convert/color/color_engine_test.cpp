// Colour engine: the reading rules, the four notations with their rounding, and blank vs invalid.
#include "tools/convert/color/color_engine.h"

#include <gtest/gtest.h>

namespace {

struct Row {
  const char* text;
  const char* hex;
  const char* rgb;
  const char* hsl;
  const char* hsv;
};

TEST(ColorEngine, NotationsOfValidTexts) {
  const Row rows[] = {
      {"#18a058", "#18A058", "rgb(24, 160, 88)", "hsl(148, 74%, 36%)", "hsv(148, 85%, 63%)"},
      {"1A8", "#11AA88", "rgb(17, 170, 136)", "hsl(167, 82%, 37%)", "hsv(167, 90%, 67%)"},
      {"#1a8", "#11AA88", "rgb(17, 170, 136)", "hsl(167, 82%, 37%)", "hsv(167, 90%, 67%)"},
      // Hue 359.76 rounds up to 360, never wraps to 0.
      {"FF0001", "#FF0001", "rgb(255, 0, 1)", "hsl(360, 100%, 50%)", "hsv(360, 100%, 100%)"},
      {"FFFFFF", "#FFFFFF", "rgb(255, 255, 255)", "hsl(0, 0%, 100%)", "hsv(0, 0%, 100%)"},
      {"000000", "#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)", "hsv(0, 0%, 0%)"},
      {"808080", "#808080", "rgb(128, 128, 128)", "hsl(0, 0%, 50%)", "hsv(0, 0%, 50%)"},
      // Each branch of the hue: max is green, max is blue, and red with green below blue.
      {"00FF00", "#00FF00", "rgb(0, 255, 0)", "hsl(120, 100%, 50%)", "hsv(120, 100%, 100%)"},
      {"0000ff", "#0000FF", "rgb(0, 0, 255)", "hsl(240, 100%, 50%)", "hsv(240, 100%, 100%)"},
      {"FF00FF", "#FF00FF", "rgb(255, 0, 255)", "hsl(300, 100%, 50%)", "hsv(300, 100%, 100%)"},
      // Wide white space around the text (spaces, a no-break space, an ideographic space).
      {" #18a058 ", "#18A058", "rgb(24, 160, 88)", "hsl(148, 74%, 36%)", "hsv(148, 85%, 63%)"},
      {"\xC2\xA0\xE3\x80\x80" "18a058\n", "#18A058", "rgb(24, 160, 88)", "hsl(148, 74%, 36%)", "hsv(148, 85%, 63%)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    const qb::color::Reading reading = qb::color::read(r.text);
    ASSERT_TRUE(reading.color);
    EXPECT_FALSE(reading.invalid);
    EXPECT_EQ(reading.out.hex, r.hex);
    EXPECT_EQ(reading.out.rgb, r.rgb);
    EXPECT_EQ(reading.out.hsl, r.hsl);
    EXPECT_EQ(reading.out.hsv, r.hsv);
  }
}

TEST(ColorEngine, InvalidTextsGiveNoColour) {
  for (const char* text : {"#18A058FF", "18A05", "##18A058", "rgb(24, 160, 88)", "red", "#1234", "GGGGGG",
                           "18 a058", "#", "\xC3\xA9\xC3\xA9\xC3\xA9", "#18a058#"}) {
    SCOPED_TRACE(text);
    const qb::color::Reading reading = qb::color::read(text);
    EXPECT_FALSE(reading.color);
    EXPECT_TRUE(reading.invalid);
    EXPECT_EQ(reading.out.hex, "");
    EXPECT_EQ(reading.out.hsv, "");
  }
}

TEST(ColorEngine, BlankTextIsNeitherColourNorError) {
  for (const char* text : {"", "   ", "\t\n"}) {
    const qb::color::Reading reading = qb::color::read(text);
    EXPECT_FALSE(reading.color);
    EXPECT_FALSE(reading.invalid);
  }
}

TEST(ColorEngine, PickerTextIsLowerCase) {
  EXPECT_EQ(qb::color::pickerText({24, 160, 88}), "#18a058");
  EXPECT_EQ(qb::color::pickerText({255, 0, 171}), "#ff00ab");
}

}  // namespace
