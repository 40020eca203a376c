// The converter's view of gumbo's tree (html_tree.h), and the white-space collapsing walk, which
// visits nodes in document order without recursion.

#include "tools/convert/markdown-html/html_tree.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace qb::markdown::html {

namespace {

unsigned char classesOf(std::string_view name) {
  static constexpr std::string_view blocks[] = {
      "address", "article", "aside",  "audio",   "blockquote", "body",   "canvas",   "center", "dd",
      "dir",     "div",     "dl",     "dt",      "fieldset",   "figcaption", "figure", "footer", "form",
      "frameset", "h1",     "h2",     "h3",      "h4",         "h5",     "h6",       "header", "hgroup",
      "hr",      "html",    "isindex", "li",     "main",       "menu",   "nav",      "noframes", "noscript",
      "ol",      "output",  "p",      "pre",     "section",    "table",  "tbody",    "td",     "tfoot",
      "th",      "thead",   "tr",     "ul"};
  static constexpr std::string_view voids[] = {"area", "base",   "br",   "col",  "command", "embed",
                                                "hr",   "img",    "input", "keygen", "link", "meta",
                                                "param", "source", "track", "wbr"};
  static constexpr std::string_view meaningful[] = {"a",  "table",  "thead",  "tbody", "tfoot", "th",
                                                     "td", "iframe", "script", "audio", "video"};
  auto in = [&](const std::string_view* list, std::size_t count) {
    return std::find(list, list + count, name) != list + count;
  };
  return static_cast<unsigned char>((in(blocks, std::size(blocks)) ? kBlock : 0) |
                                    (in(voids, std::size(voids)) ? kVoid : 0) |
                                    (in(meaningful, std::size(meaningful)) ? kMeaningful : 0));
}

// The classes of every known tag, worked out once.
const std::array<unsigned char, GUMBO_TAG_LAST + 1>& knownClasses() {
  static const std::array<unsigned char, GUMBO_TAG_LAST + 1> table = [] {
    std::array<unsigned char, GUMBO_TAG_LAST + 1> t{};
    for (int i = 0; i < GUMBO_TAG_UNKNOWN; ++i)
      t[static_cast<std::size_t>(i)] = classesOf(gumbo_normalized_tagname(static_cast<GumboTag>(i)));
    return t;
  }();
  return table;
}

// An unknown element's classes, by its lower-case tag name as written.
unsigned char unknownTagClasses(const GumboElement& e) {
  GumboStringPiece piece = e.original_tag;
  gumbo_tag_from_original_text(&piece);
  std::string name(piece.data, piece.length);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return classesOf(name);
}

}  // namespace

unsigned char Node::classes() const {
  if (!isElement() || isRoot()) return 0;
  const GumboTag t = node_->v.element.tag;
  if (t != GUMBO_TAG_UNKNOWN) return knownClasses()[static_cast<std::size_t>(t)];
  if (!has(kClassesKnown)) set(kClassesKnown | (unsigned{unknownTagClasses(node_->v.element)} << kClassShift));
  return static_cast<unsigned char>((flags() >> kClassShift) & 7u);
}

std::optional<std::string_view> Node::attribute(std::string_view key) const {
  const GumboVector& attrs = node_->v.element.attributes;
  for (unsigned a = 0; a < attrs.length; ++a) {
    const auto* attr = static_cast<const GumboAttribute*>(attrs.data[a]);
    if (key == attr->name) return std::string_view(attr->value);
  }
  return std::nullopt;
}

const GumboVector* Node::siblings() const {
  return isRoot() ? nullptr : &node_->parent->v.element.children;
}

std::size_t Node::index() const {
  const GumboVector& kids = node_->parent->v.element.children;
  const std::size_t i = node_->index_within_parent;
  if (i < kids.length && kids.data[i] == node_) return i;
  for (unsigned k = 0; k < kids.length; ++k)  // gumbo keeps the index; this is only a safeguard
    if (kids.data[k] == node_) return k;
  return kids.length;
}

Node Node::first() const {
  if (node_->type != GUMBO_NODE_ELEMENT) return {};
  const GumboVector& kids = node_->v.element.children;
  for (unsigned k = 0; k < kids.length; ++k) {
    const Node c(static_cast<GumboNode*>(kids.data[k]));
    if (!c.removed()) return c;
  }
  return {};
}

Node Node::last() const {
  if (node_->type != GUMBO_NODE_ELEMENT) return {};
  const GumboVector& kids = node_->v.element.children;
  for (unsigned k = kids.length; k-- > 0;) {
    const Node c(static_cast<GumboNode*>(kids.data[k]));
    if (!c.removed()) return c;
  }
  return {};
}

