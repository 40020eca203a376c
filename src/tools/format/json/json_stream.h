#pragma once
// Formatting without a value tree, for printing to a sink when keys are not sorted.
//
//   check (json_stream_scan.cpp)  one pass that decides, without building anything but a stack of the
//                                 open objects' keys, whether the text is valid and whether every
//                                 object prints in input order (no repeated key, no integer key)
//   print (json_stream_print.cpp) a second pass over the checked text that turns its tokens straight
//                                 into the printed text, piece by piece
//   side by side (json_stream_parallel.cpp) that pass cut at marks the check leaves, the pieces
//                                 printed ahead on worker threads and handed on in order
//
// The two passes together hold only the input, so memory stays near the input's size whatever the
// document. A text the check does not pass goes the tree's way (json_parse.cpp), which reports the
// failure or reorders the members: the outputs and messages are the tree's in every case.

#include <cstdint>
#include <limits>
#include <memory>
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

struct PrintMark {
  std::size_t offset;
  std::size_t depth;  // containers open there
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
  // Places about every megabyte where printing can start: right after a value, at a known depth.
  std::vector<PrintMark> marks;
};

StreamCheck checkForStreaming(std::string_view input, StreamScratch& scratch);

// Prints a text that checkForStreaming() found Printable, as print() prints its tree.
void printStreaming(std::string_view input, const char* unit, std::size_t unitLength, const Sink& sink);

// The same, with worker threads printing pieces ahead between the check's marks (for large texts).
void printSideBySide(std::string_view input, const std::vector<PrintMark>& marks, const char* unit,
                     std::size_t unitLength, const Sink& sink);

// The same printer in steps, from a mark on (see StreamScratch::marks), for printing pieces of a
// checked text side by side: each call goes on from where the last one stopped.
class StreamPrinter {
 public:
  StreamPrinter(std::string_view input, const char* unit, std::size_t unitLength, PrintMark from = {0, 0});
  ~StreamPrinter();
  StreamPrinter(const StreamPrinter&) = delete;
  StreamPrinter& operator=(const StreamPrinter&) = delete;

  // Prints the tokens that start before byte `limit` (the text's size, or a mark) and hands all of
  // it to `sink` before returning. With a `budget` (printing into memory), stops at the first token
  // after printing that many bytes, or before a string too long to hold in pieces.
  void print(std::size_t limit, const Sink& sink, std::size_t budget = std::numeric_limits<std::size_t>::max());
  std::size_t position() const { return std::size_t(p_ - begin_); }  // where printing goes on

 private:
  const unsigned char* p_;
  const unsigned char* const begin_;
  const unsigned char* const end_;
  const char* const unit_;
  const std::size_t unitLength_;
  std::unique_ptr<char[]> buffer_;
  std::string pad_;  // a line feed, then the indent unit once per open level
  std::unique_ptr<char[]> decoded_;  // the current string's text, when it has escapes
  std::size_t decodedCapacity_ = 0;
};

// Decodes the checked string body at `from` (after its opening quote) as the parser decodes it
// (escapes resolved, surrogate halves that meet joined) into `out`, which has room for the body's
// length: decoding never lengthens a string. Returns the end of the decoded text and moves `from`
// past the closing quote.
char* decodeCheckedString(const unsigned char*& from, char* out);

// Escapes decoded string bytes [from, to) into `out`, which has room for six bytes per input byte:
// what JSON requires, and lone surrogates as \u escapes. Returns the end of what was written.
char* escapeInto(const unsigned char* from, const unsigned char* to, char* out);

}  // namespace qb::json::detail
