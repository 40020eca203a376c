// Unescape: gumbo builds the document tree by the HTML5 parsing algorithm; an explicit stack walks it
// (documents may nest without bound, so no recursion), collecting text, whitespace and CDATA nodes.
// A <template>'s children are its content, which is not part of the DOM tree, so they are skipped.
// The parser records no errors (we show none and they cost time and memory).
//
// gumbo replaces control characters, noncharacters and (from text typed in the interface) lone
// surrogates in the input with U+FFFD, where the HTML standard keeps them: they are parse errors but
// stay in the text. None of them is special to the tokenizer or the tree builder in any state, so each
// is swapped for two private-use characters before the parse, an escape mark E (U+10FFFD) and a
// stand-in from Plane 16 (U+100000 up), and swapped back in the text afterwards. The pair always
// travels together (both are ordinary characters wherever one goes); an E already in the input is
// written E E, so every input comes back exactly.
#include <gumbo.h>

#include <optional>
#include <vector>

#include "common/text/text.h"
#include "tools/convert/html-escape/html_escape.h"

namespace qb::htmlescape {

namespace {

constexpr char32_t kStandIn = 0x100000;
constexpr char32_t kStandInEnd = kStandIn + 0xA00;
constexpr char32_t kMark = 0x10FFFD;

// The stand-in offset of a code point gumbo would replace, or -1.
int standInOffset(char32_t cp) {
  if ((cp >= 0x01 && cp <= 0x08) || cp == 0x0B || (cp >= 0x0E && cp <= 0x1F) || (cp >= 0x7F && cp <= 0x9F))
    return static_cast<int>(cp);
  if (cp >= 0xFDD0 && cp <= 0xFDEF) return static_cast<int>(0x100 + (cp - 0xFDD0));
  if ((cp & 0xFFFE) == 0xFFFE) return static_cast<int>(0x120 + ((cp >> 16) << 1) + (cp & 1));
  if (cp >= 0xD800 && cp <= 0xDFFF) return static_cast<int>(0x200 + (cp - 0xD800));
  return -1;
}

char32_t fromStandIn(char32_t cp) {
  const char32_t off = cp - kStandIn;
  if (off < 0x100) return off;
  if (off < 0x120) return 0xFDD0 + (off - 0x100);
  if (off < 0x200) return (((off - 0x120) >> 1) << 16) | 0xFFFE | ((off - 0x120) & 1);
  return 0xD800 + (off - 0x200);
}

// Bytes that may begin a code point needing a stand-in; text without any needs no second look.
bool mayNeedStandIns(std::string_view text) {
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 0x01 && c <= 0x08) || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F || c == 0xC2 || c == 0xED ||
        c == 0xEF || c >= 0xF0)
      return true;
  }
  return false;
}

// The input with stand-ins, or nothing when no character needs one.
std::optional<std::string> withStandIns(std::string_view text) {
  if (!mayNeedStandIns(text)) return std::nullopt;
  std::string out;
  out.reserve(text.size() + 16);
  bool any = false;
  for (std::size_t i = 0; i < text.size();) {
    const qb::text::Decoded d = qb::text::decodeAt(text, i);
    const int off = d.valid ? standInOffset(d.cp) : -1;
    if (off >= 0) {
      qb::text::appendUtf8(out, kMark);
      qb::text::appendUtf8(out, kStandIn + static_cast<char32_t>(off));
      any = true;
    } else if (d.valid && d.cp == kMark) {
      qb::text::appendUtf8(out, kMark);
      qb::text::appendUtf8(out, kMark);
    } else {
      out.append(text.substr(i, d.len));
    }
    i += d.len;
  }
  if (!any) return std::nullopt;
  return out;
}

std::string withoutStandIns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const qb::text::Decoded d = qb::text::decodeAt(text, i);
    if (d.valid && d.cp == kMark && i + d.len < text.size()) {
      const qb::text::Decoded next = qb::text::decodeAt(text, i + d.len);
      if (next.valid && (next.cp == kMark || (next.cp >= kStandIn && next.cp < kStandInEnd))) {
        qb::text::appendUtf8(out, next.cp == kMark ? kMark : fromStandIn(next.cp));
        i += d.len + next.len;
        continue;
      }
    }
    out.append(text.substr(i, d.len));
    i += d.len;
  }
  return out;
}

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
  const std::optional<std::string> substituted = withStandIns(text);
  const std::string_view input = substituted ? std::string_view(*substituted) : text;
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  GumboOutput* output = gumbo_parse_with_options(&options, input.data(), input.size());
  std::string out;
  if (output) {
    collectText(output->root, out);
    gumbo_destroy_output(&options, output);
  }
  return substituted ? withoutStandIns(out) : out;
}

}  // namespace qb::htmlescape
