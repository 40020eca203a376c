#pragma once
// The parse events the writers consume, in document order. Text is delivered whole: one call per text
// node (adjacent character data and expanded entity text joined), so a writer can tell a white-space
// node from a significant one. Names are qualified as written ("x:a").

#include <string_view>
#include <vector>

namespace qb::xml {

struct Attribute {
  std::string_view name;   // qualified name, "xmlns" / "xmlns:p" for namespace declarations
  std::string_view value;  // replaced and normalised value, not escaped
};

class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void doctype(std::string_view name, std::string_view publicId, std::string_view systemId) = 0;
  virtual void startElement(std::string_view name, const std::vector<Attribute>& attributes) = 0;
  virtual void endElement(std::string_view name) = 0;
  virtual void text(std::string_view text) = 0;
  virtual void cdata(std::string_view content) = 0;
  virtual void comment(std::string_view content) = 0;
  virtual void processingInstruction(std::string_view target, std::string_view data) = 0;
};

// Parses `text`; on success every event has gone to `sink` and the result is empty. On failure the
// message describes the first error ("… at line L, column C"); the sink may have seen a prefix.
std::string parseXml(std::string_view text, EventSink& sink, bool& ok);

}  // namespace qb::xml
