// HTML to Markdown: gumbo's tree (html_tree.h), white space collapsed in place, then every node turned
// into Markdown by the first rule that matches it, children before their parent.
//
// The walk is post-order with an explicit stack: each frame holds the Markdown of the children done
// so far, joined so that where one piece ends in line feeds and the next starts with some, the larger
// count (at most two) stands between them. An element's piece is its rule applied to that content,
// with white space at the edges of an inline element's text moved outside the Markdown it becomes.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/text/script_number.h"
#include "common/text/text.h"
#include "tools/convert/markdown-html/html_tree.h"
#include "tools/convert/markdown-html/markdown_engine.h"

namespace qb::markdown {

namespace {

using html::Node;

// --- small text helpers --------------------------------------------------------------------------

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::size_t leadingNewlines(const std::string& s) {
  std::size_t n = 0;
  while (n < s.size() && s[n] == '\n') ++n;
  return n;
}

std::size_t trailingNewlines(const std::string& s) {
  std::size_t n = 0;
  while (n < s.size() && s[s.size() - 1 - n] == '\n') ++n;
  return n;
}

void join(std::string& output, std::string replacement) {
  const std::size_t tail = trailingNewlines(output);
  const std::size_t head = leadingNewlines(replacement);
  const std::size_t separator = std::min<std::size_t>(std::max(tail, head), 2);
  output.resize(output.size() - tail);
  if (output.empty() && separator == 0) {
    output = std::move(replacement);
    return;
  }
  output.append(separator, '\n');
  output.append(replacement, head, std::string::npos);
}

std::string trimmed(const std::string& s) { return std::string(qb::text::trimWide(s)); }

// Markdown's special characters in a text node, backslash-escaped; at the start of the node only,
// the markers that would open a block.
std::string escapeText(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 8);
  std::size_t i = 0;
  auto startsWith = [&](std::string_view p) { return s.substr(0, p.size()) == p; };
  if (startsWith("-") || startsWith("+ ") || startsWith("=") || startsWith("~~~") || startsWith(">")) {
    out += '\\';
  } else if (!s.empty() && s[0] == '#') {
    std::size_t n = 0;
    while (n < s.size() && s[n] == '#') ++n;
    if (n <= 6 && n < s.size() && s[n] == ' ') out += '\\';
  } else if (!s.empty() && s[0] >= '0' && s[0] <= '9') {
    std::size_t n = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    if (n + 1 < s.size() && s[n] == '.' && s[n + 1] == ' ') {
      out.append(s, 0, n);
      out += '\\';
      i = n;
    }
  }
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\\') {
      out += "\\\\";
      continue;
    }
    if (c == '*' || c == '`' || c == '[' || c == ']' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

// A line break and all the white space after it (more line breaks included) become one line break.
std::string cleanAttribute(std::optional<std::string_view> value) {
  if (!value) return {};
  const std::string_view s = *value;
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '\n') {
      out += s[i++];
      continue;
    }
    out += '\n';
    ++i;
    while (i < s.size()) {
      const qb::text::Decoded d = qb::text::decodeAt(s, i);
      if (!d.valid || !qb::isWideSpace(d.cp)) break;
      i += d.len;
    }
  }
  return out;
}

std::string escapeAddress(std::string_view address) {
  std::string out;
  bool space = false;
  for (char c : address) {
    if (c == '<' || c == '>' || c == '(' || c == ')') out += '\\';
    if (c == ' ') space = true;
    out += c;
  }
  return space ? "<" + out + ">" : out;
}

