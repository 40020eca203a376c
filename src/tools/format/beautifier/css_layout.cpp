// CSS layout: one pass over the characters with a handful of flags (inside a rule, inside a property
// value, entering a conditional group, inside a non-nested at-rule, inside a map, inside a value that
// keeps its line breaks) and three counters (bracket depth, indent level, at-rule nesting). Nothing
// is rejected; every character of the input reaches the output in order, only white space changes.
//
// Two look-aheads would be quadratic on hostile input and are made linear: the "nested selector"
// test (is there a `{` before the next `;` or `}`) is answered from a table built once, right to
// left, on first use (one entry per bracket or separator, not per character); the name scan after
// `$` and `@` reuses the last delimiter it found.

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/text/text.h"
#include "tools/format/beautifier/beautifier.h"
#include "tools/format/beautifier/output.h"
#include "tools/format/beautifier/source.h"

namespace qb::beautify {

namespace {

constexpr int kMaxPreservedBreaks = 32786;

bool isNameDelimiter(char c) {
  switch (c) {
    case ':': case ' ': case ',': case ';': case '{': case '}': case '(': case ')':
    case '[': case ']': case '/': case '=': case '\'': case '"':
      return true;
    default:
      return false;
  }
}

bool isNestedAtRule(std::string_view name) {
  static constexpr std::array<std::string_view, 6> kNames = {"page", "font-face", "keyframes",
                                                              "media", "supports", "document"};
  for (std::string_view n : kNames)
    if (n == name) return true;
  return false;
}

bool isConditionalGroup(std::string_view name) { return name == "media" || name == "supports" || name == "document"; }

class CssLayout {
 public:
  CssLayout(const Source& src, int indentSize)
      : s_(src.text), n_(s_.size()), out_(src.baseIndent, indentSize, s_.size()) {}

  qb::Result<Output> run(const std::string& eol);

