#pragma once
// Formatting without a value tree, for printing to a sink when keys are not sorted.
//
//   check (json_stream_scan.cpp)  one pass that decides, without building anything but a stack of the
//                                 open objects' keys, whether the text is valid and whether every
//                                 object prints in input order (no repeated key, no integer key)
//   print (json_stream_print.cpp) a second pass over the checked text that turns its tokens straight
//                                 into the printed text, piece by piece
//
// The two passes together hold only the input, so memory stays near the input's size whatever the
// document. A text the check does not pass goes the tree's way (json_parse.cpp), which reports the
// failure or reorders the members: the outputs and messages are the tree's in every case.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/format/json/json_engine.h"
#include "tools/format/json/json_tree.h"

namespace qb::json::detail {

enum class StreamCheck {
  Printable,  // valid, and the tree would print every object in input order
  NeedsTree,  // valid as far as checked, but some object has a repeated or integer key
  Invalid,    // not valid (or too deep, or too large): the tree's parser says why
};

// A key of an open object: a view into the input, or (decoded from escapes) into the key arena.
struct OpenKey {
  std::uint64_t fingerprint;
  std::uint32_t offset;
  std::uint32_t length;
  bool decoded;
};

struct OpenContainer {
  std::uint32_t firstKey;    // this object's first key in the key stack
  std::uint32_t arenaStart;  // the key arena's size when the object opened
  bool object;
};

// The check's working memory, kept between runs by a workspace.
struct StreamScratch {
  Stack<OpenKey> keys;
  Stack<OpenContainer> open;
  std::string arena;
  std::vector<OpenKey> sorted;  // a large object's keys, ordered by fingerprint
};

StreamCheck checkForStreaming(std::string_view input, StreamScratch& scratch);

// Prints a text that checkForStreaming() found Printable, as print() prints its tree.
void printStreaming(std::string_view input, const char* unit, std::size_t unitLength, const Sink& sink);

// Decodes the checked string body at `from` (after its opening quote) as the parser decodes it
// (escapes resolved, surrogate halves that meet joined) into `out`, which has room for the body's
// length: decoding never lengthens a string. Returns the end of the decoded text and moves `from`
// past the closing quote.
char* decodeCheckedString(const unsigned char*& from, char* out);

// Escapes decoded string bytes [from, to) into `out`, which has room for six bytes per input byte:
// what JSON requires, and lone surrogates as \u escapes. Returns the end of what was written.
char* escapeInto(const unsigned char* from, const unsigned char* to, char* out);

}  // namespace qb::json::detail
