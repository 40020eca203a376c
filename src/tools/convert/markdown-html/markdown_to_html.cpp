// Markdown to HTML: md4c's parse events written out in the tool's HTML forms (see markdown_engine.h).
//
// md4c reports blocks, spans and text in document order and keeps its own nesting without recursion.
// The renderer keeps only what a later event needs: the tightness of the enclosing lists (a task box
// goes before the text of a tight item, inside the first paragraph of a loose one), the images being
// described (their alternative text is the plain text of the description, so spans write nothing
// there), the code of the block being written, and whether a table has body rows.

#include <md4c.h>

#include <array>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "tools/convert/markdown-html/markdown_engine.h"
#include "tools/convert/markdown-html/table_rows.h"

namespace qb::markdown {

namespace {

bool isWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Does text[i] == '&' start a character reference?
bool startsReference(std::string_view t, std::size_t i) {
  std::size_t k = i + 1;
  if (k < t.size() && t[k] == '#') {
    ++k;
    const bool hex = k < t.size() && (t[k] == 'x' || t[k] == 'X');
    if (hex) ++k;
    const std::size_t start = k;
    const std::size_t limit = hex ? 6 : 7;
    while (k < t.size() && k - start < limit && (hex ? isHex(t[k]) : isDigit(t[k]))) ++k;
    return k > start && k < t.size() && t[k] == ';';
  }
  const std::size_t start = k;
  while (k < t.size() && isWordChar(t[k])) ++k;
  return k > start && k < t.size() && t[k] == ';';
}

void appendEscaped(std::string& out, std::string_view t, bool keepReferences) {
  static constexpr auto kSpecial = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {'<', '>', '"', '\'', '&'}) table[c] = true;
    return table;
  }();
  std::size_t start = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (!kSpecial[static_cast<unsigned char>(t[i])]) continue;
    const char* rep;
    switch (t[i]) {
      case '<': rep = "&lt;"; break;
      case '>': rep = "&gt;"; break;
      case '"': rep = "&quot;"; break;
      case '\'': rep = "&#39;"; break;
      default:
        if (keepReferences && startsReference(t, i)) continue;
        rep = "&amp;";
        break;
    }
    out.append(t.data() + start, i - start);
    out += rep;
    start = i + 1;
  }
  out.append(t.data() + start, t.size() - start);
}

std::string_view attributeText(const MD_ATTRIBUTE& a) { return {a.text, a.size}; }

// The bytes a whole-URI encoding leaves alone, and "%" (an encoded percent sign turned back).
constexpr auto kUriKept = [] {
  std::array<bool, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) table[static_cast<std::size_t>(c)] = true;
  for (const char* p = ";,/?:@&=+$-_.!~*'()#%"; *p; ++p) table[static_cast<unsigned char>(*p)] = true;
  return table;
}();

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A link address, URI-encoded and then escaped as an attribute, in one pass. Of the escaped
// characters only "&" and "'" survive the encoding; whether an "&" starts a character reference is
// the same before and after it, since a reference is made of bytes the encoding keeps and ends at the
// first byte that is not one of them.
void appendAddress(std::string& out, std::string_view t) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (kUriKept[c] && c != '&' && c != '\'') continue;
    out.append(t.data() + start, i - start);
    start = i + 1;
    if (c == '\'') {
      out += "&#39;";
    } else if (c == '&') {
      out += startsReference(t, i) ? "&" : "&amp;";
    } else {
      const char encoded[3] = {'%', kHexDigits[c >> 4], kHexDigits[c & 15]};
      out.append(encoded, 3);
    }
  }
  out.append(t.data() + start, t.size() - start);
}

struct Renderer {
  std::string_view input;  // the whole source, to tell its text from md4c's own padding
  std::string out;
  bool inHtmlBlock = false;
  std::string_view htmlIndent;   // padding md4c wrote for the indentation of the next raw line
  const char* htmlEnd = nullptr;  // end of the last raw line written
  std::vector<bool> tightLists;      // innermost last
  bool taskPending = false;          // a loose task item whose box waits for its first paragraph
  bool taskChecked = false;
  std::vector<std::string> imageTitles;  // titles of the images whose description is being written
  bool inCodeBlock = false;
  std::string code;
  int codeSpans = 0;
  bool tableHasBody = false;

