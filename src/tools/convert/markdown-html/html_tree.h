#pragma once
// The HTML-to-Markdown converter's view of gumbo's document tree: gumbo parses the input as the
// content of an element in a body, and the converter walks gumbo's own nodes (no copy of the tree:
// copying cost as much time and memory as a good part of the parse itself).
//
// `Node` is a handle on one gumbo node with what the conversion asks of it: its kind, tag, element
// classes, the attributes it reads, and its neighbours. White-space collapsing changes the tree in
// place, within what gumbo's own clean-up allows:
//   - a text only ever gets shorter, so it is rewritten in its own buffer (still ending in a zero);
//   - a node is removed by a mark in the node's parse flags (bits gumbo never uses); the neighbour
//     functions step over marked nodes, so the tree reads as if they were gone.
// The two facts the converter works out per element once its children are done (white-space-only
// text; a void or meaningful-when-blank element below) are kept in further bits of the same flags.
// A `template` element shows no children, as in the DOM, where its content is not part of the tree.
// The root (the fragment's context element) has no tag and no classes of its own.

#include <gumbo.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "common/html/gumbo_arena.h"

namespace qb::markdown::html {

inline constexpr unsigned char kBlock = 1, kVoid = 2, kMeaningful = 4;

class Node {
 public:
  Node() = default;
  explicit Node(GumboNode* node) : node_(node) {}

  explicit operator bool() const { return node_ != nullptr; }
  bool operator==(const Node& other) const { return node_ == other.node_; }
  GumboNode* gumbo() const { return node_; }

  bool isElement() const { return node_->type == GUMBO_NODE_ELEMENT || node_->type == GUMBO_NODE_TEMPLATE; }
  bool isText() const {
    return node_->type == GUMBO_NODE_TEXT || node_->type == GUMBO_NODE_WHITESPACE || node_->type == GUMBO_NODE_CDATA;
  }
  bool isRoot() const { return !node_->parent || node_->parent->type == GUMBO_NODE_DOCUMENT; }
  // Elements other than the root: their tag, GUMBO_TAG_UNKNOWN for the root and for unknown tags.
  GumboTag tag() const { return isElement() && !isRoot() ? node_->v.element.tag : GUMBO_TAG_UNKNOWN; }
  bool is(GumboTag t) const { return tag() == t; }
  // Elements: in the HTML namespace (SVG and MathML elements are never blocks).
  bool html() const { return node_->v.element.tag_namespace == GUMBO_NAMESPACE_HTML; }
  unsigned char classes() const;  // elements: kBlock | kVoid | kMeaningful

  // Text and comments: the text as it stands (collapsing may have shortened it).
  std::string_view text() const { return node_->v.text.text; }
  std::optional<std::string_view> attribute(std::string_view key) const;

  Node parent() const { return isRoot() ? Node() : Node(node_->parent); }
  // The children as gumbo holds them, removed ones included (none for a template or a text).
  unsigned childCount() const { return node_->type == GUMBO_NODE_ELEMENT ? node_->v.element.children.length : 0; }
  Node child(unsigned i) const { return Node(static_cast<GumboNode*>(node_->v.element.children.data[i])); }
  Node first() const;
  Node last() const;
  Node next() const;
  Node prev() const;
  Node firstElementChild() const;
  Node lastElementChild() const;

  // Elements, filled in by the converter once white space is collapsed: the text below is white space
  // only; a void or meaningful-when-blank element lies below.
  bool blankText() const { return !has(kTextBelow); }
  void setTextBelow() const { set(kTextBelow); }
  bool holdsKept() const { return has(kKeptBelow); }
  void setHoldsKept() const { set(kKeptBelow); }

  // Collapsing only: marks the node as gone; rewrites a text in place (`text` no longer than it is).
  void remove() const { set(kRemoved); }
  bool removed() const { return has(kRemoved); }
  void setText(std::string_view text) const;

 private:
  // Bits of the parse flags that gumbo leaves clear (its own flags stop at 1 << 10). The flags are a C
  // enum that gumbo never reads after the parse; our bits lie outside the enum's range, so the field
  // is read and written as the unsigned integer it is stored as, never as the enum.
  static constexpr unsigned kRemoved = 1u << 24, kTextBelow = 1u << 25, kKeptBelow = 1u << 26;
  static constexpr unsigned kClassesKnown = 1u << 27, kClassShift = 28;
  static_assert(sizeof(GumboParseFlags) == sizeof(unsigned));
  unsigned flags() const {
    unsigned f;
    std::memcpy(&f, &node_->parse_flags, sizeof f);
    return f;
  }
  bool has(unsigned bit) const { return (flags() & bit) != 0; }
  void set(unsigned bit) const {
    const unsigned f = flags() | bit;
    std::memcpy(&node_->parse_flags, &f, sizeof f);
  }
  const GumboVector* siblings() const;
  std::size_t index() const;  // within the parent's children

  GumboNode* node_ = nullptr;
};

// Parses `html` as the content of a body into its own arena and owns gumbo's output until destroyed;
// the tree's names, texts and attributes live as long as it does.
class Document {
 public:
  explicit Document(std::string_view html);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document();
  // The element whose children are the input's nodes.
  Node root() const { return root_; }

 private:
  qb::html::GumboArena arena_;  // holds the whole parse; dropping it frees the tree
  GumboOutput* output_ = nullptr;
  Node root_;
};

// The element classes of the conversion.
bool isBlock(Node n);
bool isVoid(Node n);
bool isMeaningfulWhenBlank(Node n);

// Collapses white space outside `pre` elements, in place: runs of spaces, tabs and line breaks become
// one space, and spaces at block edges, around line breaks, after a space and at the ends are
// dropped; comments outside `pre` go, as do text nodes left empty.
void collapseWhiteSpace(Node root);

}  // namespace qb::markdown::html
