#pragma once
// A double as text the way a script's number-to-text conversion writes it: "1", "0.1", "1.5e+21",
// "1e-7", never more digits than reading the text back needs.

#include <cstddef>
#include <string>

namespace qb::text {

inline constexpr std::size_t kScriptNumberMax = 32;

// Finite values only; writes at most kScriptNumberMax bytes and returns the length.
std::size_t formatScriptNumber(double value, char* out);

// Any value; NaN and the infinities as "NaN", "Infinity" and "-Infinity".
std::string scriptNumber(double value);

}  // namespace qb::text
