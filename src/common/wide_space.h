#pragma once
// The wide white-space set that every tool trims and tests blankness with: space, tab, line feed,
// carriage return, vertical tab, form feed, no-break space, the byte-order mark, the Unicode space
// separators (U+1680, U+2000-U+200A, U+202F, U+205F, U+3000) and the line and paragraph separators.
// Every member lies in the Basic Multilingual Plane, so a UTF-16 unit test is exact too.

namespace qb {

constexpr bool isWideSpace(char32_t c) {
  switch (c) {
    case 0x20: case 0x09: case 0x0A: case 0x0D: case 0x0B: case 0x0C:
    case 0xA0: case 0xFEFF: case 0x1680: case 0x202F: case 0x205F: case 0x3000:
    case 0x2028: case 0x2029:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

}  // namespace qb