std::string titlePart(std::optional<std::string_view> title) {
  const std::string t = cleanAttribute(title);
  if (t.empty()) return {};
  std::string out = " \"";
  for (char c : t) {
    if (c == '"') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Every line of `s` with `prefix` in front. Lines end at LF or CR, and at U+2028 and U+2029.
std::string prefixLines(const std::string& s, std::string_view prefix) {
  std::string out;
  out.reserve(s.size() + prefix.size() * 8);
  out += prefix;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    std::size_t len = 0;
    if (s[i] == '\n' || s[i] == '\r') {
      len = 1;
    } else if (s[i] == '\xE2' && i + 2 < s.size() && s[i + 1] == '\x80' && (s[i + 2] == '\xA8' || s[i + 2] == '\xA9')) {
      len = 3;
    } else {
      continue;
    }
    out.append(s, start, i + len - start);
    out += prefix;
    i += len - 1;
    start = i + 1;
  }
  out.append(s, start, std::string::npos);
  return out;
}

// The list number of an `ol` start attribute as a script's Number() reads it (NaN when it is none).
std::string listNumber(std::string_view start, long index) {
  std::string_view t = qb::text::trimWide(start);
  if (t.empty()) return std::to_string(index);
  std::string s(t);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  const bool hexOrOdd = s.find_first_of("xXpP") != std::string::npos && s.rfind("0x", 0) != 0 && s.rfind("0X", 0) != 0;
  if (end != s.c_str() + s.size() || hexOrOdd || s == "inf" || s == "nan") return "NaN";
  const double n = v + static_cast<double>(index);
  return qb::text::scriptNumber(n);
}

// --- what each element holds ---------------------------------------------------------------------

// The text of a node's descendants in document order, visited with a stack.
template <class Visit>
void eachText(Node node, bool backwards, Visit&& visit) {
  std::vector<Node> stack;
  auto pushChildren = [&](Node n) {
    if (backwards) {
      for (Node c = n.first(); c; c = c.next()) stack.push_back(c);
    } else {
      for (Node c = n.last(); c; c = c.prev()) stack.push_back(c);
    }
  };
  pushChildren(node);
  while (!stack.empty()) {
    const Node n = stack.back();
    stack.pop_back();
    if (n.isText()) {
      if (!visit(n.text())) return;
    } else if (n.isElement()) {
      pushChildren(n);
    }
  }
}

std::string textContent(Node node) {
  std::string out;
  eachText(node, false, [&](std::string_view t) {
    out += t;
    return true;
  });
  return out;
}

char firstChar(Node node) {
  char c = 0;
  eachText(node, false, [&](std::string_view t) {
    if (t.empty()) return true;
    c = t.front();
    return false;
  });
  return c;
}

char lastChar(Node node) {
  char c = 0;
  eachText(node, true, [&](std::string_view t) {
    if (t.empty()) return true;
    c = t.back();
    return false;
  });
  return c;
}

struct Edges {
  std::string leading, leadingNonAscii, trailing, trailingNonAscii;
  bool leadingAscii = false, trailingAscii = false;
};

// The white space at both ends of the node's text: `leading` is all of it for a text of white space
// only; the ASCII part of each edge (outermost) can be dropped when a neighbour already has a space.
Edges edgesOf(Node node) {
  Edges e;
  std::string head;  // the leading white space and the first character after it
  bool sawNonSpace = false;
  eachText(node, false, [&](std::string_view t) {
    std::size_t i = 0;
    while (i < t.size()) {
      const qb::text::Decoded d = qb::text::decodeAt(t, i);
      if (!d.valid || !qb::isWideSpace(d.cp)) {
        sawNonSpace = true;
        return false;
      }
      head.append(t, i, d.len);
      i += d.len;
    }
    return true;
  });
  std::size_t ascii = 0;
  while (ascii < head.size() && isAsciiSpace(head[ascii])) ++ascii;
  e.leading = head;
  e.leadingAscii = ascii > 0;
  e.leadingNonAscii = head.substr(ascii);
  if (!sawNonSpace) return e;  // white space only: all of it leads, nothing trails

  std::string tailReversed;  // the trailing white space, collected from the end
  eachText(node, true, [&](std::string_view t) {
    std::size_t end = t.size();
    while (end > 0) {
      std::size_t start = end - 1;
      while (start > 0 && (static_cast<unsigned char>(t[start]) & 0xC0) == 0x80 && end - start < 4) --start;
      const qb::text::Decoded d = qb::text::decodeAt(t, start);
      if (!d.valid || start + d.len != end || !qb::isWideSpace(d.cp)) return false;
      tailReversed.insert(0, t.substr(start, d.len));
      end = start;
    }
    return true;
  });
  std::size_t asciiTail = 0;
  while (asciiTail < tailReversed.size() && isAsciiSpace(tailReversed[tailReversed.size() - 1 - asciiTail]))
    ++asciiTail;
  e.trailing = tailReversed;
  e.trailingAscii = asciiTail > 0;
  e.trailingNonAscii = tailReversed.substr(0, tailReversed.size() - asciiTail);
  return e;
}

bool flankedLeft(Node node) {
  const Node s = node.prev();
  if (!s) return false;
  if (s.isText()) return !s.text().empty() && s.text().back() == ' ';
  if (s.isElement() && !html::isBlock(s)) return lastChar(s) == ' ';
  return false;
}

bool flankedRight(Node node) {
  const Node s = node.next();
  if (!s) return false;
  if (s.isText()) return !s.text().empty() && s.text().front() == ' ';
  if (s.isElement() && !html::isBlock(s)) return firstChar(s) == ' ';
  return false;
}

// An element gives nothing (a blank line if it is a block) when its text is white space only and it
// neither is nor holds an element that counts even when blank.
bool isBlankElement(Node n) {
  return !html::isVoid(n) && !html::isMeaningfulWhenBlank(n) && n.blankText() && !n.holdsKept();
}

// The level of an h1 ... h6 element in the HTML namespace, else 0.
int headingLevel(Node n) {
  if (!n.html()) return 0;
  switch (n.tag()) {
    case GUMBO_TAG_H1: return 1;
    case GUMBO_TAG_H2: return 2;
    case GUMBO_TAG_H3: return 3;
    case GUMBO_TAG_H4: return 4;
    case GUMBO_TAG_H5: return 5;
    case GUMBO_TAG_H6: return 6;
    default: return 0;
  }
}

std::string fencedCode(Node pre) {
  const Node code = pre.first();
  // The language: what follows the first "language-" that is followed by something other than white
  // space, up to the next white space.
  const std::optional<std::string_view> cls = code.attribute("class");
  std::string language;
  for (std::size_t at = cls ? cls->find("language-") : std::string::npos; at != std::string::npos;
       at = cls->find("language-", at + 1)) {
    std::size_t end = at + 9;
    while (end < cls->size()) {
      const qb::text::Decoded d = qb::text::decodeAt(*cls, end);
      if (qb::isWideSpace(d.cp)) break;
      end += d.len;
    }
    if (end > at + 9) {
      language = std::string(cls->substr(at + 9, end - at - 9));
      break;
    }
  }
  std::string text = textContent(code);
  // The fence is longer than any run of three or more backticks that starts a line in the code.
  std::size_t fence = 3;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool lineStart = i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r';
    if (!lineStart || text[i] != '`') continue;
    std::size_t n = 0;
    while (i + n < text.size() && text[i + n] == '`') ++n;
    if (n >= 3 && n >= fence) fence = n + 1;
  }
  if (!text.empty() && text.back() == '\n') text.pop_back();
  const std::string f(fence, '`');
  return "\n\n" + f + language + "\n" + text + "\n" + f + "\n\n";
}