  void box(bool checked) {
    out += checked ? "<input checked=\"\" disabled=\"\" type=\"checkbox\"> " : "<input disabled=\"\" type=\"checkbox\"> ";
  }
  void flushTask() {
    if (!taskPending) return;
    taskPending = false;
    box(taskChecked);
  }
  // An attribute value: character references as written, everything else escaped.
  void attribute(const MD_ATTRIBUTE& a) { appendEscaped(out, attributeText(a), true); }

  void enterBlock(MD_BLOCKTYPE type, void* detail) {
    switch (type) {
      case MD_BLOCK_DOC: break;
      case MD_BLOCK_QUOTE: out += "<blockquote>\n"; break;
      case MD_BLOCK_UL:
        tightLists.push_back(static_cast<MD_BLOCK_UL_DETAIL*>(detail)->is_tight != 0);
        out += "<ul>\n";
        break;
      case MD_BLOCK_OL: {
        const auto* d = static_cast<MD_BLOCK_OL_DETAIL*>(detail);
        tightLists.push_back(d->is_tight != 0);
        if (d->start == 1) {
          out += "<ol>\n";
        } else {
          out += "<ol start=\"" + std::to_string(d->start) + "\">\n";
        }
        break;
      }
      case MD_BLOCK_LI: {
        const auto* d = static_cast<MD_BLOCK_LI_DETAIL*>(detail);
        out += "<li>";
        if (d->is_task) {
          const bool checked = d->task_mark == 'x' || d->task_mark == 'X';
          if (!tightLists.empty() && tightLists.back()) {
            box(checked);
          } else {
            taskPending = true;
            taskChecked = checked;
          }
        }
        break;
      }
      case MD_BLOCK_HR: out += "<hr>\n"; break;
      case MD_BLOCK_H:
        out += "<h";
        out += static_cast<char>('0' + static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
        out += '>';
        break;
      case MD_BLOCK_CODE: {
        const auto* d = static_cast<MD_BLOCK_CODE_DETAIL*>(detail);
        out += "<pre><code";
        if (d->lang.size > 0) {
          out += " class=\"language-";
          attribute(d->lang);
          out += '"';
        }
        out += '>';
        inCodeBlock = true;
        code.clear();
        break;
      }
      case MD_BLOCK_HTML:
        inHtmlBlock = true;
        break;
      case MD_BLOCK_P:
        out += "<p>";
        flushTask();
        break;
      case MD_BLOCK_TABLE:
        tableHasBody = static_cast<MD_BLOCK_TABLE_DETAIL*>(detail)->body_row_count > 0;
        out += "<table>\n";
        break;
      case MD_BLOCK_THEAD: out += "<thead>\n"; break;
      case MD_BLOCK_TBODY:
        if (tableHasBody) out += "<tbody>";
        break;
      case MD_BLOCK_TR: out += "<tr>\n"; break;
      case MD_BLOCK_TH:
      case MD_BLOCK_TD: {
        out += type == MD_BLOCK_TH ? "<th" : "<td";
        switch (static_cast<MD_BLOCK_TD_DETAIL*>(detail)->align) {
          case MD_ALIGN_LEFT: out += " align=\"left\""; break;
          case MD_ALIGN_CENTER: out += " align=\"center\""; break;
          case MD_ALIGN_RIGHT: out += " align=\"right\""; break;
          default: break;
        }
        out += '>';
        break;
      }
    }
  }

  void leaveBlock(MD_BLOCKTYPE type, void* detail) {
    switch (type) {
      case MD_BLOCK_DOC: break;
      case MD_BLOCK_QUOTE: out += "</blockquote>\n"; break;
      case MD_BLOCK_UL:
        tightLists.pop_back();
        out += "</ul>\n";
        break;
      case MD_BLOCK_OL:
        tightLists.pop_back();
        out += "</ol>\n";
        break;
      case MD_BLOCK_LI:
        taskPending = false;
        out += "</li>\n";
        break;
      case MD_BLOCK_HR: break;
      case MD_BLOCK_H:
        out += "</h";
        out += static_cast<char>('0' + static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
        out += ">\n";
        break;
      case MD_BLOCK_CODE: {
        // The code ends in exactly one line feed; empty code writes nothing.
        std::size_t end = code.size();
        while (end > 0 && code[end - 1] == '\n') --end;
        if (end > 0) {
          appendEscaped(out, std::string_view(code).substr(0, end), false);
          out += '\n';
        }
        inCodeBlock = false;
        out += "</code></pre>\n";
        break;
      }
      case MD_BLOCK_HTML:
        inHtmlBlock = false;
        htmlIndent = {};
        break;
      case MD_BLOCK_P: out += "</p>\n"; break;
      case MD_BLOCK_TABLE: out += "</table>\n"; break;
      case MD_BLOCK_THEAD: out += "</thead>\n"; break;
      case MD_BLOCK_TBODY:
        if (tableHasBody) out += "</tbody>";
        break;
      case MD_BLOCK_TR: out += "</tr>\n"; break;
      case MD_BLOCK_TH: out += "</th>\n"; break;
      case MD_BLOCK_TD: out += "</td>\n"; break;
    }
  }

  void enterSpan(MD_SPANTYPE type, void* detail) {
    if (!imageTitles.empty()) {  // inside an image description only text counts
      if (type == MD_SPAN_IMG) imageTitles.emplace_back();
      return;
    }
    switch (type) {
      case MD_SPAN_EM: out += "<em>"; break;
      case MD_SPAN_STRONG: out += "<strong>"; break;
      case MD_SPAN_DEL: out += "<del>"; break;
      case MD_SPAN_CODE:
        ++codeSpans;
        out += "<code>";
        break;
      case MD_SPAN_A: {
        const auto* d = static_cast<MD_SPAN_A_DETAIL*>(detail);
        out += "<a href=\"";
        appendAddress(out, attributeText(d->href));
        out += '"';
        if (d->title.size > 0) {
          out += " title=\"";
          attribute(d->title);
          out += '"';
        }
        out += '>';
        break;
      }
      case MD_SPAN_IMG: {
        const auto* d = static_cast<MD_SPAN_IMG_DETAIL*>(detail);
        out += "<img src=\"";
        appendAddress(out, attributeText(d->src));
        out += "\" alt=\"";
        std::string title;
        if (d->title.size > 0) {
          title = " title=\"";
          appendEscaped(title, attributeText(d->title), true);
          title += '"';
        }
        imageTitles.push_back(std::move(title));
        break;
      }
      default: break;
    }
  }

  void leaveSpan(MD_SPANTYPE type) {
    if (!imageTitles.empty()) {
      if (type != MD_SPAN_IMG) return;
      std::string title = std::move(imageTitles.back());
      imageTitles.pop_back();
      if (imageTitles.empty()) {
        out += '"';
        out += title;
        out += '>';
      }
      return;
    }
    switch (type) {
      case MD_SPAN_EM: out += "</em>"; break;
      case MD_SPAN_STRONG: out += "</strong>"; break;
      case MD_SPAN_DEL: out += "</del>"; break;
      case MD_SPAN_CODE:
        --codeSpans;
        out += "</code>";
        break;
      case MD_SPAN_A: out += "</a>"; break;
      default: break;
    }
  }

  bool fromInput(std::string_view t) const {
    return t.data() >= input.data() && t.data() + t.size() <= input.data() + input.size();
  }

  // Raw HTML blocks pass through as written. md4c writes each line's indentation as spaces and ends
  // every line with a line feed of its own; a line's own leading tabs and spaces are taken instead
  // when they start the source line, and no line feed is added after the end of the input.
  void rawHtmlLine(std::string_view t) {
    if (!fromInput(t)) {
      if (t == "\n") {
        if (htmlEnd != input.data() + input.size()) out += '\n';
      } else {
        htmlIndent = t;
      }
      return;
    }
    if (!htmlIndent.empty()) {
      const char* lineStart = t.data();
      while (lineStart > input.data() && (lineStart[-1] == ' ' || lineStart[-1] == '\t')) --lineStart;
      const bool atLineStart = lineStart == input.data() || lineStart[-1] == '\n' || lineStart[-1] == '\r';
      if (atLineStart) {
        out.append(lineStart, static_cast<std::size_t>(t.data() - lineStart));
      } else {
        out.append(htmlIndent);
      }
      htmlIndent = {};
    }
    out.append(t);
    htmlEnd = t.data() + t.size();
  }

  void text(MD_TEXTTYPE type, std::string_view t) {
    const char* end = input.data() + input.size();
    if (t.data() >= input.data() && t.data() <= end && t.data() + t.size() > end)
      t = t.substr(0, static_cast<std::size_t>(end - t.data()));
    if (inHtmlBlock && type == MD_TEXT_HTML) {
      rawHtmlLine(t);
      return;
    }
    if (inCodeBlock) {
      code.append(t);
      return;
    }
    flushTask();
    switch (type) {
      case MD_TEXT_NORMAL: appendEscaped(out, t, true); break;
      case MD_TEXT_NULLCHAR: out += "\xEF\xBF\xBD"; break;
      case MD_TEXT_BR: out += imageTitles.empty() ? "<br>" : " "; break;
      case MD_TEXT_SOFTBR: out += (codeSpans > 0 || !imageTitles.empty()) ? " " : "\n"; break;
      case MD_TEXT_ENTITY: out.append(t); break;
      case MD_TEXT_CODE: appendEscaped(out, t, false); break;
      case MD_TEXT_HTML: out.append(t); break;
      default: appendEscaped(out, t, true); break;
    }
  }
};

int onEnterBlock(MD_BLOCKTYPE type, void* detail, void* user) {
  static_cast<Renderer*>(user)->enterBlock(type, detail);
  return 0;
}
int onLeaveBlock(MD_BLOCKTYPE type, void* detail, void* user) {
  static_cast<Renderer*>(user)->leaveBlock(type, detail);
  return 0;
}
int onEnterSpan(MD_SPANTYPE type, void* detail, void* user) {
  static_cast<Renderer*>(user)->enterSpan(type, detail);
  return 0;
}
int onLeaveSpan(MD_SPANTYPE type, void*, void* user) {
  static_cast<Renderer*>(user)->leaveSpan(type);
  return 0;
}
int onText(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* user) {
  static_cast<Renderer*>(user)->text(type, std::string_view(text, size));
  return 0;
}

}  // namespace

void appendEscapedHtml(std::string& out, std::string_view text) { appendEscaped(out, text, true); }
void appendEscapedHtmlFully(std::string& out, std::string_view text) { appendEscaped(out, text, false); }

void appendUriEncoded(std::string& out, std::string_view address) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < address.size(); ++i) {
    const auto c = static_cast<unsigned char>(address[i]);
    if (kUriKept[c]) continue;
    out.append(address.data() + start, i - start);
    const char encoded[3] = {'%', kHexDigits[c >> 4], kHexDigits[c & 15]};
    out.append(encoded, 3);
    start = i + 1;
  }
  out.append(address.data() + start, address.size() - start);
}

