// Unescape: gumbo builds the document tree by the HTML5 parsing algorithm; an explicit stack walks it
// (documents may nest without bound, so no recursion), collecting text, whitespace and CDATA nodes.
// A <template>'s children are its content, which is not part of the DOM tree, so they are skipped.
// The parser records no errors (we show none and they cost time and memory). Its memory comes from a
// GumboArena, dropped whole once the text is collected (no tree walk to free the nodes).
//
// gumbo replaces control characters, noncharacters and (from text typed in the interface) lone
// surrogates in the input with U+FFFD, where the HTML standard keeps them: they are parse errors but
// stay in the text. None of them is special to the tokenizer or the tree builder in any state, so each
// is swapped for two private-use characters before the parse, an escape mark E (U+10FFFD) and a
// stand-in from Plane 16 (U+100000 up), and swapped back in the text afterwards. The pair always
// travels together (both are ordinary characters wherever one goes); an E already in the input is
// written E E, so every input comes back exactly.
//
// gumbo adds up the digits of a numeric character reference in an int without a bound, so a
// reference far beyond U+10FFFF ("&#99999999999") can wrap round to a negative number, which it
// writes as one stray byte where the standard gives U+FFFD. Before the parse, each such reference
// ("&#" or "&#x", its digits, an optional ";") becomes "&#1114112" (just past the range: gumbo gives
// U+FFFD), its ";" if it had one, then E and an overflow stand-in (U+100A00 + n) that numbers the
// original. Where references are decoded, the text holds U+FFFD E S: the pair goes. Where they are
// not (script, style ...), it holds the replacement text and the pair: the original comes back.
#include <gumbo.h>

#include <optional>
#include <vector>

#include "common/html/gumbo_arena.h"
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

constexpr char32_t kOverflow = kStandInEnd;  // kOverflow + n: the n-th overflowing reference
constexpr char32_t kOverflowEnd = kMark;
constexpr std::string_view kPastRange = "&#1114112";

bool isDigitOf(char c, bool hex) {
  return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
}

// Whether significant digits (no leading zeros) name the mark, U+10FFFD.
bool isMarkReference(std::string_view digits, bool hex) {
  if (digits.size() > 7) return false;
  char32_t value = 0;
  for (const char c : digits) {
    const char32_t d = c <= '9' ? char32_t(c - '0') : char32_t((c | 0x20) - 'a' + 10);
    value = value * (hex ? 16 : 10) + d;
  }
  return value == kMark;
}

// The numeric references too long for gumbo's int (all of them beyond U+10FFFF), and those naming
// the mark (decoded, they give it back, not U+FFFD), replaced as described at the top; `originals`
// gets their texts in order. Nothing when there are none.
std::optional<std::string> withoutOverflows(std::string_view text, std::vector<std::string>& originals) {
  std::string out;
  std::size_t copied = 0;
  for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 1)) {
    std::size_t i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex) ++i;
    const std::size_t digits = i;
    while (i < text.size() && text[i] == '0') ++i;
    const std::size_t significant = i;
    while (i < text.size() && isDigitOf(text[i], hex)) ++i;
    if (i == digits) continue;
    // Up to 9 decimal or 7 hexadecimal significant digits the sum fits an int and gumbo decides
    // rightly (U+FFFD past the range); more are always past it. A reference to the mark itself is
    // taken out the same way, or the mark it decodes to would pair with whatever follows it.
    if (i - significant <= (hex ? 7u : 9u) && !isMarkReference(text.substr(significant, i - significant), hex)) continue;
    const bool semicolon = i < text.size() && text[i] == ';';
    const std::size_t end = i + (semicolon ? 1 : 0);
    const std::size_t n = originals.size();
    if (kOverflow + n >= kOverflowEnd) break;  // more than 60 000 of them: the rest stay as they are
    originals.emplace_back(text.substr(at, end - at));
    out.append(text.substr(copied, at - copied));
    out.append(kPastRange);
    if (semicolon) out.push_back(';');
    qb::text::appendUtf8(out, kMark);
    qb::text::appendUtf8(out, kOverflow + static_cast<char32_t>(n));
    copied = end;
    at = end - 1;
  }
  if (originals.empty()) return std::nullopt;
  out.append(text.substr(copied));
  return out;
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

// Puts back what withStandIns and withoutOverflows replaced (`originals`: the overflowing references).
// The text with each mark E written E E.
std::string escapedMarks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const qb::text::Decoded d = qb::text::decodeAt(text, i);
    out.append(text.substr(i, d.len));
    if (d.valid && d.cp == kMark) out.append(text.substr(i, d.len));
    i += d.len;
  }
  return out;
}

// Whether a reference taken out by withoutOverflows names the mark (the others are past the range).
bool decodesToMark(std::string_view reference) {
  std::size_t i = 2;
  const bool hex = i < reference.size() && (reference[i] == 'x' || reference[i] == 'X');
  if (hex) ++i;
  while (i < reference.size() && reference[i] == '0') ++i;
  std::size_t end = reference.size();
  if (end > i && reference[end - 1] == ';') --end;
  return isMarkReference(reference.substr(i, end - i), hex);
}

std::string withoutStandIns(std::string_view text, const std::vector<std::string>& originals) {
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
      if (next.valid && next.cp >= kOverflow && next.cp - kOverflow < originals.size()) {
        // Decoded, the reference is the U+FFFD before the pair (the mark, for a reference to it);
        // not decoded, it is its stand-in text.
        const std::string& original = originals[next.cp - kOverflow];
        const std::string shown = std::string(kPastRange) + (original.back() == ';' ? ";" : "");
        constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
        if (out.size() >= shown.size() && out.compare(out.size() - shown.size(), shown.size(), shown) == 0) {
          out.resize(out.size() - shown.size());
          out.append(original);
        } else if (decodesToMark(original) && out.ends_with(kReplacement)) {
          out.resize(out.size() - kReplacement.size());
          qb::text::appendUtf8(out, kMark);
        }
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
  std::vector<std::string> originals;
  std::optional<std::string> substituted = withStandIns(text);
  std::string_view input = substituted ? std::string_view(*substituted) : text;
  std::optional<std::string> bounded = withoutOverflows(input, originals);
  if (bounded && !substituted) {
    // The input's own marks must be told apart from the pairs: written E E, as withStandIns does.
    substituted = escapedMarks(text);
    originals.clear();
    bounded = withoutOverflows(*substituted, originals);
  }
  if (bounded) input = *bounded;
  std::string out;
  {
    qb::html::GumboArena arena;
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    arena.install(options);
    const GumboOutput* output = gumbo_parse_with_options(&options, input.data(), input.size());
    if (output) collectText(output->root, out);
  }
  return substituted || bounded ? withoutStandIns(out, originals) : out;
}

}  // namespace qb::htmlescape
