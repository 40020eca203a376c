#pragma once
// A small mutable document tree for the HTML-to-Markdown converter: gumbo's parse of the input as the
// content of a wrapper element in a document body, with the nodes the conversion needs (elements with
// their lower-case names and attributes, text, comments), linked so that white-space collapsing can
// remove text nodes as it walks. A `template` element keeps no children, as in the DOM, where its
// content is not part of the tree.

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb::markdown::html {

struct Node {
  enum class Kind { Element, Text, Comment };
  Kind kind = Kind::Text;
  std::string name;  // elements: lower-case tag name
  bool html = true;  // elements: in the HTML namespace (SVG and MathML elements are never blocks)
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;  // text and comments
  Node* parent = nullptr;
  Node* first = nullptr;
  Node* last = nullptr;
  Node* prev = nullptr;
  Node* next = nullptr;
  // Elements, filled in by the converter once white space is collapsed: the text below is white space
  // only; a void or meaningful-when-blank element lies below.
  bool blankText = true;
  bool holdsKept = false;

  bool isElement() const { return kind == Kind::Element; }
  bool isText() const { return kind == Kind::Text; }
  bool is(std::string_view tag) const { return kind == Kind::Element && name == tag; }
  const std::string* attribute(std::string_view key) const;
  Node* firstElementChild() const;
  Node* lastElementChild() const;
};

class Tree {
 public:
  // Parses `html` and returns the wrapper element whose children are the input's nodes.
  Node* parse(std::string_view html);
  void remove(Node* node);  // unlinks a node from its parent

 private:
  Node* make();
  void append(Node* parent, Node* child);
  std::deque<Node> nodes_;
};

// The element classes of the conversion.
bool isBlock(const Node* n);
bool isVoid(const Node* n);
bool isMeaningfulWhenBlank(const Node* n);

// Collapses white space outside `pre` elements, in place: runs of spaces, tabs and line breaks become
// one space, and spaces at block edges, around line breaks, after a space and at the ends are
// dropped; comments outside `pre` go, as do text nodes left empty.
void collapseWhiteSpace(Tree& tree, Node* root);

}  // namespace qb::markdown::html
