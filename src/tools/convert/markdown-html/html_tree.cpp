// The converter's document tree (html_tree.h): built from gumbo's output with an explicit stack, and
// the white-space collapsing walk, which visits nodes in document order without recursion.

#include "tools/convert/markdown-html/html_tree.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace qb::markdown::html {

std::optional<std::string_view> Node::attribute(std::string_view key) const {
  for (const auto& [k, v] : attributes)
    if (k == key) return v;
  return std::nullopt;
}

Node* Node::firstElementChild() const {
  for (Node* c = first; c; c = c->next)
    if (c->isElement()) return c;
  return nullptr;
}

Node* Node::lastElementChild() const {
  for (Node* c = last; c; c = c->prev)
    if (c->isElement()) return c;
  return nullptr;
}

Node* Tree::make() { return nodes_.make(); }

std::string_view Tree::own(std::string text) {
  std::string* slot = strings_.make();
  *slot = std::move(text);
  return *slot;
}

Tree::~Tree() {
  if (output_) gumbo_destroy_output(&kGumboDefaultOptions, static_cast<GumboOutput*>(output_));
}

void Tree::append(Node* parent, Node* child) {
  child->parent = parent;
  child->prev = parent->last;
  if (parent->last) {
    parent->last->next = child;
  } else {
    parent->first = child;
  }
  parent->last = child;
}

void Tree::remove(Node* node) {
  Node* p = node->parent;
  if (node->prev) {
    node->prev->next = node->next;
  } else if (p) {
    p->first = node->next;
  }
  if (node->next) {
    node->next->prev = node->prev;
  } else if (p) {
    p->last = node->prev;
  }
  node->parent = node->prev = node->next = nullptr;
}

namespace {

constexpr const char* kWrapper = "x-quillbench-root";

std::string unknownTagName(const GumboElement& e) {
  GumboStringPiece piece = e.original_tag;
  gumbo_tag_from_original_text(&piece);
  std::string name(piece.data, piece.length);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

}  // namespace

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
unsigned char classesOfTag(GumboTag tag, std::string_view name) {
  static const std::array<unsigned char, GUMBO_TAG_LAST + 1> table = [] {
    std::array<unsigned char, GUMBO_TAG_LAST + 1> t{};
    for (int i = 0; i < GUMBO_TAG_LAST; ++i) t[static_cast<std::size_t>(i)] = classesOf(gumbo_normalized_tagname(static_cast<GumboTag>(i)));
    return t;
  }();
  return tag == GUMBO_TAG_UNKNOWN ? classesOf(name) : table[static_cast<std::size_t>(tag)];
}

bool kept(const char* attribute) {
  static constexpr std::string_view kRead[] = {"href", "title", "src", "alt", "class", "start"};
  return std::find(std::begin(kRead), std::end(kRead), std::string_view(attribute)) != std::end(kRead);
}

}  // namespace

bool isBlock(const Node* n) { return n && n->isElement() && n->html && (n->classes & kBlock); }
bool isVoid(const Node* n) { return n && n->isElement() && n->html && (n->classes & kVoid); }
bool isMeaningfulWhenBlank(const Node* n) { return n && n->isElement() && n->html && (n->classes & kMeaningful); }

