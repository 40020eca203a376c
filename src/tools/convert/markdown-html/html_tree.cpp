// The converter's document tree (html_tree.h): built from gumbo's output with an explicit stack, and
// the white-space collapsing walk, which visits nodes in document order without recursion.

#include "tools/convert/markdown-html/html_tree.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace qb::markdown::html {

const std::string* Node::attribute(std::string_view key) const {
  for (const auto& [k, v] : attributes)
    if (k == key) return &v;
  return nullptr;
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

Node* Tree::make() { return &nodes_.emplace_back(); }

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

std::string tagName(const GumboElement& e) {
  if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
  GumboStringPiece piece = e.original_tag;
  gumbo_tag_from_original_text(&piece);
  std::string name(piece.data, piece.length);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

bool inList(const Node* n, const std::string_view* list, std::size_t count) {
  if (!n || !n->isElement() || !n->html) return false;
  return std::find(list, list + count, std::string_view(n->name)) != list + count;
}

}  // namespace

bool isBlock(const Node* n) {
  static constexpr std::string_view kBlocks[] = {
      "address", "article", "aside",  "audio",   "blockquote", "body",   "canvas",   "center", "dd",
      "dir",     "div",     "dl",     "dt",      "fieldset",   "figcaption", "figure", "footer", "form",
      "frameset", "h1",     "h2",     "h3",      "h4",         "h5",     "h6",       "header", "hgroup",
      "hr",      "html",    "isindex", "li",     "main",       "menu",   "nav",      "noframes", "noscript",
      "ol",      "output",  "p",      "pre",     "section",    "table",  "tbody",    "td",     "tfoot",
      "th",      "thead",   "tr",     "ul"};
  return inList(n, kBlocks, std::size(kBlocks));
}

bool isVoid(const Node* n) {
  static constexpr std::string_view kVoids[] = {"area", "base",   "br",   "col",  "command", "embed",
                                                "hr",   "img",    "input", "keygen", "link", "meta",
                                                "param", "source", "track", "wbr"};
  return inList(n, kVoids, std::size(kVoids));
}

bool isMeaningfulWhenBlank(const Node* n) {
  static constexpr std::string_view kMeaningful[] = {"a",  "table",  "thead",  "tbody", "tfoot", "th",
                                                     "td", "iframe", "script", "audio", "video"};
  return inList(n, kMeaningful, std::size(kMeaningful));
}

Node* Tree::parse(std::string_view html) {
  // The input goes inside a wrapper element in the body, so that html, head and body tags in it are
  // dropped by the parser, as they are for any content of a body.
  std::string doc = std::string("<") + kWrapper + ">";
  doc.append(html);
  doc += std::string("</") + kWrapper + ">";
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;  // keep no error records: the conversion never reports them
  GumboOutput* out = gumbo_parse_with_options(&options, doc.data(), doc.size());

  Node* root = make();
  root->kind = Node::Kind::Element;
  root->name = kWrapper;
  // Find the wrapper: the first element with its name, searched breadth-first from the document.
  const GumboNode* wrapper = nullptr;
  {
    std::vector<const GumboNode*> queue{out->root};
    for (std::size_t i = 0; i < queue.size() && !wrapper; ++i) {
      const GumboNode* n = queue[i];
      if (n->type != GUMBO_NODE_ELEMENT) continue;
      if (n->v.element.tag == GUMBO_TAG_UNKNOWN && tagName(n->v.element) == kWrapper) {
        wrapper = n;
        break;
      }
      const GumboVector& kids = n->v.element.children;
      for (unsigned k = 0; k < kids.length; ++k) queue.push_back(static_cast<const GumboNode*>(kids.data[k]));
    }
  }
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
            n->name = tagName(child->v.element);
            n->html = child->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
            const GumboVector& attrs = child->v.element.attributes;
            for (unsigned a = 0; a < attrs.length; ++a) {
              const auto* attr = static_cast<const GumboAttribute*>(attrs.data[a]);
              n->attributes.emplace_back(attr->name, attr->value);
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
  gumbo_destroy_output(&options, out);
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

std::string collapseRuns(const std::string& s) {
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

void dropTrailingSpace(std::string& s) {
  if (!s.empty() && s.back() == ' ') s.pop_back();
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
      std::string text = collapseRuns(node->text);
      const bool afterSpace = !prevText || (!prevText->text.empty() && prevText->text.back() == ' ');
      if (afterSpace && !keepLeadingSpace && !text.empty() && text.front() == ' ') text.erase(0, 1);
      if (text.empty()) {
        node = removeAndAdvance(tree, node);
        continue;
      }
      node->text = std::move(text);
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
