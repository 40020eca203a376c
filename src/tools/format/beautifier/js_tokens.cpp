// JavaScript tokenizer: one left-to-right pass. Brackets are tracked on an explicit stack so that
// a `)` knows whether it closed the condition of `if`, `while` or `for` (a regular expression may
// follow it).

#include "tools/format/beautifier/js_tokens.h"

#include <array>

#include "tools/format/beautifier/source.h"

namespace qb::beautify::js {

namespace {

// Cuts JavaScript text into tokens on demand. next() skips white space, lex() picks the kind of
// token from its first characters, a read function finds where it ends, and make() moves the
// position on and records the token. The position, the last token that is not a comment and the
// bracket stack carry over between calls, because whether a slash starts a regular expression or a
// division depends on what came before it. The read functions are const and return just an end
// offset, so state changes stay in lex() and make().
constexpr std::array<std::string_view, 34> kReserved = {
    "continue", "try", "throw", "return", "var", "let", "const", "if", "switch", "case", "default", "for",
    "while", "break", "function", "import", "export", "do", "in", "of", "else", "get", "set", "new",
    "catch", "finally", "typeof", "yield", "async", "await", "from", "as", "class", "extends"};

// Longest first within each length class.
constexpr std::array<std::string_view, 50> kOperators = {
    ">>>=", "...", ">>=", "<<=", "===", ">>>", "!==", "**=", "&&=", "||=", "?\?=", "=>", "^=", "::",
    "/=", "<<", "<=", "==", "&&", "-=", ">=", ">>", "!=", "--", "+=", "**", "||", "??", "++", "%=",
    "&=", "*=", "|=", "?.", "=", "!", "?", ">", "<", ":", "/", "^", "-", "+", "*", "&", "%", "~", "|", ","};

bool isReserved(std::string_view w) {
  for (std::string_view r : kReserved)
    if (r == w) return true;
  return false;
}

// Bytes from 0x80 up count as word characters, so UTF-8 letters stay whole. Wide white space falls
// in that range too, and readWord() tests for it separately.
bool isIdentChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' || c >= 0x80;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool Tokenizer::regexAllowed() const {
  if (!haveReal_) return true;
  const Token& t = lastReal_;
  switch (t.kind) {
    case Tok::Reserved:
      return t.text == "case" || t.text == "return" || t.text == "do" || t.text == "throw" || t.text == "else" ||
             t.text == "typeof" || t.text == "yield";
    case Tok::EndExpr:
      // In `if (a) /b/.test(c)` the slash starts a regular expression; in `(a + b) / c` it
      // divides.
      return t.text == ")" && lastParenWasCondition_;
    case Tok::StartExpr: case Tok::StartBlock: case Tok::EndBlock: case Tok::Operator: case Tok::Equals:
    case Tok::Semicolon: case Tok::Comma:
      return true;
    // After a word, string or regular expression a value has just ended, so the slash is a
    // division.
    default:
      return false;
  }
}

// Takes the offset of the opening quote and returns the offset just past the closing one. An
// unterminated string ends before its line feed, which next() then counts.
std::size_t Tokenizer::readString(std::size_t p, char quote) const {
  ++p;
  while (p < n_) {
    const char c = s_[p];
    // Skipping two bytes keeps an escaped quote from ending the string, and carries a string over
    // a backslash at the end of a line.
    if (c == '\\') {
      p += 2;
      continue;
    }
    if (c == quote) return p + 1;
    if (c == '\n') return p;  // unterminated: the line ends the string
    ++p;
  }
  // An escape on the last byte leaves p one past the end, so n_ is returned instead of p.
  return n_;
}

// A template literal with nested `${…}` parts, which may hold strings, comments and templates of
// their own. Stack entries: -1 for the text of a template, k >= 0 for code inside `${` at brace
// depth k.
std::size_t Tokenizer::readTemplate(std::size_t p) const {
  // For `a${ {b:1} }c` in backticks the stack goes [-1], [-1, 0] at `${`, [-1, 1] at the inner
  // `{`, [-1, 0] at its `}`, and [-1] at the next `}`. The closing backtick then empties it and
  // ends the loop.
  std::vector<int> stack{-1};
  ++p;
  while (p < n_ && !stack.empty()) {
    const char c = s_[p];
    if (stack.back() == -1) {
      if (c == '\\') {
        p += 2;
      } else if (c == '`') {
        ++p;
        stack.pop_back();
      } else if (c == '$' && at(p + 1) == '{') {
        p += 2;
        stack.push_back(0);
      } else {
        ++p;
      }
      continue;
    }
    if (c == '{') {
      ++stack.back();
      ++p;
    } else if (c == '}') {
      if (stack.back() == 0)
        stack.pop_back();
      else
        --stack.back();
      ++p;
    } else if (c == '\'' || c == '"') {
      // Quoted text is skipped whole, so a brace or backtick inside it does not disturb the stack.
      p = readString(p, c);
    } else if (c == '`') {
      ++p;
      stack.push_back(-1);
    } else if (c == '/' && at(p + 1) == '*') {
      const std::size_t e = s_.find("*/", p + 2);
      p = e == std::string_view::npos ? n_ : e + 2;
    } else if (c == '/' && at(p + 1) == '/') {
      while (p < n_ && s_[p] != '\n') ++p;
    } else {
      ++p;
    }
  }
  return p < n_ ? p : n_;
}

std::size_t Tokenizer::readRegex(std::size_t p) const {
  ++p;
  // A slash inside a character class does not end the expression: `/[/]/g` is read to its third
  // slash, then takes the flag.
  bool inClass = false;
  while (p < n_) {
    const char c = s_[p];
    if (c == '\\') {
      p += 2;
      continue;
    }
    // A line feed ends an unfinished expression and is left for next() to count.
    if (c == '\n') break;
    if (inClass) {
      if (c == ']') inClass = false;
    } else if (c == '[') {
      inClass = true;
    } else if (c == '/') {
      ++p;
      while (p < n_ && isIdentChar(static_cast<unsigned char>(s_[p])) && static_cast<unsigned char>(s_[p]) < 0x80) ++p;
      return p;
    }
    ++p;
  }
  return p < n_ ? p : n_;
}

std::size_t Tokenizer::readNumber(std::size_t p) const {
  // Setting bit 0x20 folds ASCII letters to lower case, so `0X1F` is read like `0x1F`.
  if (s_[p] == '0' && (at(p + 1) | 0x20) == 'x') {
    p += 2;
    while (p < n_ && (isDigit(s_[p]) || ((s_[p] | 0x20) >= 'a' && (s_[p] | 0x20) <= 'f') || s_[p] == '_')) ++p;
  } else if (s_[p] == '0' && ((at(p + 1) | 0x20) == 'o' || (at(p + 1) | 0x20) == 'b')) {
    p += 2;
    while (p < n_ && (isDigit(s_[p]) || s_[p] == '_')) ++p;
  } else {
    while (p < n_ && (isDigit(s_[p]) || s_[p] == '_')) ++p;
    if (at(p) == '.') {
      ++p;
      while (p < n_ && (isDigit(s_[p]) || s_[p] == '_')) ++p;
    }
    // The exponent needs a digit, directly or after a sign. In `1e+5` the step of two passes `e+`
    // and the loop takes `5`; in `1em` the number stops at `1`.
    if ((at(p) | 0x20) == 'e' && (isDigit(at(p + 1)) || ((at(p + 1) == '+' || at(p + 1) == '-') && isDigit(at(p + 2))))) {
      p += 2;
      while (p < n_ && (isDigit(s_[p]) || s_[p] == '_')) ++p;
    }
  }
  // The BigInt suffix, as in `10n`.
  if (at(p) == 'n') ++p;
  return p;
}

std::size_t Tokenizer::readWord(std::size_t p) const {
  while (p < n_) {
    const unsigned char c = static_cast<unsigned char>(s_[p]);
    // Passes the backslash and `u`; the hex digits that follow are ordinary word characters.
    if (c == '\\' && at(p + 1) == 'u') {
      p += 2;
      continue;
    }
    if (!isIdentChar(c)) break;
    // A no-break space begins with a byte that isIdentChar() accepts, so without this test it
    // would become part of the word.
    if (c >= 0x80 && spaceAt(s_, p)) break;
    ++p;
  }
  return p;
}

Token Tokenizer::make(Tok kind, std::size_t from, std::size_t to) {
  Token t;
  t.text = s_.substr(from, to - from);
  t.kind = kind;
  started_ = true;
  p_ = to;
  if (kind != Tok::LineComment && kind != Tok::BlockComment) {
    lastReal_ = t;
    haveReal_ = true;
  }
  return t;
}

Token Tokenizer::next() {
  // White space: count line breaks, remember what follows the last one.
  std::size_t p = p_;
  std::uint32_t newlines = 0;
  std::size_t spaceFrom = p;
  while (p < n_) {
    const std::size_t len = spaceAt(s_, p);
    if (!len) break;
    if (s_[p] == '\n') {
      ++newlines;
      // For a line feed followed by four spaces and `x`, the token `x` gets newlines 1 and a
      // spaceBefore of those four spaces.
      spaceFrom = p + 1;
    }
    p += len;
  }
  Token t = lex(p);
  t.newlines = newlines;
  t.spaceBefore = s_.substr(spaceFrom, p - spaceFrom);
  return t;
}

Token Tokenizer::lex(std::size_t p) {
  // The position stays at n_, so further calls come back here.
  if (p >= n_) return make(Tok::Eof, n_, n_);
  const std::size_t start = p;
  const char c = s_[p];
  const unsigned char uc = static_cast<unsigned char>(c);

  if (start == 0 && c == '#' && at(1) == '!') {
    while (p < n_ && s_[p] != '\n') ++p;
    return make(Tok::Unknown, start, p);
  } else if (c == '#' && s_.substr(p, 8) == "#include") {
    while (p < n_ && s_[p] != '\n') ++p;
    return make(Tok::Unknown, start, p);
  } else if (c == '<' && !started_ && s_.substr(p, 4) == "<!--") {
    while (p < n_ && s_[p] != '\n') ++p;
    // Just while this flag is set is `-->` read as a comment. Otherwise `x-->0` gives the
    // operators `--` and `>`.
    inHtmlComment_ = true;
    return make(Tok::LineComment, start, p);
  } else if (inHtmlComment_ && c == '-' && s_.substr(p, 3) == "-->") {
    while (p < n_ && s_[p] != '\n') ++p;
    inHtmlComment_ = false;
    return make(Tok::LineComment, start, p);
  } else if (c == '/' && at(p + 1) == '/') {
    while (p < n_ && s_[p] != '\n') ++p;
    return make(Tok::LineComment, start, p);
  } else if (c == '/' && at(p + 1) == '*') {
    const std::size_t e = s_.find("*/", p + 2);
    p = e == std::string_view::npos ? n_ : e + 2;
    return make(Tok::BlockComment, start, p);
  } else if (c == '\'' || c == '"') {
    return make(Tok::String, start, readString(p, c));
  } else if (c == '`') {
    p = readTemplate(p);
    return make(Tok::String, start, p);
  } else if (c == '/' && regexAllowed()) {
    // Both comment forms were tested earlier, so a slash that arrives here is followed by neither
    // `/` nor `*`.
    p = readRegex(p);
    return make(Tok::Regex, start, p);
  } else if (isDigit(c) || (c == '.' && isDigit(at(p + 1)))) {
    p = readNumber(p);
    return make(Tok::Word, start, p);
  } else if (isIdentChar(uc) || (c == '#' && isIdentChar(static_cast<unsigned char>(at(p + 1)))) ||
             (c == '\\' && at(p + 1) == 'u')) {
    // The `#` of a private name is not a word character and is stepped over, but start still
    // points at it, so the token's text includes it.
    p = readWord(c == '#' ? p + 1 : p);
    const std::string_view w = s_.substr(start, p - start);
    Tok kind = Tok::Word;
    const Token* prev = haveReal_ ? &lastReal_ : nullptr;
    const bool afterDot = prev && prev->kind == Tok::Dot;
    // A name after `get` or `set` stays a plain word even when it is reserved, as in `get
    // default()`.
    const bool afterAccessor = prev && prev->kind == Tok::Reserved && (prev->text == "get" || prev->text == "set");
    if (!afterDot && !afterAccessor && isReserved(w)) {
      kind = Tok::Reserved;
      // In `x in y` the word is an operator, which also lets regexAllowed() accept a regular
      // expression after it.
      if ((w == "in" || w == "of") && prev && (prev->kind == Tok::Word || prev->kind == Tok::String)) kind = Tok::Operator;
    }
    return make(kind, start, p);
  } else if (c == '(' || c == '[') {
    bool condition = false;
    if (c == '(' && haveReal_) {
      const Token& t = lastReal_;
      condition = t.kind == Tok::Reserved && (t.text == "if" || t.text == "while" || t.text == "for");
    }
    // Each opening bracket pushes an entry, braces and square brackets included, so that a closer
    // pops its own. In `if (f(x)) /re/` the stack is [true, false]: the first `)` pops false, the
    // second pops true.
    parens_.push_back(condition);
    return make(Tok::StartExpr, start, ++p);
  } else if (c == ')' || c == ']') {
    lastParenWasCondition_ = false;
    if (!parens_.empty()) {
      lastParenWasCondition_ = parens_.back();
      parens_.pop_back();
    }
    return make(Tok::EndExpr, start, ++p);
  } else if (c == '{') {
    parens_.push_back(false);
    return make(Tok::StartBlock, start, ++p);
  } else if (c == '}') {
    // A stray closer finds the stack empty and leaves it alone.
    if (!parens_.empty()) parens_.pop_back();
    return make(Tok::EndBlock, start, ++p);
  } else if (c == ';') {
    return make(Tok::Semicolon, start, ++p);
  } else if (c == '.' && at(p + 1) != '.') {
    return make(Tok::Dot, start, ++p);
  } else {
    std::string_view op;
    // The first match wins, so the longer operators must stay ahead of their own prefixes in the
    // table: `===` before `==`, and `==` before `=`.
    for (std::string_view o : kOperators)
      if (s_.substr(p, o.size()) == o) {
        op = o;
        break;
      }
    // `a?.5:1` is a conditional with the number `.5`, so just the `?` is taken and the next call
    // reads the number.
    if (op == "?." && isDigit(at(p + 2))) op = "?";
    if (op.empty()) {
      // At least one byte is consumed, so an unexpected character cannot stall the tokenizer.
      p += charLength(s_, p);
      return make(Tok::Unknown, start, p);
    } else {
      p += op.size();
      // `?.` counts as a dot so that a reserved word after it, as in `a?.return`, stays a word.
      return make(op == "," ? Tok::Comma : op == "=" ? Tok::Equals : op == "?." ? Tok::Dot : Tok::Operator, start, p);
    }
  }
}

}  // namespace qb::beautify::js
