// Unescape: gumbo builds the document tree by the HTML5 parsing algorithm; an explicit stack walks it
// (documents may nest without bound, so no recursion), collecting text, whitespace and CDATA nodes.
// A <template>'s children are its content, which is not part of the DOM tree, so they are skipped.
// The parser records no errors (we show none and they cost time and memory).
#include <gumbo.h>

#include <vector>

#include "tools/convert/html-escape/html_escape.h"

namespace qb::htmlescape {

namespace {

void collectText(const GumboNode* root, std::string& out) {
  std::vector<const GumboNode*> stack{root};
  while (!stack.empty()) {
    const GumboNode* node = stack.back();
    stack.pop_back();
    switch (node->type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        out.append(node->v.text.text);
        break;
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE: {
        if (node->type == GUMBO_NODE_TEMPLATE || node->v.element.tag == GUMBO_TAG_TEMPLATE) break;
        const GumboVector& children = node->v.element.children;
        for (unsigned i = children.length; i > 0; --i) stack.push_back(static_cast<const GumboNode*>(children.data[i - 1]));
        break;
      }
      default:  // comments, the document
        break;
    }
  }
}

}  // namespace

std::string unescape(std::string_view text) {
  if (text.empty()) return {};
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  GumboOutput* output = gumbo_parse_with_options(&options, text.data(), text.size());
  std::string out;
  if (output) {
    collectText(output->root, out);
    gumbo_destroy_output(&options, output);
  }
  return out;
}

}  // namespace qb::htmlescape
