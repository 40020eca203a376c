#pragma once
// The shared text layer of the engines and the CLI, without Qt. Engines take and give UTF-8; text
// that comes from the interface arrives as WTF-8 (UTF-8, except that a lone UTF-16 surrogate is kept
// as its own three-byte code point), so that an engine sees exactly the code units the user typed.
//
//   validation   isUtf8 (strict: no overlong forms, no surrogates, nothing above U+10FFFF)
//   decoding     decodeAt: one code point at a byte offset, with its length; never reads past the end
//   encoding     appendUtf8, wtf8FromUtf16, utf16FromWtf8
//   white space  trimWide / isBlank on the wide white-space set (common/wide_space.h)
//   positions    lineColumn: 1-based line and column of a byte offset

#include <cstddef>
#include <string>
#include <string_view>

#include "common/wide_space.h"

namespace qb::text {

bool isUtf8(std::string_view bytes);

struct Decoded {
  char32_t cp = 0;     // the code point, or U+FFFD for a byte that starts no valid sequence
  std::size_t len = 1; // bytes consumed (at least 1)
  bool valid = true;   // false when the bytes at the offset are not well-formed (WTF-8 surrogates count as valid)
};
// Decodes the (W)UTF-8 sequence at `offset` (< bytes.size()).
Decoded decodeAt(std::string_view bytes, std::size_t offset);

void appendUtf8(std::string& out, char32_t cp);  // a surrogate code point is written as WTF-8

// UTF-16 to WTF-8 and back; well-formed pairs become one code point, lone surrogates survive.
std::string wtf8FromUtf16(const char16_t* text, std::size_t length);
std::u16string utf16FromWtf8(std::string_view bytes);
// The same into `out`, which has room for bytes.size() units (never more are needed); returns the
// number of units written.
std::size_t utf16FromWtf8(std::string_view bytes, char16_t* out);

// The text without the wide white-space set at both ends, and whether nothing else is left.
std::string_view trimWide(std::string_view text);
std::string_view trimWideEnd(std::string_view text);  // the end only
bool isBlank(std::string_view text);

// 1-based line and column of a byte offset. Lines end at LF, CR LF or a lone CR; the column counts
// code points (`Unit::CodePoint`) or UTF-16 code units (`Unit::Utf16`) before the offset on its line.
struct LineColumn {
  int line = 1;
  int column = 1;
};
enum class Unit { CodePoint, Utf16 };
LineColumn lineColumn(std::string_view text, std::size_t offset, Unit unit = Unit::CodePoint);

}  // namespace qb::text
