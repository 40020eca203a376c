#pragma once
// Radix converter engine: a non-negative integer of any size, written in base 2, 8, 10 or 16 with the
// source base's own prefix allowed ("0b", "0o", "0x"; base 10 has none), shown in all four bases.
// GMP does the arithmetic; reading is ours, since GMP's own reader accepts inner white space.
//
// A number can be read once and its digits written one base at a time in pieces (the CLI streams
// them), so that a number of ten million digits never has its four outputs held at once.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "common/choice.h"

namespace qb::radix {

enum class Base { Bin = 2, Oct = 8, Dec = 10, Hex = 16 };

inline constexpr qb::Choice<Base> kBases[] = {
    {Base::Bin, "2", {}, "BIN"},
    {Base::Oct, "8", {}, "OCT"},
    {Base::Dec, "10", {}, "DEC"},
    {Base::Hex, "16", {}, "HEX"},
};

// The output bases in display order.
inline constexpr std::array<Base, 4> kOutputBases = {Base::Bin, Base::Oct, Base::Dec, Base::Hex};

struct Reading;

// A non-negative integer of any size.
class Number {
 public:
  Number();
  ~Number();
  Number(Number&&) noexcept;
  Number& operator=(Number&&) noexcept;

  // Its digits in `base`: hexadecimal letters upper-case, no prefix, sign, grouping or leading
  // zeros ("0" for zero). `write` gives the same text to `sink` in pieces.
  std::string digits(Base base) const;
  void write(Base base, const std::function<void(std::string_view)>& sink) const;

 private:
  struct Value;
  std::unique_ptr<Value> value_;
  friend Reading read(std::string_view text, Base source);
};

// What a text reads as: nothing (blank), not a number, or a number.
struct Reading {
  enum class Kind { Blank, Invalid, Value } kind = Kind::Blank;
  Number number;  // set for Kind::Value
};
Reading read(std::string_view text, Base source);

// The four outputs in display order: binary, octal, decimal, hexadecimal, as Number::digits writes
// them. `invalid` is set when the text is not blank and gives no value; blank text gives four empty
// outputs and no error.
struct Conversion {
  std::array<std::string, 4> digits;
  bool invalid = false;
  bool empty() const { return digits[0].empty(); }
};
Conversion convert(std::string_view text, Base source);

// Catalogue keys of the four output labels, in display order.
inline constexpr std::array<const char*, 4> kLabelKeys = {"tools.binary.binary", "tools.binary.octal",
                                                           "tools.binary.decimal", "tools.binary.hexadecimal"};

}  // namespace qb::radix
