// Colour converter engine; see color_engine.h. The HSL/HSV arithmetic is done in doubles in the
// order written below so that halves land where a reader doing the same sums by hand expects.
#include "tools/convert/color/color_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/text/case_map.h"
#include "common/text/text.h"

namespace qb::color {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Nearest whole number, halves toward positive infinity.
int roundHalfUp(double x) {
  const double f = std::floor(x);
  return static_cast<int>(x - f >= 0.5 ? f + 1 : f);
}

std::string fmt(const char* pattern, int a, int b, int c) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, a, b, c);
  return buf;
}

}  // namespace

std::optional<Rgb> parseColor(std::string_view text) {
  std::string_view t = qb::text::trimWide(text);
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  // Long input can never be a colour; stop before the case mapping has to look at all of it.
  if (t.size() > 64) return std::nullopt;
  std::string digits = qb::text::toUpperFull(t);
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  if (digits.size() != 6) return std::nullopt;
  int v[6];
  for (int i = 0; i < 6; ++i)
    if ((v[i] = hexValue(digits[static_cast<std::size_t>(i)])) < 0) return std::nullopt;
  return Rgb{v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]};
}

Notations notations(const Rgb& c) {
  const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), chroma = mx - mn;
  double hue = 0;
  if (chroma != 0) {
    if (mx == r)
      hue = std::fmod((g - b) / chroma, 6.0);
    else if (mx == g)
      hue = (b - r) / chroma + 2;
    else
      hue = (r - g) / chroma + 4;
    hue *= 60;
    if (hue < 0) hue += 360;
  }
  const double l = (mx + mn) / 2;
  const double sl = chroma == 0 ? 0 : chroma / (1 - std::fabs(2 * l - 1));
  const double sv = mx == 0 ? 0 : chroma / mx;
  const int h = roundHalfUp(hue);

  Notations out;
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", c.r, c.g, c.b);
  out.hex = hex;
  out.rgb = fmt("rgb(%d, %d, %d)", c.r, c.g, c.b);
  out.hsl = fmt("hsl(%d, %d%%, %d%%)", h, roundHalfUp(sl * 100), roundHalfUp(l * 100));
  out.hsv = fmt("hsv(%d, %d%%, %d%%)", h, roundHalfUp(sv * 100), roundHalfUp(mx * 100));
  return out;
}

Reading read(std::string_view text) {
  Reading reading;
  reading.color = parseColor(text);
  if (reading.color)
    reading.out = notations(*reading.color);
  else
    reading.invalid = !qb::text::isBlank(text);
  return reading;
}

std::string pickerText(const Rgb& c) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
  return hex;
}

}  // namespace qb::color
