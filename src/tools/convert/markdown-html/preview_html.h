#pragma once
// The preview's HTML: the converter's output reduced to what a read-only rich-text area shows at once
// and safely. Parsed by the WHATWG algorithm (gumbo), then written back with a fixed set of elements
// (text structure, lists, tables, emphasis, code, links without anywhere to go) and only the
// attributes that shape them (table cell alignment, list start). Scripts, styles, frames, forms,
// embedded objects and event handlers are gone with their content; an image becomes its alternative
// text; a task box becomes a box glyph. Nothing in the result can load or run anything.
//
// A large document is previewed in part: the HTML is cut at the last block end before `limit`
// bytes, and `truncated` says so.

#include <cstddef>
#include <string>
#include <string_view>

namespace qb::markdown {

struct Preview {
  std::string html;
  bool truncated = false;
};

Preview previewHtml(std::string_view html, std::size_t limit);

}  // namespace qb::markdown
