// See preview_html.h. One walk of gumbo's tree with an explicit stack; elements outside the allowed
// set are unwrapped (their children kept) unless they are dropped whole.

#include "tools/convert/markdown-html/preview_html.h"

#include <gumbo.h>

#include <cstring>
#include <vector>

#include "tools/convert/markdown-html/markdown_engine.h"

namespace qb::markdown {

namespace {

// Written back as themselves.
bool allowed(GumboTag t) {
  // previewHtml asks this last, after dropped elements, images and inputs have been dealt with, so
  // a tag missing here, such as section, loses its own tags but keeps its content.
  switch (t) {
    case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4: case GUMBO_TAG_H5:
    case GUMBO_TAG_H6: case GUMBO_TAG_P: case GUMBO_TAG_BR: case GUMBO_TAG_HR: case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_PRE: case GUMBO_TAG_CODE: case GUMBO_TAG_UL: case GUMBO_TAG_OL: case GUMBO_TAG_LI:
    case GUMBO_TAG_TABLE: case GUMBO_TAG_THEAD: case GUMBO_TAG_TBODY: case GUMBO_TAG_TR: case GUMBO_TAG_TH:
    case GUMBO_TAG_TD: case GUMBO_TAG_EM: case GUMBO_TAG_STRONG: case GUMBO_TAG_DEL: case GUMBO_TAG_S:
    case GUMBO_TAG_B: case GUMBO_TAG_I: case GUMBO_TAG_U: case GUMBO_TAG_A: case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP: case GUMBO_TAG_KBD: case GUMBO_TAG_DIV: case GUMBO_TAG_SPAN: case GUMBO_TAG_DL:
    case GUMBO_TAG_DT: case GUMBO_TAG_DD:
      return true;
    default:
      return false;
  }
}

// Dropped with everything inside.
bool dropped(GumboTag t) {
  // Unwrapping these instead would spill their content, such as the source text of a script, into
  // the preview as plain text.
  switch (t) {
    case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_IFRAME: case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED: case GUMBO_TAG_FRAME: case GUMBO_TAG_FRAMESET: case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE: case GUMBO_TAG_HEAD: case GUMBO_TAG_TITLE: case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH: case GUMBO_TAG_AUDIO: case GUMBO_TAG_VIDEO: case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_SELECT: case GUMBO_TAG_TEXTAREA: case GUMBO_TAG_BUTTON: case GUMBO_TAG_LINK:
    case GUMBO_TAG_META: case GUMBO_TAG_BASE:
      return true;
    default:
      return false;
  }
}

// Null means the attribute is absent; one present without a value gives an empty string, so a null
// test tells the two apart.
const char* attr(const GumboElement& e, const char* name) {
  const GumboAttribute* a = gumbo_get_attribute(&e.attributes, name);
  return a ? a->value : nullptr;
}

// Writes no attribute except the two below, so addresses, styles and event handlers never reach
// the output. Both values go out unescaped, which holds only because the tests limit them to three
// fixed words or to digits.
void openTag(std::string& out, const GumboElement& e) {
  out += '<';
  out += gumbo_normalized_tagname(e.tag);
  if (e.tag == GUMBO_TAG_TH || e.tag == GUMBO_TAG_TD) {
    const char* align = attr(e, "align");
    if (align && (!std::strcmp(align, "left") || !std::strcmp(align, "center") || !std::strcmp(align, "right"))) {
      out += " align=\"";
      out += align;
      out += '"';
    }
  } else if (e.tag == GUMBO_TAG_OL) {
    const char* start = attr(e, "start");
    // At most nine digits pass, so the number fits a 32-bit int: "42" is kept, while "-3" and
    // "1234567890" are left out.
    if (start && *start && std::strspn(start, "0123456789") == std::strlen(start) && std::strlen(start) < 10) {
      out += " start=\"";
      out += start;
      out += '"';
    }
  }
  out += '>';
}

bool isVoidTag(GumboTag t) { return t == GUMBO_TAG_BR || t == GUMBO_TAG_HR; }

}  // namespace

Preview previewHtml(std::string_view html, std::size_t limit) {
  Preview p;
  std::string_view source = html;
  if (source.size() > limit) {
    // Blocks of the converter's output end with a line feed: cut after the last one in reach.
    const std::size_t cut = source.rfind('\n', limit);
    // The line feed itself is kept, so with one exactly at index limit the piece is limit + 1
    // bytes long. A cut inside a list or code block still gives balanced tags, as the parser
    // closes what is left open.
    source = source.substr(0, cut == std::string_view::npos ? limit : cut + 1);
    p.truncated = true;
  }
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  options.fragment_context = GUMBO_TAG_DIV;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  GumboOutput* out = gumbo_parse_with_options(&options, source.data(), source.size());

  // One open element and the index of its next child. Only element nodes are pushed, which is what
  // makes reading v.element valid.
  struct Frame {
    const GumboNode* node;
    unsigned next;
    bool written;  // this element's own tags are written
  };
  // The root is a wrapper made by the parser, so its own tags are not written.
  std::vector<Frame> stack{{out->root, 0, false}};
  p.html.reserve(source.size());
  while (!stack.empty()) {
    Frame& f = stack.back();
    const GumboVector& kids = f.node->v.element.children;
    if (f.next >= kids.length) {
      if (f.written && !isVoidTag(f.node->v.element.tag)) {
        p.html += "</";
        p.html += gumbo_normalized_tagname(f.node->v.element.tag);
        p.html += '>';
      }
      stack.pop_back();
      continue;
    }
    // The index moves on before any push, since push_back may reallocate the stack and leave f
    // dangling.
    const auto* c = static_cast<const GumboNode*>(kids.data[f.next++]);
    switch (c->type) {
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA:
        // The parser has already decoded references, so every "&" is escaped again: source
        // "&amp;lt;" arrives as "&lt;" and leaves as "&amp;lt;". Keeping references here would
        // show "<" instead.
        appendEscapedHtmlFully(p.html, c->v.text.text);
        break;
      case GUMBO_NODE_ELEMENT: {
        const GumboElement& e = c->v.element;
        if (e.tag_namespace != GUMBO_NAMESPACE_HTML || dropped(e.tag)) break;
        if (e.tag == GUMBO_TAG_IMG) {
          if (const char* alt = attr(e, "alt")) appendEscapedHtmlFully(p.html, alt);
          break;
        }
        if (e.tag == GUMBO_TAG_INPUT) {
          const char* type = attr(e, "type");
          // Presence alone counts, so the converter's checked="" is a ticked box.
          if (type && !std::strcmp(type, "checkbox")) p.html += attr(e, "checked") ? "\xE2\x98\x91" : "\xE2\x98\x90";
          break;
        }
        const bool keep = allowed(e.tag);
        if (keep) openTag(p.html, e);
        stack.push_back({c, 0, keep});
        break;
      }
      default:
        break;
    }
  }
  // The frames and text pointers refer into this tree, so it is freed only after the walk; p.html
  // holds its own copies.
  gumbo_destroy_output(&options, out);
  return p;
}

}  // namespace qb::markdown
