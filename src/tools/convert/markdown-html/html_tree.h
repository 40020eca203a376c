#pragma once
// A small mutable document tree for the HTML-to-Markdown converter: gumbo's parse of the input as the
// content of a wrapper element in a document body, with the nodes the conversion needs (elements with
// their lower-case names and attributes, text, comments), linked so that white-space collapsing can
// remove text nodes as it walks. A `template` element keeps no children, as in the DOM, where its
// content is not part of the tree.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qb::markdown::html {

inline constexpr unsigned char kBlock = 1, kVoid = 2, kMeaningful = 4;

struct Node {
  enum class Kind { Element, Text, Comment };
  Kind kind = Kind::Text;
  std::string_view name;  // elements: lower-case tag name
  bool html = true;  // elements: in the HTML namespace (SVG and MathML elements are never blocks)
  unsigned char classes = 0;  // elements: kBlock | kVoid | kMeaningful, set once when built
  std::vector<std::pair<std::string_view, std::string_view>> attributes;  // only those the conversion reads
  std::string_view text;  // text and comments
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
  std::optional<std::string_view> attribute(std::string_view key) const;
  Node* firstElementChild() const;
  Node* lastElementChild() const;
};

// Names, texts and attributes are views into gumbo's output, which the tree keeps until it is
// destroyed; a text that collapsing changes is stored by the tree (own()).
class Tree {
 public:
  Tree() = default;
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  ~Tree();
  // Parses `html` and returns a root element whose children are the input's nodes; the tree keeps
  // views into `html`'s parse, so `html` must outlive the tree only while it is being built.
  Node* parse(std::string_view html);
  void remove(Node* node);  // unlinks a node from its parent
  std::string_view own(std::string text);

 private:
  Node* make();
  void append(Node* parent, Node* child);
  // Stable addresses in large blocks (a deque of nodes this size would allocate every few nodes).
  template <class T>
  struct Arena {
    static constexpr std::size_t kBlock = 256;  // small enough to come from the heap, not fresh pages
    std::vector<std::unique_ptr<T[]>> blocks;
    std::size_t used = kBlock;
    T* make() {
      if (used == kBlock) {
        blocks.push_back(std::make_unique<T[]>(kBlock));
        used = 0;
      }
      return &blocks.back()[used++];
    }
  };
  Arena<Node> nodes_;
  Arena<std::string> strings_;
  void* output_ = nullptr;  // GumboOutput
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