std::string inlineCode(std::string content) {
  if (content.empty()) return {};
  std::string flat;
  flat.reserve(content.size());
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\r') {
      flat += ' ';
      if (i + 1 < content.size() && content[i + 1] == '\n') ++i;
    } else if (content[i] == '\n') {
      flat += ' ';
    } else {
      flat += content[i];
    }
  }
  // One space inside the delimiters when the code starts or ends with a backtick, or starts and ends
  // with a space around something else.
  bool extra = flat.front() == '`' || flat.back() == '`';
  if (!extra && flat.size() >= 3 && flat.front() == ' ' && flat.back() == ' ') {
    for (std::size_t i = 1; i + 1 < flat.size(); ++i)
      if (flat[i] != ' ') {
        extra = true;
        break;
      }
  }
  // The shortest run of backticks that does not occur as a whole run in the code.
  std::vector<bool> runs;
  for (std::size_t i = 0; i < flat.size();) {
    if (flat[i] != '`') {
      ++i;
      continue;
    }
    std::size_t n = 0;
    while (i + n < flat.size() && flat[i + n] == '`') ++n;
    if (runs.size() <= n) runs.resize(n + 1, false);
    runs[n] = true;
    i += n;
  }
  std::size_t d = 1;
  while (d < runs.size() && runs[d]) ++d;
  const std::string delimiter(d, '`');
  const std::string pad = extra ? " " : "";
  return delimiter + pad + flat + pad + delimiter;
}

