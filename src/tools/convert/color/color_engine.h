#pragma once
// Colour converter engine: reads an opaque 8-bit RGB colour from hexadecimal text (3 or 6 digits,
// one optional "#", either case, white space around) and writes it as HEX, RGB, HSL and HSV.
// HSL and HSV share one hue; every rounding is to the nearest whole number with halves up.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qb::color {

struct Rgb {
  int r = 0, g = 0, b = 0;  // 0-255 each
  bool operator==(const Rgb&) const = default;
};

// The colour of a text, or none (invalid or blank).
std::optional<Rgb> parseColor(std::string_view text);

// The four notations, in display order.
struct Notations {
  std::string hex;  // "#18A058"
  std::string rgb;  // "rgb(24, 160, 88)"
  std::string hsl;  // "hsl(148, 74%, 36%)"
  std::string hsv;  // "hsv(148, 85%, 63%)"
};
Notations notations(const Rgb& color);

// What the view shows for a text: the notations when there is a colour; `invalid` when the text is
// not blank and gives no colour (then every notation is empty).
struct Reading {
  std::optional<Rgb> color;
  Notations out;
  bool invalid = false;
};
Reading read(std::string_view text);

// "#" and six lower-case digits: the form the picker is preset with.
std::string pickerText(const Rgb& color);

// The labels of the four notations, fixed in every locale.
inline constexpr std::array<const char*, 4> kLabels = {"HEX", "RGB", "HSL", "HSV"};

}  // namespace qb::color
