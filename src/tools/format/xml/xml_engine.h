#pragma once
// The XML formatter's engine: one pure function from text and mode to the printed text or a failure.
//
//   parse  (xml_parse.cpp)  libxml2's SAX2 parser checks well-formedness and namespaces and reports
//                           the document as a stream of events; no tree of libxml2's is built for the
//                           content, so memory stays a small multiple of the input. Nothing is read
//                           from the network or the disk: no DTD is loaded, no external entity is
//                           resolved, and entity expansion is bounded by libxml2's amplification check.
//   print  (xml_print.cpp)  two writers of those events: the indented printer (format) and the
//                           serialiser whose white space between tags is then removed (minify).
//
// Text is UTF-8 (WTF-8 from the interface: a lone surrogate is not XML and is reported as an error).

#include <string>
#include <string_view>

#include "common/choice.h"
#include "common/failure.h"

namespace qb::xml {

enum class Mode { Format, Minify };

inline constexpr qb::Choice<Mode> kModes[] = {
    {Mode::Format, "format", "tools.xml-format.format", {}},
    {Mode::Minify, "minify", "tools.xml-format.minify", {}},
};

struct Options {
  Mode mode = Mode::Format;
};

// Blank input (wide white space only) gives an empty text. A failure carries the parser's description
// of the first error with its line and column ("… at line 3, column 7"); callers put the tool's
// "Invalid XML" label in front of it.
qb::Result<std::string> formatXml(std::string_view text, const Options& options);

}  // namespace qb::xml