// `index`: the number of elements before the item among its siblings.
std::string listItem(Node li, long index, std::string content) {
  std::string prefix = "*   ";
  const Node parent = li.parent();
  if (parent && parent.is(GUMBO_TAG_OL)) {
    const std::optional<std::string_view> start = parent.attribute("start");
    const std::string number = start && !start->empty() ? listNumber(*start, index) : std::to_string(index + 1);
    prefix = number + ".  ";
  }
  std::size_t lead = leadingNewlines(content);
  content.erase(0, lead);
  const std::size_t tail = trailingNewlines(content);
  if (tail > 1) content.resize(content.size() - tail + 1);
  std::string indented;
  indented.reserve(content.size() + 64);
  const std::string indent(prefix.size(), ' ');
  for (std::size_t start = 0;;) {
    const std::size_t lf = content.find('\n', start);
    if (lf == std::string::npos) {
      indented.append(content, start, std::string::npos);
      break;
    }
    indented.append(content, start, lf + 1 - start);
    indented += indent;
    start = lf + 1;
  }
  const bool endsInNewline = !indented.empty() && indented.back() == '\n';
  return prefix + indented + (li.next() && !endsInNewline ? "\n" : "");
}

std::string applyRule(Node n, long index, std::string content) {
  if (isBlankElement(n)) return html::isBlock(n) ? "\n\n" : "";
  if (const int level = headingLevel(n))
    return "\n\n" + std::string(static_cast<std::size_t>(level), '#') + " " + content + "\n\n";
  switch (n.tag()) {
    case GUMBO_TAG_P: return "\n\n" + content + "\n\n";
    case GUMBO_TAG_BR: return "  \n";
    case GUMBO_TAG_BLOCKQUOTE: {
      std::size_t lead = leadingNewlines(content);
      content.erase(0, lead);
      content.resize(content.size() - trailingNewlines(content));
      return "\n\n" + prefixLines(content, "> ") + "\n\n";
    }
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL: {
      const Node parent = n.parent();
      if (parent && parent.is(GUMBO_TAG_LI) && parent.lastElementChild() == n) return "\n" + content;
      return "\n\n" + content + "\n\n";
    }
    case GUMBO_TAG_LI: return listItem(n, index, std::move(content));
    case GUMBO_TAG_PRE:
      if (const Node first = n.first(); first && first.is(GUMBO_TAG_CODE)) return fencedCode(n);
      break;
    case GUMBO_TAG_HR: return "\n\n* * *\n\n";
    case GUMBO_TAG_A: {
      const std::optional<std::string_view> href = n.attribute("href");
      if (href && !href->empty()) return "[" + content + "](" + escapeAddress(*href) + titlePart(n.attribute("title")) + ")";
      break;
    }
    case GUMBO_TAG_EM:
    case GUMBO_TAG_I: return qb::text::isBlank(content) ? "" : "_" + content + "_";
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_B: return qb::text::isBlank(content) ? "" : "**" + content + "**";
    case GUMBO_TAG_CODE: {
      const bool alone = !n.prev() && !n.next();
      const Node parent = n.parent();
      if (!(parent && parent.is(GUMBO_TAG_PRE) && alone)) return inlineCode(std::move(content));
      break;
    }
    case GUMBO_TAG_IMG: {
      const std::optional<std::string_view> src = n.attribute("src");
      if (!src || src->empty()) return {};
      return "![" + escapeText(cleanAttribute(n.attribute("alt"))) + "](" + escapeAddress(*src) +
             titlePart(n.attribute("title")) + ")";
    }
    default: break;
  }
  return html::isBlock(n) ? "\n\n" + content + "\n\n" : content;
}