Node* Tree::parse(std::string_view html) {
  // The input is parsed as the content of an element in a body (a fragment with a `div` as its
  // context), so html, head and body tags in it are dropped by the parser, as they are for any content
  // of a body; the fragment's nodes are the children of the root gumbo returns.
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // keep no error records: the conversion never reports them
  options.fragment_context = GUMBO_TAG_DIV;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  GumboOutput* out = gumbo_parse_with_options(&options, html.data(), html.size());
  output_ = out;

  Node* root = make();
  root->kind = Node::Kind::Element;
  root->name = kWrapper;
  const GumboNode* wrapper = out->root;
  if (wrapper) {
    // Copy the subtree with an explicit stack of (gumbo element, our node).
    std::vector<std::pair<const GumboNode*, Node*>> stack{{wrapper, root}};
    while (!stack.empty()) {
      auto [g, mine] = stack.back();
      stack.pop_back();
      const GumboVector& kids = g->v.element.children;
      for (unsigned k = 0; k < kids.length; ++k) {
        const auto* child = static_cast<const GumboNode*>(kids.data[k]);
        Node* n = nullptr;
        switch (child->type) {
          case GUMBO_NODE_TEXT:
          case GUMBO_NODE_WHITESPACE:
          case GUMBO_NODE_CDATA:
            n = make();
            n->kind = Node::Kind::Text;
            n->text = child->v.text.text;
            break;
          case GUMBO_NODE_COMMENT:
            n = make();
            n->kind = Node::Kind::Comment;
            n->text = child->v.text.text;
            break;
          case GUMBO_NODE_ELEMENT:
          case GUMBO_NODE_TEMPLATE: {
            n = make();
            n->kind = Node::Kind::Element;
            const GumboElement& e = child->v.element;
            n->name = e.tag != GUMBO_TAG_UNKNOWN ? std::string_view(gumbo_normalized_tagname(e.tag))
                                                 : own(unknownTagName(e));
            n->html = child->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
            n->classes = classesOfTag(child->v.element.tag, n->name);
            const GumboVector& attrs = child->v.element.attributes;
            for (unsigned a = 0; a < attrs.length; ++a) {
              const auto* attr = static_cast<const GumboAttribute*>(attrs.data[a]);
              if (kept(attr->name)) n->attributes.emplace_back(attr->name, attr->value);
            }
            if (child->type == GUMBO_NODE_ELEMENT) stack.emplace_back(child, n);
            break;
          }
          default:
            break;
        }
        if (n) append(mine, n);
      }
    }
  }
  return root;
}

namespace {

bool isPre(const Node* n) { return n->is("pre"); }

// The next node of the walk: into the children, unless coming back up from them or at a `pre`.
Node* nextInWalk(const Node* prev, Node* current) {
  if ((prev && prev->parent == current) || isPre(current)) return current->next ? current->next : current->parent;
  if (current->first) return current->first;
  return current->next ? current->next : current->parent;
}

Node* removeAndAdvance(Tree& tree, Node* node) {
  Node* after = node->next ? node->next : node->parent;
  tree.remove(node);
  return after;
}

// Runs of spaces, tabs and line breaks as one space; the text itself when it has none to fold.
std::optional<std::string> collapseRuns(std::string_view s) {
  bool folds = false;
  for (std::size_t i = 0; i < s.size() && !folds; ++i) {
    const char c = s[i];
    folds = c == '\t' || c == '\n' || c == '\r' || (c == ' ' && i + 1 < s.size() && s[i + 1] == ' ');
  }
  if (!folds) return std::nullopt;
  std::string out;
  out.reserve(s.size());
  bool inRun = false;
  for (char c : s) {
    const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (space) {
      if (!inRun) out += ' ';
      inRun = true;
    } else {
      out += c;
      inRun = false;
    }
  }
  return out;
}

void dropTrailingSpace(std::string_view& s) {
  if (!s.empty() && s.back() == ' ') s.remove_suffix(1);
}

}  // namespace

void collapseWhiteSpace(Tree& tree, Node* root) {
  if (!root->first || isPre(root)) return;
  Node* prevText = nullptr;
  bool keepLeadingSpace = false;
  Node* prev = nullptr;
  Node* node = nextInWalk(prev, root);
  while (node != root) {
    if (node->isText()) {
      std::optional<std::string> folded = collapseRuns(node->text);
      std::string_view text = folded ? tree.own(std::move(*folded)) : node->text;
      const bool afterSpace = !prevText || (!prevText->text.empty() && prevText->text.back() == ' ');
      if (afterSpace && !keepLeadingSpace && !text.empty() && text.front() == ' ') text.remove_prefix(1);
      if (text.empty()) {
        node = removeAndAdvance(tree, node);
        continue;
      }
      node->text = text;
      prevText = node;
    } else if (node->isElement()) {
      if (isBlock(node) || node->is("br")) {
        if (prevText) dropTrailingSpace(prevText->text);
        prevText = nullptr;
        keepLeadingSpace = false;
      } else if (isVoid(node) || isPre(node)) {
        // Spaces around inline void elements stay.
        prevText = nullptr;
        keepLeadingSpace = true;
      } else if (prevText) {
        keepLeadingSpace = false;
      }
    } else {
      node = removeAndAdvance(tree, node);
      continue;
    }
    Node* following = nextInWalk(prev, node);
    prev = node;
    node = following;
  }
  if (prevText) {
    dropTrailingSpace(prevText->text);
    if (prevText->text.empty()) tree.remove(prevText);
  }
}

}  // namespace qb::markdown::html