qb::Result<std::string> markdownToHtml(std::string_view text) {
  // md4c's permissive autolinks can read a couple of bytes past the end of its input when a link runs
  // into it. A line feed ends every autolink, so an input that ends with one is parsed where it is;
  // any other input is parsed from a copy with zero bytes after its end (md4c is told the real
  // length), and text md4c reports past the end is cut back (Renderer::text). The usual document
  // thus costs no copy, which matters more than the copy's own time: its pages would be fresh on
  // every call.
  constexpr std::size_t kPadding = 16;
  if (text.size() > 0xFFFF0000u) return qb::Failure::plain("the document is too large");
  std::optional<std::string> widened = widenTableDelimiterRows(text);
  std::string source;
  std::string_view markdown = text;
  if (widened || text.empty() || text.back() != '\n') {
    if (widened) {
      source = std::move(*widened);
    } else {
      source.reserve(text.size() + kPadding);
      source.assign(text);
    }
    const std::size_t length = source.size();
    source.append(kPadding, '\0');
    markdown = std::string_view(source.data(), length);
  }
  Renderer r;
  r.input = markdown;
  // The HTML of a typical document is about twice its Markdown: room for that up front saves growing
  // (a copy of everything written so far, and fresh pages) in the middle of the work. Room that is
  // never written costs no memory.
  r.out.reserve(2 * markdown.size() + 256);
  MD_PARSER parser{};
  parser.abi_version = 0;
  parser.flags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS | MD_FLAG_PERMISSIVEAUTOLINKS;
  parser.enter_block = onEnterBlock;
  parser.leave_block = onLeaveBlock;
  parser.enter_span = onEnterSpan;
  parser.leave_span = onLeaveSpan;
  parser.text = onText;
  if (md_parse(markdown.data(), static_cast<MD_SIZE>(markdown.size()), &parser, &r) != 0)
    return qb::Failure::plain("the Markdown parser ran out of memory");
  return std::move(r.out);
}

}  // namespace qb::markdown