Node Node::next() const {
  const GumboVector* kids = siblings();
  if (!kids) return {};
  for (std::size_t k = index() + 1; k < kids->length; ++k) {
    const Node c(static_cast<GumboNode*>(kids->data[k]));
    if (!c.removed()) return c;
  }
  return {};
}

Node Node::prev() const {
  const GumboVector* kids = siblings();
  if (!kids) return {};
  for (std::size_t k = index(); k-- > 0;) {
    const Node c(static_cast<GumboNode*>(kids->data[k]));
    if (!c.removed()) return c;
  }
  return {};
}

Node Node::firstElementChild() const {
  for (Node c = first(); c; c = c.next())
    if (c.isElement()) return c;
  return {};
}

Node Node::lastElementChild() const {
  for (Node c = last(); c; c = c.prev())
    if (c.isElement()) return c;
  return {};
}

void Node::setText(std::string_view text) const {
  // gumbo allocated the text with room for its zero; a text no longer than before fits in place.
  char* buffer = const_cast<char*>(node_->v.text.text);
  if (text.data() != buffer) std::memmove(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
}

Document::Document(std::string_view html) {
  // The input is parsed as the content of an element in a body (a fragment with a `div` as its
  // context), so html, head and body tags in it are dropped by the parser, as they are for any content
  // of a body; the fragment's nodes are the children of the root gumbo returns.
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // keep no error records: the conversion never reports them
  options.fragment_context = GUMBO_TAG_DIV;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  arena_.install(options);
  output_ = gumbo_parse_with_options(&options, html.data(), html.size());
  root_ = Node(output_->root);
}

Document::~Document() = default;  // the arena frees the tree without walking it

bool isBlock(Node n) { return n && n.isElement() && n.html() && (n.classes() & kBlock); }
bool isVoid(Node n) { return n && n.isElement() && n.html() && (n.classes() & kVoid); }
bool isMeaningfulWhenBlank(Node n) { return n && n.isElement() && n.html() && (n.classes() & kMeaningful); }

namespace {

bool isPre(Node n) { return n.is(GUMBO_TAG_PRE); }

// The next node of the walk: into the children, unless coming back up from them or at a `pre`.
Node nextInWalk(Node prev, Node current) {
  if ((prev && prev.parent() == current) || isPre(current)) {
    const Node next = current.next();
    return next ? next : current.parent();
  }
  if (const Node first = current.first()) return first;
  const Node next = current.next();
  return next ? next : current.parent();
}

Node removeAndAdvance(Node node) {
  const Node next = node.next();
  const Node after = next ? next : node.parent();
  node.remove();
  return after;
}

bool isFoldedSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Runs of spaces, tabs and line breaks as one space, written over the text itself; with
// `dropLeadingSpace`, a space that would start the result is left out. Returns the new length.
std::size_t collapseRunsInPlace(char* s, std::size_t size, bool dropLeadingSpace) {
  std::size_t out = 0;
  bool inRun = false;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = s[i];
    if (isFoldedSpace(c)) {
      if (!inRun && !(out == 0 && dropLeadingSpace)) s[out++] = ' ';
      inRun = true;
    } else {
      s[out++] = c;
      inRun = false;
    }
  }
  return out;
}

void dropTrailingSpace(Node text) {
  const std::string_view t = text.text();
  if (!t.empty() && t.back() == ' ') text.setText(t.substr(0, t.size() - 1));
}

}  // namespace

void collapseWhiteSpace(Node root) {
  if (!root.first() || isPre(root)) return;
  Node prevText;
  bool keepLeadingSpace = false;
  Node prev;
  Node node = nextInWalk(prev, root);
  while (node != root) {
    if (node.isText()) {
      const bool afterSpace = !prevText || (!prevText.text().empty() && prevText.text().back() == ' ');
      const std::string_view text = node.text();
      const std::size_t length = collapseRunsInPlace(const_cast<char*>(text.data()), text.size(),
                                                     afterSpace && !keepLeadingSpace);
      if (length == 0) {
        node = removeAndAdvance(node);
        continue;
      }
      const_cast<char*>(text.data())[length] = '\0';
      prevText = node;
    } else if (node.isElement()) {
      if (isBlock(node) || node.is(GUMBO_TAG_BR)) {
        if (prevText) dropTrailingSpace(prevText);
        prevText = Node();
        keepLeadingSpace = false;
      } else if (isVoid(node) || isPre(node)) {
        // Spaces around inline void elements stay.
        prevText = Node();
        keepLeadingSpace = true;
      } else if (prevText) {
        keepLeadingSpace = false;
      }
    } else {
      node = removeAndAdvance(node);
      continue;
    }
    const Node following = nextInWalk(prev, node);
    prev = node;
    node = following;
  }
  if (prevText) {
    dropTrailingSpace(prevText);
    if (prevText.text().empty()) prevText.remove();
  }
}

}  // namespace qb::markdown::html
