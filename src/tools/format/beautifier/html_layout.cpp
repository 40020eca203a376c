// HTML layout: the token stream (html_tokens.h) is walked once with a stack of open elements; no
// document tree is built and nothing is checked. Each tag start becomes a tag record (name, kind:
// inline, void, raw content; whether its content became multi-line); the stack holds, per open
// element, its record and the indent level at its start. An end tag closes its element and all
// opened inside it; elements with optional end tags are closed by their siblings. The content of
// script and style goes through the JavaScript or CSS layout, with the tag's indent plus one level as
// that layout's base indent.

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/format/beautifier/beautifier.h"
#include "tools/format/beautifier/html_tokens.h"
#include "tools/format/beautifier/output.h"
#include "tools/format/beautifier/source.h"

namespace qb::beautify {

namespace {

using html::Tok;
using html::Token;

constexpr std::uint32_t kMaxPreservedBreaks = 32786;
constexpr int kMaxEmbeddedDepth = 8;

qb::Result<Output> layoutHtml(std::string_view text, int indentSize, int depth);

template <std::size_t N>
bool among(std::string_view w, const std::array<std::string_view, N>& list) {
  for (std::string_view x : list)
    if (x == w) return true;
  return false;
}

constexpr std::array<std::string_view, 57> kInline = {
    "a", "abbr", "area", "audio", "b", "bdi", "bdo", "br", "button", "canvas", "cite", "code", "data",
    "datalist", "del", "dfn", "em", "embed", "i", "iframe", "img", "input", "ins", "kbd", "keygen", "label",
    "map", "mark", "math", "meter", "noscript", "object", "output", "progress", "q", "ruby", "s", "samp",
    "select", "small", "span", "strong", "sub", "sup", "svg", "template", "textarea", "time", "u", "var",
    "video", "wbr", "text", "acronym", "big", "strike", "tt"};
constexpr std::array<std::string_view, 20> kVoid = {"area", "base", "br", "col", "embed", "hr", "img",
                                                    "input", "keygen", "link", "menuitem", "meta", "param",
                                                    "source", "track", "wbr", "!doctype", "?xml", "basefont",
                                                    "isindex"};
constexpr std::array<std::string_view, 27> kParagraphClosers = {
    "address", "article", "aside", "blockquote", "details", "div", "dl", "fieldset", "figcaption",
    "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "main", "menu", "nav",
    "ol", "p", "pre", "section"};
constexpr std::array<std::string_view, 7> kParagraphParentExcludes = {"a", "audio", "del", "ins", "map", "noscript", "video"};

enum class Content { None, Css, Js, Html };

// Optional end tags: which siblings a start tag closes (see closeOptional).
enum class Closes { None, Head, Li, DdDt, RpRt, Optgroup, Option, Colgroup, Thead, TbodyTfoot, Tr, ThTd };

// A lower-case tag name, interned once per layout with what the element lists say about it, and the
// number of open elements of that name (so that an end tag without an open element costs nothing).
struct Name {
  std::string text;
  bool isVoid = false, isInline = false, isParagraphCloser = false, isParagraphParentExclude = false;
  Closes closes = Closes::None;
  int open = 0;
};

Closes closesOf(std::string_view n) {
  if (n == "body") return Closes::Head;
  if (n == "li") return Closes::Li;
  if (n == "dd" || n == "dt") return Closes::DdDt;
  if (n == "rp" || n == "rt") return Closes::RpRt;
  if (n == "optgroup") return Closes::Optgroup;
  if (n == "option") return Closes::Option;
  if (n == "colgroup") return Closes::Colgroup;
  if (n == "thead") return Closes::Thead;
  if (n == "tbody" || n == "tfoot") return Closes::TbodyTfoot;
  if (n == "tr") return Closes::Tr;
  if (n == "th" || n == "td") return Closes::ThTd;
  return Closes::None;
}

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Tag {
  Name* name = nullptr;   // lower case, without `/`
  Name* check = nullptr;  // lower case, with `/` for an end tag
  int parent = -1;    // record index
  char startChar = 0;
  bool isInline = false, isContentUnformatted = false, isEmpty = false, isStart = false, isEnd = false;
  bool indentContent = false, multiline = false, complete = false;
  Content content = Content::None;
  int startTag = -1;  // an end tag: the record of the start tag it closed
};

enum class Last { None, Content, TagClose, Other };

std::string lowerCopy(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

class HtmlLayout {
 public:
  HtmlLayout(const Source& src, int indentSize, int depth)
      : tokenizer_(src.text), out_(src.baseIndent, indentSize, src.text.size()),
        base_(src.baseIndent), indentSize_(indentSize), depth_(depth) {
    tags_.reserve(src.text.size() / 4 + 2);  // reserved pages that stay unused are never resident
    tags_.push_back(Tag{});  // record 0: before any tag, complete
    tags_[0].complete = true;
    tags_[0].name = tags_[0].check = intern("");
  }
  qb::Result<Output> run(const std::string& eol);

 private:
  struct Frame {
    int tag;
    int level;
  };
  int top() const { return stack_.empty() ? -1 : stack_.back().tag; }
  Name* frameName(std::size_t i) const { return tags_[static_cast<std::size_t>(stack_[i].tag)].name; }
  Name* intern(std::string_view lower) {
    auto it = names_.find(lower);
    if (it != names_.end()) return it->second.get();
    auto name = std::make_unique<Name>();
    name->text = std::string(lower);
    name->isVoid = among(lower, kVoid);
    name->isInline = among(lower, kInline);
    name->isParagraphCloser = among(lower, kParagraphClosers);
    name->isParagraphParentExclude = among(lower, kParagraphParentExcludes);
    name->closes = closesOf(lower);
    Name* raw = name.get();
    names_.emplace(std::string(lower), std::move(name));
    return raw;
  }
  // The interned lower-case form of a name as written (looked up by its spelling in the input).
  Name* internSpelling(std::string_view spelled) {
    auto it = spellings_.find(spelled);
    if (it != spellings_.end()) return it->second;
    Name* name = intern(lowerCopy(spelled));
    spellings_.emplace(spelled, name);
    return name;
  }
  // Pops up to and including the nearest open `name` (not past a `stops` element); its record, or -1.
  template <std::size_t N = 0>
  int tryPop(std::string_view name, const std::array<std::string_view, N>& stops = {}) {
    auto it = names_.find(name);
    if (it == names_.end() || it->second->open == 0) return -1;
    const Name* wanted = it->second.get();
    for (std::size_t i = stack_.size(); i-- > 0;) {
      const Name* n = frameName(i);
      if (n == wanted) {
        const Frame f = stack_[i];
        while (stack_.size() > i) {
          --frameName(stack_.size() - 1)->open;
          stack_.pop_back();
        }
        level_ = f.level;
        return f.tag;
      }
      if (N && among(n->text, stops)) return -1;
    }
    return -1;
  }
  void record(int tag) {
    stack_.push_back({tag, level_});
    ++tags_[static_cast<std::size_t>(tag)].name->open;
  }

  void newline(bool force = false) { force ? out_.forcedBreak() : out_.softBreak(); }
  void print(std::string_view text) {
    if (text.empty()) return;
    out_.setIndent(level_, align_);
    out_.add(text);
  }
  void addRaw(const Token& t, std::string_view text) {
    for (std::uint32_t i = 0; i < t.newlines; ++i) out_.rawNewLine();
    out_.setRawLine();
    out_.addRaw(t.spaceBefore);
    out_.addRaw(text);
    out_.spaceBefore = false;
  }
  bool preservedNewlines(const Token& t) {
    const std::uint32_t n = t.newlines < kMaxPreservedBreaks ? t.newlines : kMaxPreservedBreaks;
    for (std::uint32_t i = 0; i < n; ++i) newline(i > 0);
    return n != 0;
  }
  void traverseSpace(const Token& t) {
    if (t.spaced || t.newlines)
      if (!preservedNewlines(t)) out_.spaceBefore = true;
  }

  int openTag(std::size_t index);
  void tagOpen(std::size_t index);
  void insideTag(std::size_t index);
  void tagClose(std::size_t index);
  void text(std::size_t index);
  void embedded(std::size_t index);
  bool closeOptional(Tag& tag);
  void setPosition(Tag& tag, int tagIndex, const Token& raw);
  void parentMultiline(const Tag& tag) {
    if (tag.parent >= 0 && out_.justAddedNewline()) {
      Tag& parent = tags_[static_cast<std::size_t>(tag.parent)];
      if (!(tag.isInline && parent.isInline)) parent.multiline = true;
    }
  }
  Content contentKind(const Tag& tag, std::size_t index);


  // Whether the token with stream index `i` exists, pulling tokens up to it. A tag end tells its tag
  // start (still in the window: the walk waits at a tag start until its end has come) where it is.
  bool has(std::size_t i) {
    while (!ended_ && i >= first_ + window_.size()) {
      Token t = tokenizer_.next();
      ended_ = t.kind == Tok::Eof;
      const std::size_t index = first_ + window_.size();
      if (t.kind == Tok::TagClose && t.partner >= 0 && static_cast<std::size_t>(t.partner) >= first_)
        at(static_cast<std::size_t>(t.partner)).partner = static_cast<std::int32_t>(index);
      window_.push_back(t);
    }
    return i < first_ + window_.size();
  }
  Token& at(std::size_t i) { return window_[i - first_]; }
  const Token& at(std::size_t i) const { return window_[i - first_]; }
  // Pulls tokens until the tag start at `i` has its end (or the text ends).
  void awaitEnd(std::size_t i) {
    while (!ended_ && tokenizer_.waiting() == static_cast<std::int32_t>(i)) has(first_ + window_.size());
  }

  html::Tokenizer tokenizer_;
  std::deque<Token> window_;  // the tokens still looked at; window_[0] has stream index first_
  std::size_t first_ = 0;
  bool ended_ = false;  // the Eof token has been pulled
  std::size_t current_ = 0;
  Output out_;
  std::string base_;
  int indentSize_;
  int depth_;
  std::string failure_;  // an embedded layout's refusal (output too large)
  std::vector<Tag> tags_;
  std::vector<Frame> stack_;
  std::unordered_map<std::string, std::unique_ptr<Name>, TextHash, std::equal_to<>> names_;
  std::unordered_map<std::string_view, Name*> spellings_;
  int level_ = 0;
  int align_ = 0;
  int lastTag_ = 0;  // record of the last tag start or comment
  Last last_ = Last::None;
};

Content HtmlLayout::contentKind(const Tag& tag, std::size_t index) {
  const Token& raw = at(index);
  if (raw.partner < 0) return Content::None;
  std::string type = tag.check->text == "script" ? "text/javascript" : "text/css";
  for (std::size_t i = index + 1; i < static_cast<std::size_t>(raw.partner); ++i) {
    if (at(i).kind == Tok::Attribute && at(i).text == "type") {
      if (has(i + 2) && at(i + 1).kind == Tok::Equals && at(i + 2).kind == Tok::Value) type = std::string(at(i + 2).text);
      break;
    }
  }
  if (type.find("text/css") != std::string::npos) return Content::Css;
  if (type.find("module") != std::string::npos || type.find("importmap") != std::string::npos) return Content::Js;
  static constexpr std::array<std::string_view, 3> kPrefixes = {"text/", "application/", "dojo/"};
  static constexpr std::array<std::string_view, 9> kJs = {"javascript", "ecmascript", "jscript", "livescript",
                                                          "json", "ld+json", "method", "aspect", "html"};
  for (std::string_view pre : kPrefixes)
    for (std::size_t at = type.find(pre); at != std::string::npos; at = type.find(pre, at + 1)) {
      std::size_t q = at + pre.size();
      if (type.compare(q, 2, "x-") == 0) q += 2;
      for (std::string_view kind : kJs)
        if (type.compare(q, kind.size(), kind) == 0) return kind == "html" ? Content::Html : Content::Js;
    }
  return Content::None;
}

int HtmlLayout::openTag(std::size_t index) {
  const Token& raw = at(index);
  Tag tag;
  tag.parent = top();
  tag.startChar = raw.text[0];
  if (tag.startChar == '<') {
    std::size_t e = 1;
    while (e < raw.text.size() && !(raw.text[e] == ' ' || raw.text[e] == '\t' || raw.text[e] == '\n' || raw.text[e] == '>')) ++e;
    tag.check = internSpelling(raw.text.substr(1, e - 1));
  } else {
    // {{#name, {{^name, {{/name, {{name, optionally with `~` after the braces.
    std::string_view t = raw.text.substr(2);
    if (!t.empty() && t[0] == '~') t.remove_prefix(1);
    if (!t.empty() && t[0] == '^') t.remove_prefix(1);
    else if (!t.empty() && t[0] == '#') {
      t.remove_prefix(1);
      if (!t.empty() && t[0] == '*') t.remove_prefix(1);
    }
    std::size_t e = 0;
    while (e < t.size() && t[e] != ' ' && t[e] != '\t' && t[e] != '\n' && t[e] != '}') ++e;
    tag.check = internSpelling(t.substr(0, e));
  }
  if (raw.kind == Tok::Comment) tag.complete = true;
  const std::string& check = tag.check->text;
  tag.isStart = check.empty() || check[0] != '/';
  tag.name = tag.isStart ? tag.check : intern(std::string_view(check).substr(1));
  tag.isEnd = !tag.isStart || (raw.partner >= 0 && at(static_cast<std::size_t>(raw.partner)).text == "/>");
  if (tag.startChar == '{') {
    const std::size_t at = raw.text.size() >= 3 && raw.text[2] == '~' ? 3 : 2;
    tag.isEnd = tag.isEnd || raw.text.size() <= at || (raw.text[at] != '#' && raw.text[at] != '^');
  }
  tag.isEnd = tag.isEnd || tag.check->isVoid;
  tag.isEmpty = tag.complete || (tag.isStart && tag.isEnd);
  tag.isContentUnformatted = !tag.isEmpty && (check == "pre" || check == "textarea");
  // A name with `-` is a custom element; a comment (`!--`) is not an element.
  tag.isInline = tag.name->isInline || (raw.kind != Tok::Comment && tag.name->text.find('-') != std::string::npos) ||
                 tag.startChar == '{';
  tags_.push_back(std::move(tag));
  return static_cast<int>(tags_.size()) - 1;
}

bool HtmlLayout::closeOptional(Tag& tag) {
  int r = -1;
  if (tag.isEmpty || !tag.isStart || tag.parent < 0) return false;
  const Tag& parent = tags_[static_cast<std::size_t>(tag.parent)];
  auto next = [&](std::string_view name, auto stops) {
    if (r < 0) r = tryPop(name, stops);
  };
  using None = std::array<std::string_view, 0>;
  static constexpr std::array<std::string_view, 1> kTable = {"table"};
  switch (tag.name->closes) {
    case Closes::Head: next("head", None{}); break;
    case Closes::Li: next("li", std::array<std::string_view, 3>{"ol", "ul", "menu"}); break;
    case Closes::DdDt:
      next("dt", std::array<std::string_view, 1>{"dl"});
      next("dd", std::array<std::string_view, 1>{"dl"});
      break;
    case Closes::RpRt:
      next("rt", std::array<std::string_view, 2>{"ruby", "rtc"});
      next("rp", std::array<std::string_view, 2>{"ruby", "rtc"});
      break;
    case Closes::Optgroup: next("optgroup", std::array<std::string_view, 1>{"select"}); break;
    case Closes::Option: next("option", std::array<std::string_view, 3>{"select", "datalist", "optgroup"}); break;
    case Closes::Colgroup: next("caption", kTable); break;
    case Closes::Thead:
      next("caption", kTable);
      next("colgroup", kTable);
      break;
    case Closes::TbodyTfoot:
      next("caption", kTable);
      next("colgroup", kTable);
      next("thead", kTable);
      next("tbody", kTable);
      break;
    case Closes::Tr:
      next("caption", kTable);
      next("colgroup", kTable);
      next("tr", std::array<std::string_view, 4>{"table", "thead", "tbody", "tfoot"});
      break;
    case Closes::ThTd:
      next("td", std::array<std::string_view, 5>{"table", "thead", "tbody", "tfoot", "tr"});
      next("th", std::array<std::string_view, 5>{"table", "thead", "tbody", "tfoot", "tr"});
      break;
    case Closes::None:
      // A block element closes an open `p` that is its parent, unless that `p` lies in a, audio, …
      if (parent.name->text == "p" && tag.name->isParagraphCloser) {
        const int grand = parent.parent;
        if (grand < 0 || !tags_[static_cast<std::size_t>(grand)].name->isParagraphParentExclude) next("p", None{});
      }
      break;
  }
  tag.parent = top();
  return r >= 0;
}

void HtmlLayout::setPosition(Tag& tag, int tagIndex, const Token& raw) {
  const Tag& lastTag = tags_[static_cast<std::size_t>(lastTag_)];
  if (!tag.isEmpty) {
    if (tag.isEnd) {
      tag.startTag = tryPop(tag.name->text);
    } else {
      if (closeOptional(tag) && !tag.isInline) newline();
      record(tagIndex);
      if ((tag.name->text == "script" || tag.name->text == "style") && !tag.isContentUnformatted)
        tag.content = contentKind(tag, current_);
    }
  }
  if (tag.check->text == "head" || tag.check->text == "body" || tag.check->text == "/html") {
    newline();
    if (!out_.justAddedBlankLine()) newline(true);
  }
  if (tag.isEmpty) {
    if (tag.startChar == '{' && tag.check->text == "else") {
      // Back to the level of the enclosing if / unless / each block.
      for (std::size_t i = stack_.size(); i-- > 0;) {
        const std::string& n = frameName(i)->text;
        if (n == "if" || n == "unless" || n == "each") {
          level_ = stack_[i].level;
          break;
        }
      }
      tag.indentContent = true;
      if (out_.currentLine().find("{{#if") == std::string_view::npos) newline();
    }
    if (tag.name->text == "!--" && last_ == Last::TagClose && lastTag.isEnd && raw.text.find('\n') == std::string_view::npos) {
      // A one-line comment right after an end tag stays on its line.
    } else {
      if (!tag.isInline) newline();
      parentMultiline(tag);
    }
  } else if (tag.isEnd) {
    bool expand = tag.startTag >= 0 && tags_[static_cast<std::size_t>(tag.startTag)].multiline;
    expand = expand || (!tag.isInline && !lastTag.isInline && !(last_ == Last::TagClose && tag.startTag == lastTag_) &&
                        last_ != Last::Content);
    if (tag.isContentUnformatted) expand = false;
    if (expand) newline();
  } else {
    tag.indentContent = tag.content == Content::None;
    if (tag.startChar == '<') {
      if (tag.name->text == "html") tag.indentContent = false;
    }
    if (!tag.isInline && (last_ != Last::Content || tag.isContentUnformatted)) newline();
    parentMultiline(tag);
  }
}

void HtmlLayout::tagOpen(std::size_t index) {
  const Token& raw = at(index);
  const int tagIndex = openTag(index);
  Tag& tag = tags_[static_cast<std::size_t>(tagIndex)];
  const Tag& lastTag = tags_[static_cast<std::size_t>(lastTag_)];
  if (lastTag.isContentUnformatted && !lastTag.isEmpty && raw.kind == Tok::TagOpen && !tag.isStart) {
    // The end tag of pre or textarea: copied as it stands.
    addRaw(raw, raw.text);
    tag.startTag = tryPop(tag.name->text);
  } else {
    traverseSpace(raw);
    setPosition(tags_[static_cast<std::size_t>(tagIndex)], tagIndex, raw);
    print(raw.text);
  }
  if (!tags_[static_cast<std::size_t>(tagIndex)].complete) align_ = static_cast<int>(raw.text.size()) + 1;
  lastTag_ = tagIndex;
  last_ = Last::Other;
}

void HtmlLayout::insideTag(std::size_t index) {
  const Token& raw = at(index);
  const Tag& tag = tags_[static_cast<std::size_t>(lastTag_)];
  out_.spaceBefore = raw.newlines || raw.spaced;
  if (tag.startChar == '{' && raw.kind == Tok::Text) {
    if (preservedNewlines(raw)) {
      Token copy = raw;
      copy.newlines = 0;
      addRaw(copy, copy.text);
    } else {
      print(raw.text);
    }
  } else {
    if (raw.kind == Tok::Attribute)
      out_.spaceBefore = true;
    else if (raw.kind == Tok::Equals)
      out_.spaceBefore = false;
    else if (raw.kind == Tok::Value && index > 0 && at(index - 1).kind == Tok::Equals)
      out_.spaceBefore = false;
    print(raw.text);
  }
  last_ = Last::Other;
}

void HtmlLayout::tagClose(std::size_t index) {
  const Token& raw = at(index);
  Tag& tag = tags_[static_cast<std::size_t>(lastTag_)];
  align_ = 0;
  tag.complete = true;
  out_.spaceBefore = raw.newlines || raw.spaced;
  if (tag.startChar == '<') out_.spaceBefore = raw.text[0] == '/';
  print(raw.text);
  if (tag.indentContent && !tag.isContentUnformatted) {
    ++level_;
    tag.indentContent = false;
  }
  last_ = Last::TagClose;
}

void HtmlLayout::text(std::size_t index) {
  const Token& raw = at(index);
  const Tag& tag = tags_[static_cast<std::size_t>(lastTag_)];
  if (tag.content != Content::None)
    embedded(index);
  else if (tag.isContentUnformatted)
    addRaw(raw, raw.text);
  else {
    traverseSpace(raw);
    print(raw.text);
  }
  last_ = Last::Content;
}

namespace {

std::string_view stripLastEmptyLine(std::string_view s) {
  // One line break followed only by spaces and tabs at the very end.
  std::size_t e = s.size();
  while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  if (e > 0 && s[e - 1] == '\n') return s.substr(0, e - 1);
  return s;
}

}  // namespace

// Script and style content through the matching layout, each line one level deeper than the tag.
// A wrapping `<!--` … `-->` or `<![CDATA[` … `]]>` keeps its own lines at that level.
void HtmlLayout::embedded(std::size_t index) {
  Token& raw = at(index);
  if (raw.text.empty()) return;
  const Tag& tag = tags_[static_cast<std::size_t>(lastTag_)];
  std::string indentation;
  if (level_ + 1 >= 1) indentation = base_ + std::string(static_cast<std::size_t>(indentSize_) * static_cast<std::size_t>(level_ + 1), ' ');
  std::string_view body = stripLastEmptyLine(raw.text);
  std::string pre, post;
  if (tag.content != Content::Html && (body.substr(0, 4) == "<!--" || body.substr(0, 9) == "<![CDATA[")) {
    const bool cdata = body.substr(0, 9) == "<![CDATA[";
    const std::string_view closer = cdata ? "]]>" : "-->";
    if (body.size() < closer.size() + (cdata ? 9 : 4) || body.substr(body.size() - closer.size()) != closer) {
      addRaw(raw, raw.text);
      return;
    }
    std::size_t headEnd = cdata ? 9 : body.find('\n');
    if (!cdata && (headEnd == std::string_view::npos || headEnd > body.size() - closer.size())) headEnd = body.size() - closer.size();
    pre = indentation + std::string(body.substr(0, headEnd)) + "\n";
    std::size_t q = headEnd;
    if (q < body.size() && body[q] == '\n') ++q;
    while (q < body.size() - closer.size() && (body[q] == ' ' || body[q] == '\t' || body[q] == '\n')) ++q;
    post = indentation + std::string(closer);
    body = stripLastEmptyLine(body.substr(q, body.size() - closer.size() - q));
  }
  std::string laid;
  if (!body.empty()) {
    std::string input = indentation;
    input.append(body);
    if (tag.content == Content::Html && depth_ >= kMaxEmbeddedDepth) {
      // HTML inside script inside HTML …: past a few levels the content is indented as it stands.
      laid = indentation;
      for (char c : body) {
        laid.push_back(c);
        if (c == '\n') laid += indentation;
      }
    } else {
      qb::Result<std::string> r = tag.content == Content::Css   ? beautifyCss(input, indentSize_)
                                  : tag.content == Content::Js ? beautifyJs(input, indentSize_)
                                                                : joined(layoutHtml(input, indentSize_, depth_ + 1));
      if (!r.ok()) {
        failure_ = r.failure().message;
        return;
      }
      laid = std::move(r.value());
    }
  }
  if (!pre.empty()) laid = laid.empty() ? pre + post : pre + laid + "\n" + post;
  newline();
  if (!laid.empty()) {
    raw.newlines = 0;
    raw.spaceBefore = {};
    addRaw(raw, laid);
    newline(true);
  }
}

qb::Result<Output> HtmlLayout::run(const std::string& eol) {
  for (std::size_t i = 0; has(i); ++i) {
    // Nothing before the previous token is looked at again.
    while (first_ + 1 < i) {
      window_.pop_front();
      ++first_;
    }
    current_ = i;
    if (at(i).kind == Tok::TagOpen) awaitEnd(i);
    const Token& t = at(i);
    if (t.kind == Tok::Eof) break;
    const Tag& lastTag = tags_[static_cast<std::size_t>(lastTag_)];
    if (t.kind == Tok::TagOpen || t.kind == Tok::Comment)
      tagOpen(i);
    else if (t.kind == Tok::Attribute || t.kind == Tok::Equals || t.kind == Tok::Value ||
             (t.kind == Tok::Text && !lastTag.complete))
      insideTag(i);
    else if (t.kind == Tok::TagClose)
      tagClose(i);
    else if (t.kind == Tok::Text)
      text(i);
    else {
      addRaw(t, t.text);
      last_ = Last::Other;
    }
    if (!failure_.empty()) return qb::Failure::plain(failure_);
  }
  if (std::optional<qb::Failure> failed = out_.settle(eol)) return std::move(*failed);
  return std::move(out_);
}

qb::Result<Output> layoutHtml(std::string_view text, int indentSize, int depth) {
  if (text.size() >= kMaxInputBytes) return qb::Failure::plain(kInputTooLarge);
  Source src;
  prepareSource(text, false, src);
  HtmlLayout layout(src, indentSize, depth);
  return layout.run(src.eol);
}

}  // namespace

qb::Result<Output> layOutHtml(std::string_view text, int indentSize) { return layoutHtml(text, indentSize, 0); }

qb::Result<std::string> beautifyHtml(std::string_view text, int indentSize) { return joined(layoutHtml(text, indentSize, 0)); }

}  // namespace qb::beautify