 private:
  char peek(std::size_t ahead = 0) const { return pos_ + ahead < n_ ? s_[pos_ + ahead] : '\0'; }
  bool lookBack(std::string_view word) const {
    if (chStart_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      char c = s_[chStart_ - word.size() + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    return true;
  }
  void print(std::string_view piece) {
    out_.setIndent(level_);
    out_.add(piece);
  }
  void indent() { ++level_; }
  void outdent() {
    if (level_ > 0) --level_;
  }
  bool eatSpace(bool keepBreaks);
  // Reads characters up to and including one of `ends` or a line feed; a backslash takes the next
  // character with it. Returns the stretch read.
  std::string_view eatString(std::string_view ends);
  std::string_view peekName();
  bool nestedSelectorAhead();

  void blockComment();
  void lineComment();
  void nameAfterSigil(bool allowNesting);
  void openBrace();
  void closeBrace();
  void colon();
  void openParen();

  std::string_view s_;
  const std::size_t n_;
  Output out_;
  std::size_t pos_ = 0;
  std::size_t chStart_ = 0;
  std::string_view ch_;
  std::string_view prev_;
  bool afterSpace_ = false;

  int level_ = 0;
  int nested_ = 0;
  int parens_ = 0;
  bool insideRule_ = false;
  bool insideValue_ = false;
  bool enteringGroup_ = false;
  bool insideNonNestedAtRule_ = false;
  bool insideMap_ = false;
  bool keepValueBreaks_ = false;

  std::size_t nameScanFrom_ = 1;  // the last name scan: from, and its delimiter (or n_)
  std::size_t nameScanDelim_ = 0;
  // Nested-selector table, built on first use: the positions of { ; } ( ) and the answer at each.
  bool aheadBuilt_ = false;
  std::vector<std::uint32_t> aheadAt_;
  std::vector<int32_t> ahead_;
};

bool prevIs(std::string_view prev, char c) { return prev.size() == 1 && prev[0] == c; }

bool CssLayout::eatSpace(bool keepBreaks) {
  bool any = false;
  int breaks = 0;
  while (pos_ < n_) {
    const std::size_t len = spaceAt(s_, pos_);
    if (!len) break;
    any = true;
    if (keepBreaks && s_[pos_] == '\n' && (breaks == 0 || breaks < kMaxPreservedBreaks)) {
      ++breaks;
      out_.forcedBreak();
    }
    pos_ += len;
  }
  return any;
}

std::string_view CssLayout::eatString(std::string_view ends) {
  const std::size_t start = pos_;
  while (pos_ < n_) {
    const char c = s_[pos_++];
    if (c == '\\') {
      if (pos_ < n_) pos_ += charLength(s_, pos_);
    } else if (c == '\n' || ends.find(c) != std::string_view::npos) {
      break;
    }
  }
  return std::string_view(s_).substr(start, pos_ - start);
}

std::string_view CssLayout::peekName() {
  if (!(nameScanFrom_ <= pos_ && pos_ <= nameScanDelim_)) {
    nameScanFrom_ = pos_;
    std::size_t d = pos_;
    while (d < n_ && !isNameDelimiter(s_[d])) ++d;
    nameScanDelim_ = d;
  }
  const std::size_t end = nameScanDelim_ < n_ ? nameScanDelim_ + 1 : n_;
  return std::string_view(s_).substr(pos_, end - pos_);
}

// From a position: does a `{` come before the next `;`, `}` or unmatched `)`? Only the characters
// { ; } ( ) matter, so the table holds one entry per such character (the answer from a position is
// the one from the first of them at or after it). Entries: -1 yes, -2 no, -3 end of text,
// k >= 0 "an unmatched `)`, entry k".
bool CssLayout::nestedSelectorAhead() {
  if (!aheadBuilt_) {
    aheadBuilt_ = true;
    for (std::size_t i = 0; i < n_; ++i) {
      const char c = s_[i];
      if (c == '{' || c == ';' || c == '}' || c == '(' || c == ')') aheadAt_.push_back(static_cast<std::uint32_t>(i));
    }
    ahead_.assign(aheadAt_.size(), -3);
    for (std::size_t j = aheadAt_.size(); j-- > 0;) {
      const auto after = [&](std::size_t k) { return k < ahead_.size() ? ahead_[k] : -3; };
      int32_t r;
      switch (s_[aheadAt_[j]]) {
        case '{': r = -1; break;
        case ';': case '}': r = -2; break;
        case ')': r = static_cast<int32_t>(j); break;
        default: {  // '('
          r = after(j + 1);
          if (r >= 0) r = after(static_cast<std::size_t>(r) + 1);
        }
      }
      ahead_[j] = r;
    }
  }
  const auto first = std::lower_bound(aheadAt_.begin(), aheadAt_.end(), pos_);
  return first != aheadAt_.end() && ahead_[static_cast<std::size_t>(first - aheadAt_.begin())] == -1;
}

void CssLayout::blockComment() {
  out_.softBreak();
  const std::size_t close = s_.find("*/", chStart_ + 2);
  pos_ = close == std::string::npos ? n_ : close + 2;
  print(std::string_view(s_).substr(chStart_, pos_ - chStart_));
  eatSpace(true);
  out_.softBreak();
}

void CssLayout::lineComment() {
  out_.spaceBefore = true;
  std::size_t end = chStart_;
  while (end < n_ && s_[end] != '\n' &&
         !(s_[end] == '\xE2' && end + 2 < n_ && s_[end + 1] == '\x80' && (s_[end + 2] == '\xA8' || s_[end + 2] == '\xA9')))
    ++end;
  pos_ = end;
  print(std::string_view(s_).substr(chStart_, end - chStart_));
  eatSpace(true);
}

// After `$` or `@`: a name followed by white space or `:` is written at once, then one space; with a
// `:` it starts a value like a property. `@` names may open nested blocks or a non-nested at-rule.
void CssLayout::nameAfterSigil(bool atRule) {
  std::string_view name = peekName();
  if (!name.empty() && (name.back() == ' ' || name.back() == ':')) {
    name = qb::text::trimWideEnd(eatString(": "));
    print(name);
    out_.spaceBefore = true;
  }
  const bool hasColon = name.find(':') != std::string_view::npos;
  if (parens_ == 0 && hasColon) {
    insideValue_ = true;
    indent();
  } else if (atRule && isNestedAtRule(name)) {
    ++nested_;
    if (isConditionalGroup(name)) enteringGroup_ = true;
  } else if (atRule && parens_ == 0 && !insideValue_) {
    insideNonNestedAtRule_ = true;
  }
}

void CssLayout::openBrace() {
  if (insideValue_) {
    insideValue_ = false;
    outdent();
  }
  insideNonNestedAtRule_ = false;
  if (enteringGroup_) {
    enteringGroup_ = false;
    insideRule_ = level_ >= nested_;
  } else {
    insideRule_ = level_ >= nested_ - 1;
  }
  if (insideRule_ && out_.lineCount() > 1 && out_.lastPiece(out_.lineCount() - 2) != "{")
    out_.ensureEmptyLineAbove('/', ',');
  out_.spaceBefore = true;
  if (prevIs(prev_, '('))
    out_.spaceBefore = false;
  else if (!prevIs(prev_, ','))
    indent();
  print("{");
  eatSpace(true);
  out_.softBreak();
}

void CssLayout::closeBrace() {
  outdent();
  out_.softBreak();
  if (prevIs(prev_, '{')) out_.trim(true);
  if (insideValue_) {
    outdent();
    insideValue_ = false;
  }
  print("}");
  insideRule_ = false;
  if (nested_) --nested_;
  eatSpace(true);
  out_.softBreak();
  if (!out_.justAddedBlankLine() && peek() != '}') out_.forcedBreak();
  if (peek() == ')') out_.trim(true);
}

void CssLayout::colon() {
  if (!keepValueBreaks_ && (lookBack("grid-template-areas") || lookBack("grid-template"))) keepValueBreaks_ = true;
  const bool property = (insideRule_ || enteringGroup_) && !lookBack("(") && !insideNonNestedAtRule_ && parens_ == 0 &&
                        !lookBack("&") && !nestedSelectorAhead();
  if (property) {
    print(":");
    if (!insideValue_) {
      insideValue_ = true;
      out_.spaceBefore = true;
      eatSpace(true);
      indent();
    }
    return;
  }
  if (lookBack(" ")) out_.spaceBefore = true;
  if (peek() == ':') {
    ++pos_;
    print("::");
  } else {
    print(":");
  }
}

void CssLayout::openParen() {
  if (lookBack("url")) {
    print("(");
    eatSpace(false);
    ++parens_;
    indent();
    if (pos_ < n_) {
      const char c = s_[pos_];
      if (c != ')' && c != '"' && c != '\'') {
        const std::size_t start = pos_;
        pos_ += charLength(s_, pos_);
        eatString(")");
        print(std::string_view(s_).substr(start, pos_ - start));
        if (parens_) {
          --parens_;
          outdent();
        }
      }
    }
    return;
  }
  if (afterSpace_ || lookBack("with")) out_.spaceBefore = true;
  print("(");
  if (insideValue_ && prevIs(prev_, '$')) {
    out_.softBreak();
    insideMap_ = true;
  } else {
    eatSpace(false);
    ++parens_;
    indent();
  }
}

qb::Result<Output> CssLayout::run(const std::string& eol) {
  std::string_view top;
  while (true) {
    afterSpace_ = eatSpace(false);
    prev_ = top;
    if (pos_ >= n_) break;
    chStart_ = pos_;
    pos_ += charLength(s_, pos_);
    if (s_[chStart_] == '\\' && pos_ < n_) pos_ += charLength(s_, pos_);
    ch_ = std::string_view(s_).substr(chStart_, pos_ - chStart_);
    top = ch_;
    const char c = ch_.size() == 1 ? ch_[0] : '\0';
    const bool prevQuote = prevIs(prev_, '"') || prevIs(prev_, '\'');

    if (c == '/' && peek() == '*') {
      blockComment();
    } else if (c == '/' && peek() == '/') {
      lineComment();
    } else if (c == '$') {
      if (afterSpace_) out_.spaceBefore = true;
      print("$");
      nameAfterSigil(false);
    } else if (c == '@') {
      if (afterSpace_) out_.spaceBefore = true;
      if (peek() == '{') {
        eatString("}");
        print(std::string_view(s_).substr(chStart_, pos_ - chStart_));
      } else {
        print("@");
        nameAfterSigil(true);
      }
    } else if (c == '#' && peek() == '{') {
      if (afterSpace_) out_.spaceBefore = true;
      eatString("}");
      print(std::string_view(s_).substr(chStart_, pos_ - chStart_));
    } else if (c == '{') {
      openBrace();
    } else if (c == '}') {
      closeBrace();
    } else if (c == ':') {
      colon();
    } else if (c == '"' || c == '\'') {
      if (prevQuote || afterSpace_) out_.spaceBefore = true;
      const char quote[2] = {c, '\0'};
      eatString(std::string_view(quote, 1));
      print(std::string_view(s_).substr(chStart_, pos_ - chStart_));
      eatSpace(true);
    } else if (c == ';') {
      keepValueBreaks_ = false;
      if (parens_ == 0) {
        if (insideValue_) {
          outdent();
          insideValue_ = false;
        }
        insideNonNestedAtRule_ = false;
        print(";");
        eatSpace(true);
        if (peek() != '/') out_.softBreak();
      } else {
        print(";");
        eatSpace(true);
        out_.spaceBefore = true;
      }
    } else if (c == '(') {
      openParen();
    } else if (c == ')') {
      if (parens_) {
        --parens_;
        outdent();
      }
      if (insideMap_ && peek() == ';') {
        insideMap_ = false;
        outdent();
        out_.softBreak();
      }
      print(")");
    } else if (c == ',') {
      print(",");
      eatSpace(true);
      if ((!insideValue_ || insideMap_) && parens_ == 0 && !insideNonNestedAtRule_)
        out_.softBreak();
      else
        out_.spaceBefore = true;
    } else if ((c == '>' || c == '+' || c == '~') && !insideValue_ && parens_ == 0) {
      print(ch_);
      eatSpace(false);
    } else if (c == ']') {
      print("]");
    } else if (c == '[') {
      if (afterSpace_) out_.spaceBefore = true;
      print("[");
    } else if (c == '=') {
      eatSpace(false);
      print("=");
    } else if (c == '!' && !lookBack("\\")) {
      out_.spaceBefore = true;
      print("!");
    } else {
      if (prevQuote || afterSpace_) out_.spaceBefore = true;
      print(ch_);
      if (keepValueBreaks_ && !out_.justAddedNewline() && peek() == '\n') out_.softBreak();
    }
  }
  if (std::optional<qb::Failure> failed = out_.settle(eol)) return std::move(*failed);
  return std::move(out_);
}

}  // namespace

qb::Result<Output> layOutCss(std::string_view text, int indentSize) {
  if (text.size() >= kMaxInputBytes) return qb::Failure::plain(kInputTooLarge);
  Source src;
  prepareSource(text, false, src);
  CssLayout layout(src, indentSize);
  return layout.run(src.eol);
}

qb::Result<std::string> beautifyCss(std::string_view text, int indentSize) { return joined(layOutCss(text, indentSize)); }

}  // namespace qb::beautify