std::string replacementFor(Node n, long index, std::string content) {
  std::string leading, trailing;
  if (!html::isBlock(n)) {
    Edges e = edgesOf(n);
    leading = e.leadingAscii && flankedLeft(n) ? e.leadingNonAscii : e.leading;
    trailing = e.trailingAscii && flankedRight(n) ? e.trailingNonAscii : e.trailing;
  }
  if (!leading.empty() || !trailing.empty()) content = trimmed(content);
  std::string piece = applyRule(n, index, std::move(content));
  if (leading.empty() && trailing.empty()) return piece;
  return leading + piece + trailing;
}

}  // namespace

qb::Result<std::string> htmlToMarkdown(std::string_view input) {
  const html::Document document(input);
  const Node root = document.root();
  html::collapseWhiteSpace(root);

  struct Frame {
    Node node;
    unsigned next;  // index of the next child to visit
    bool code;  // inside a `code` element: text stays literal
    long index;  // elements before this one among its siblings (a list item's number)
    long elements = 0;  // child elements entered so far
    std::string output;
  };
  // Markdown nests by prefixing every line, so the text grows with the nesting and each level rewrites
  // all of it; bounding the depth keeps a pathological paste from taking minutes.
  constexpr std::size_t kMaxDepth = 256;
  constexpr int kMaxPrefixDepth = 32;
  int prefixDepth = 0;
  auto prefixes = [](Node n) { return n.is(GUMBO_TAG_BLOCKQUOTE) || n.is(GUMBO_TAG_LI); };
  std::vector<Frame> frames;
  frames.push_back({root, 0, false, 0, 0, {}});
  std::string result;
  while (!frames.empty()) {
    Frame& top = frames.back();
    if (top.next < top.node.childCount()) {
      const Node c = top.node.child(top.next++);
      if (c.removed()) continue;
      if (c.isText()) {
        const std::string_view text = c.text();
        if (!qb::text::isBlank(text)) top.node.setTextBelow();
        join(top.output, top.code ? std::string(text) : escapeText(text));
      } else if (c.isElement()) {
        if (frames.size() > kMaxDepth)
          return qb::Failure::plain("elements nest more than " + std::to_string(kMaxDepth) + " levels deep");
        if (prefixes(c) && ++prefixDepth > kMaxPrefixDepth)
          return qb::Failure::plain("lists and quotes nest more than " + std::to_string(kMaxPrefixDepth) +
                                    " levels deep");
        const bool code = top.code || c.is(GUMBO_TAG_CODE);
        const long index = top.elements++;
        frames.push_back({c, 0, code, index, 0, {}});
      } else {
        join(top.output, {});
      }
      continue;
    }
    const Node n = top.node;
    const long index = top.index;
    std::string content = std::move(top.output);
    frames.pop_back();
    if (prefixes(n)) --prefixDepth;
    if (frames.empty()) {
      result = std::move(content);
      break;
    }
    // What the element holds is known now that all its children are done (their texts marked it as
    // they were joined); it passes on to its parent: text that is not white space only, and an
    // element below that counts even when blank.
    const Node parent = frames.back().node;
    if (!n.blankText()) parent.setTextBelow();
    if (n.holdsKept() || html::isVoid(n) || html::isMeaningfulWhenBlank(n)) parent.setHoldsKept();
    join(frames.back().output, replacementFor(n, index, std::move(content)));
  }

  // Tabs and line breaks at the start, and all white space at the end, go.
  std::size_t begin = 0;
  while (begin < result.size() && (result[begin] == '\t' || result[begin] == '\r' || result[begin] == '\n')) ++begin;
  std::string_view rest = std::string_view(result).substr(begin);
  const std::string_view core = qb::text::trimWide(rest);
  const std::size_t end = static_cast<std::size_t>(core.data() - rest.data()) + core.size();
  return std::string(rest.substr(0, core.empty() ? 0 : end));
}

qb::Result<std::string> convert(std::string_view text, Direction direction) {
  if (qb::text::isBlank(text)) return std::string();
  return direction == Direction::ToHtml ? markdownToHtml(text) : htmlToMarkdown(text);
}

}  // namespace qb::markdown
