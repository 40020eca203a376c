// Tokenizer: white space and comments (kept only as "a line break was here"), names with \u
// escapes, numbers in every base with separators and BigInt suffix, strings decoded to WTF-8,
// template chunks and regular expressions on the parser's request, and longest-match punctuators.

#include "tools/format/js/minify/lexer.h"

#include "common/text/text.h"

#include <array>
#include <cmath>
#include <cstring>

namespace qb::jsmin {

namespace {

// Words reserved only in some contexts, such as let, static, yield, await, async and of, are not
// listed, so readName returns them as plain names and the grammar has to tell them apart by their
// text. The three literals null, true and false are listed here but leave the lexer as atoms.
constexpr std::string_view kKeywords[] = {
    "break",  "case",   "catch",  "class",    "const",      "continue", "debugger", "default", "delete",
    "do",     "else",   "export", "extends",  "finally",    "for",      "function", "if",      "import",
    "in",     "instanceof", "new", "return",  "super",      "switch",   "this",     "throw",   "try",
    "typeof", "var",    "void",   "while",    "with",       "enum",     "null",     "true",    "false"};

// Only consulted for words that isKeyword has already accepted, so this set must stay a subset of
// kKeywords; a word added here alone would still come out as a name.
bool isOperatorWord(std::string_view s) {
  return s == "in" || s == "instanceof" || s == "typeof" || s == "new" || s == "void" || s == "delete";
}

bool isAsciiIdStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
}
bool isAsciiIdPart(unsigned char c) { return isAsciiIdStart(c) || (c >= '0' && c <= '9'); }

// The -1 for a non-digit is what callers test for. Binary and octal literals use it too, with an
// upper bound: for radix 8 the digit 9 gives 9, which is not below 8, and so ends the number.
int hexVal(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Both skipSpace and isIdStartCp ask this function, which keeps the two in agreement: a code point
// skipped as space can never also begin a name.
bool isWideSpaceCp(std::uint32_t cp) {
  return cp == 0xA0 || cp == 0xFEFF || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F ||
         cp == 0x205F || cp == 0x3000;
}

}  // namespace

bool isKeyword(std::string_view s) {
  // Every keyword is 2 to 10 lower-case letters; most names fail these tests at once.
  if (s.size() < 2 || s.size() > 10 || s[0] < 'b' || s[0] > 'y') return false;
  for (auto k : kKeywords)
    if (k.size() == s.size() && k[0] == s[0] && k == s) return true;
  return false;
}

// Letters outside ASCII: everything that is not white space, a line terminator or a control
// character counts. The exact Unicode ID_Start table is not needed to minify valid code.
bool isIdStartCp(std::uint32_t cp) {
  if (cp < 0x80) return isAsciiIdStart(static_cast<unsigned char>(cp));
  return !isWideSpaceCp(cp) && cp != 0x2028 && cp != 0x2029 && cp != 0x85 && !(cp >= 0x80 && cp < 0xA0);
}
bool isIdPartCp(std::uint32_t cp) {
  if (cp < 0x80) return isAsciiIdPart(static_cast<unsigned char>(cp));
  return isIdStartCp(cp) || cp == 0x200C || cp == 0x200D;
}

// There is no default label, so a compiler with switch warnings can point out an enumerator that
// lacks a name here. The return after the switch covers values outside the enumeration.
std::string_view tokenKindName(T t) {
  switch (t) {
    case T::Eof: return "eof";
    case T::Name: return "name";
    case T::Keyword: return "keyword";
    case T::Atom: return "atom";
    case T::Num: return "num";
    case T::BigInt: return "big_int";
    case T::String: return "string";
    case T::Template: return "template_substitution";
    case T::Regex: return "regexp";
    case T::Punc: return "punc";
    case T::Operator: return "operator";
    case T::Arrow: return "arrow";
    case T::PrivateName: return "privatename";
  }
  return "punc";
}

// Strings show their decoded value without quotes, so 'a' gives "string (a)". The end of input has
// no text of its own and gives "eof (undefined)".
std::string describeToken(const Token& t) {
  std::string out(tokenKindName(t.type));
  out += " (";
  if (t.type == T::Eof) out += "undefined";
  else if (t.type == T::String) out += t.value;
  else if (t.type == T::Num) out += t.text;
  else out += t.text;
  out += ")";
  return out;
}

// The lexer keeps a view of the source, and unescaped names, template chunks and raw texts are
// views into it, while decoded values live in the arena. Source and arena must therefore both
// outlive the tokens.
Lexer::Lexer(std::string_view src, Arena& arena) : src_(src), arena_(arena) {
  // The byte order mark goes first because the hashbang test looks at pos_: a "#!" right behind
  // the mark is still recognised. Anywhere later, "#!" is an error, since '#' must begin a private
  // name.
  if (src_.size() >= 3 && static_cast<unsigned char>(src_[0]) == 0xEF &&
      static_cast<unsigned char>(src_[1]) == 0xBB && static_cast<unsigned char>(src_[2]) == 0xBF)
    pos_ = 3;
  // A hashbang line is a comment.
  if (src_.substr(pos_, 2) == "#!") {
    while (pos_ < src_.size() && src_[pos_] != '\n' && src_[pos_] != '\r') ++pos_;
  }
}

// Needs at < src_.size(). The length is at least 1, so callers always move forward. Example: E2 80
// A8 has a three-byte lead, giving 2, then 2 << 6 | 0 = 0x80, then 0x80 << 6 | 0x28 = 0x2028. A
// sequence cut off by the end of the input is taken as one byte with its raw value.
std::uint32_t Lexer::peekCp(std::size_t at, int* len) const {
  auto c = static_cast<unsigned char>(src_[at]);
  if (c < 0x80) { *len = 1; return c; }
  int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (at + static_cast<std::size_t>(n) > src_.size()) n = 1;
  std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1Fu) : n == 3 ? (c & 0x0Fu) : (c & 0x07u);
  for (int i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(src_[at + i]) & 0x3Fu);
  *len = n;
  return cp;
}

void Lexer::unexpectedChar(std::size_t at) {
  int len = 1;
  peekCp(at, &len);
  throw SyntaxError("Unexpected character '" + std::string(src_.substr(at, static_cast<std::size_t>(len))) + "'");
}

// Leaves pos_ on the first byte of the next token or at the end of the source. The result becomes
// the token's nlBefore, which is how line breaks reach the parser at all, since they produce no
// token.
bool Lexer::skipSpace() {
  bool nl = false;
  const std::size_t n = src_.size();
  while (pos_ < n) {
    auto c = static_cast<unsigned char>(src_[pos_]);
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f') { ++pos_; continue; }
    if (c == '\n' || c == '\r') { ++pos_; nl = true; lineStart_ = true; continue; }
    if (c == '/' && pos_ + 1 < n) {
      char d = src_[pos_ + 1];
      if (d == '/') {
        pos_ += 2;
        // Stops in front of the line terminator instead of consuming it, so that the outer loop
        // sees it and records the line break. The bytes E2 80 A8 and E2 80 A9 are U+2028 and
        // U+2029, which end a line comment just as \n does.
        while (pos_ < n && src_[pos_] != '\n' && src_[pos_] != '\r') {
          if (static_cast<unsigned char>(src_[pos_]) == 0xE2 && pos_ + 2 < n &&
              static_cast<unsigned char>(src_[pos_ + 1]) == 0x80 &&
              (static_cast<unsigned char>(src_[pos_ + 2]) == 0xA8 || static_cast<unsigned char>(src_[pos_ + 2]) == 0xA9))
            break;
          ++pos_;
        }
        continue;
      }
      if (d == '*') {
        std::size_t close = src_.find("*/", pos_ + 2);
        if (close == std::string_view::npos) throw SyntaxError("Unterminated multiline comment");
        // A block comment that spans lines counts as a line break, so its body is searched for a
        // terminator. One is enough, hence the early exit; pos_ then jumps behind the closing mark
        // in either case.
        for (std::size_t i = pos_ + 2; i < close; ++i) {
          char e = src_[i];
          if (e == '\n' || e == '\r' ||
              (static_cast<unsigned char>(e) == 0xE2 && i + 2 < close && static_cast<unsigned char>(src_[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(src_[i + 2]) == 0xA8 || static_cast<unsigned char>(src_[i + 2]) == 0xA9))) {
            nl = true;
            lineStart_ = true;
            break;
          }
        }
        pos_ = close + 2;
        continue;
      }
    }
    // HTML-like comments, which scripts allow: <!-- anywhere, --> at the start of a line.
    if (c == '<' && src_.substr(pos_, 4) == "<!--") {
      while (pos_ < n && src_[pos_] != '\n' && src_[pos_] != '\r') ++pos_;
      continue;
    }
    // The line start condition keeps "while (n --> 0)" a decrement and a comparison: the token n
    // has cleared lineStart_ and no break follows it. At the very start of the source lineStart_
    // is still true, so the arrow opens a comment there as well.
    if (c == '-' && (nl || lineStart_) && src_.substr(pos_, 3) == "-->") {
      while (pos_ < n && src_[pos_] != '\n' && src_[pos_] != '\r') ++pos_;
      continue;
    }
    if (c >= 0x80) {
      int len = 1;
      std::uint32_t cp = peekCp(pos_, &len);
      if (cp == 0x2028 || cp == 0x2029 || cp == 0x85) {
        // Leaving the loop here keeps NEL unread. next() then passes it to readName, where
        // isIdStartCp refuses it and the character is reported as unexpected.
        if (cp == 0x85) break;  // NEL is not a line terminator in JavaScript
        pos_ += static_cast<std::size_t>(len);
        nl = true;
        lineStart_ = true;
        continue;
      }
      if (isWideSpaceCp(cp)) { pos_ += static_cast<std::size_t>(len); continue; }
    }
    break;
  }
  return nl;
}

Token Lexer::next() {
  bool nl = skipSpace();
  Token t;
  t.nlBefore = nl;
  t.start = pos_;
  if (pos_ >= src_.size()) {
    t.type = T::Eof;
    t.end = pos_;
    return t;
  }
  bool wasLineStart = lineStart_;
  // Cleared once a token is certain to follow, so a later "-->" on the same line is read as
  // operators. skipSpace sets it again at the next line break.
  lineStart_ = false;
  (void)wasLineStart;
  auto c = static_cast<unsigned char>(src_[pos_]);
  // Every byte from 0x80 up can go to readName because skipSpace has already consumed the wide
  // spaces and line separators; what is left is either a name character or an error that readName
  // reports.
  if (isAsciiIdStart(c) || c == '\\' || c >= 0x80) return readName(pos_, nl);
  if (c >= '0' && c <= '9') return readNumber(pos_, nl);
  // Has to come before the punctuators, or ".5" would be split into a dot and the number 5.
  if (c == '.' && pos_ + 1 < src_.size() && src_[pos_ + 1] >= '0' && src_[pos_ + 1] <= '9') return readNumber(pos_, nl);
  if (c == '"' || c == '\'') return readString(pos_, nl);
  if (c == '`') {
    ++pos_;
    Token tt = readTemplate(pos_, nl);
    // readTemplate starts behind the backquote, so the token's start is moved back onto it. A
    // chunk that the parser requests after a closing brace keeps its own start.
    tt.start = t.start;
    return tt;
  }
  if (c == '#') {
    std::size_t s = pos_;
    ++pos_;
    if (pos_ >= src_.size()) unexpectedChar(s);
    auto d = static_cast<unsigned char>(src_[pos_]);
    if (!(isAsciiIdStart(d) || d == '\\' || d >= 0x80)) unexpectedChar(s);
    Token nt = readName(pos_, nl);
    // Overwrites whatever kind readName chose, so #delete is a private name and not an operator.
    // The text includes the '#', whereas value holds the decoded name without it.
    nt.type = T::PrivateName;
    nt.start = s;
    nt.text = src_.substr(s, nt.end - s);
    return nt;
  }
  return readPunct(pos_, nl);
}

// On success i is left just behind the escape; on failure it throws. Surrogate values pass
// through, because a string may hold half a pair.
std::uint32_t Lexer::readUnicodeEscape(std::size_t& i, bool allowBraces) {
  // i points after "\u"
  const std::size_t n = src_.size();
  if (allowBraces && i < n && src_[i] == '{') {
    ++i;
    std::uint32_t cp = 0;
    int digits = 0;
    while (i < n && src_[i] != '}') {
      int h = hexVal(src_[i]);
      if (h < 0) throw SyntaxError("Invalid hex-character pattern in string");
      cp = cp * 16 + static_cast<std::uint32_t>(h);
      // Testing after each digit, not at the end, keeps cp from wrapping around: before each step
      // it is at most 0x10FFFF, and sixteen times that still fits in 32 bits. Any number of
      // leading zeros is accepted.
      if (cp > 0x10FFFF) throw SyntaxError("Unicode reference out of bounds");
      ++i;
      ++digits;
    }
    if (i >= n || digits == 0) throw SyntaxError("Invalid hex-character pattern in string");
    ++i;
    return cp;
  }
  if (i + 4 > n) throw SyntaxError("Invalid hex-character pattern in string");
  std::uint32_t cp = 0;
  for (int k = 0; k < 4; ++k) {
    int h = hexVal(src_[i + static_cast<std::size_t>(k)]);
    if (h < 0) throw SyntaxError("Invalid hex-character pattern in string");
    cp = cp * 16 + static_cast<std::uint32_t>(h);
  }
  i += 4;
  return cp;
}

Token Lexer::readName(std::size_t start, bool nl) {
  Token t;
  t.nlBefore = nl;
  t.start = start;
  std::size_t i = start;
  const std::size_t n = src_.size();
  bool escaped = false;
  std::string decoded;
  bool first = true;
  while (i < n) {
    auto c = static_cast<unsigned char>(src_[i]);
    if (c < 0x80 && c != '\\') {
      if (first ? !isAsciiIdStart(c) : !isAsciiIdPart(c)) break;
      if (escaped) decoded += static_cast<char>(c);
      ++i;
    } else if (c == '\\') {
      if (i + 1 >= n || src_[i + 1] != 'u') unexpectedChar(i);
      if (!escaped) { decoded.assign(src_.substr(start, i - start)); escaped = true; }
      std::size_t j = i + 2;
      std::uint32_t cp = readUnicodeEscape(j, true);
      if (first ? !isIdStartCp(cp) : !isIdPartCp(cp)) throw SyntaxError("Invalid escape in identifier");
      qb::text::appendUtf8(decoded, static_cast<char32_t>(cp));
      i = j;
    } else {
      int len = 1;
      std::uint32_t cp = peekCp(i, &len);
      if (first ? !isIdStartCp(cp) : !isIdPartCp(cp)) {
        // A bad first character is an error, since nothing else could claim it; after at least one
        // good character it merely ends the name. A returned name is therefore never empty.
        if (first) unexpectedChar(i);
        break;
      }
      if (escaped) decoded.append(src_.substr(i, static_cast<std::size_t>(len)));
      i += static_cast<std::size_t>(len);
    }
    first = false;
  }
  pos_ = i;
  t.end = i;
  t.text = src_.substr(start, i - start);
  t.value = escaped ? arena_.keep(std::move(decoded)) : t.text;
  t.escaped = escaped;
  if (!escaped && isKeyword(t.value)) {
    if (t.value == "true" || t.value == "false" || t.value == "null") t.type = T::Atom;
    else if (isOperatorWord(t.value)) t.type = T::Operator;
    else t.type = T::Keyword;
  } else {
    t.type = T::Name;
  }
  return t;
}

Token Lexer::readNumber(std::size_t start, bool nl) {
  Token t;
  t.nlBefore = nl;
  t.start = start;
  std::size_t i = start;
  const std::size_t n = src_.size();
  std::string digits;  // without separators
  // Collects digits without their separators and tells whether there were any. A separator must
  // stand between two digits: 1_000 gives "1000", while 1__0 and 1_ throw.
  auto readDigits = [&](auto isDigit) {
    bool any = false;
    bool lastSep = false;
    while (i < n) {
      char c = src_[i];
      if (c == '_') {
        if (!any || lastSep) throw SyntaxError("Invalid or unexpected token");
        lastSep = true;
        ++i;
        continue;
      }
      if (!isDigit(c)) break;
      digits += c;
      any = true;
      lastSep = false;
      ++i;
    }
    if (lastSep) throw SyntaxError("Invalid or unexpected token");
    return any;
  };
  auto dec = [](char c) { return c >= '0' && c <= '9'; };
  bool bigint = false;
  double value = 0;
  // strchr also matches the terminating zero of its list, so a NUL byte after the 0 has to be
  // excluded by hand.
  if (src_[i] == '0' && i + 1 < n && std::strchr("xXoObB", src_[i + 1]) != nullptr && src_[i + 1] != '\0') {
    char base = static_cast<char>(src_[i + 1] | 0x20);
    int radix = base == 'x' ? 16 : base == 'o' ? 8 : 2;
    i += 2;
    bool any = readDigits([radix](char c) {
      int v = hexVal(c);
      return v >= 0 && v < radix;
    });
    if (!any) throw SyntaxError("Invalid or unexpected token");
    for (char c : digits) value = value * radix + hexVal(c);
    if (i < n && src_[i] == 'n') { bigint = true; ++i; }
  } else if (src_[i] == '0' && i + 1 < n && dec(src_[i + 1])) {
    // Legacy octal (017) or a decimal with a leading zero (089).
    std::size_t j = i + 1;
    bool octal = true;
    while (j < n && dec(src_[j])) { if (src_[j] >= '8') octal = false; ++j; }
    t.legacyOctal = true;
    // With 017 the loop gives 1, then 1 * 8 + 7 = 15. A dot after an octal is left for the next
    // token, so 017.toString() is a member access.
    if (octal) {
      for (std::size_t k = i + 1; k < j; ++k) value = value * 8 + (src_[k] - '0');
      i = j;
    } else {
      digits.assign(src_.substr(i, j - i));
      i = j;
      // Once an 8 or 9 makes the number decimal, a fraction may follow: 089.5 is 89.5.
      if (i < n && src_[i] == '.') { digits += '.'; ++i; while (i < n && dec(src_[i])) digits += src_[i++]; }
      value = std::strtod(digits.c_str(), nullptr);
    }
  } else {
    // A separator never follows a leading zero (0_1 is not a number; its digits would print as 01).
    if (src_[i] == '0' && i + 1 < n && src_[i + 1] == '_') throw SyntaxError("Invalid or unexpected token");
    // The result is ignored because .5 has no digits before its dot. Likewise 1. needs none after
    // it; only an exponent insists on digits.
    readDigits(dec);
    bool isInt = true;
    if (i < n && src_[i] == '.') {
      isInt = false;
      digits += '.';
      ++i;
      if (i < n && src_[i] == '_') throw SyntaxError("Invalid or unexpected token");
      readDigits(dec);
    }
    if (i < n && (src_[i] == 'e' || src_[i] == 'E')) {
      isInt = false;
      std::size_t save = i;
      digits += 'e';
      ++i;
      if (i < n && (src_[i] == '+' || src_[i] == '-')) digits += src_[i++];
      if (!readDigits(dec)) { i = save; throw SyntaxError("Invalid or unexpected token"); }
    }
    // The suffix is taken only after a plain integer. In 1.5n or 1e3n the n stays unread and the
    // check below rejects it.
    if (isInt && i < n && src_[i] == 'n') { bigint = true; ++i; }
    value = std::strtod(digits.c_str(), nullptr);
  }
  if (i < n) {
    auto c = static_cast<unsigned char>(src_[i]);
    // A number may not run straight into a name or another digit. This rejects 3in, and also 0b12,
    // where the digit loop stops at the 2.
    if (isAsciiIdStart(c) || c == '\\' || (c >= '0' && c <= '9')) throw SyntaxError("Invalid or unexpected token");
    if (c >= 0x80) {
      int len = 1;
      if (isIdStartCp(peekCp(i, &len))) throw SyntaxError("Invalid or unexpected token");
    }
  }
  pos_ = i;
  t.end = i;
  t.text = src_.substr(start, i - start);
  if (bigint) {
    t.type = T::BigInt;
    std::string raw;
    // A BigInt keeps its source digits, since a double would lose precision beyond 2^53. Prefix
    // and suffix stay and only separators go: 0xF_Fn becomes 0xFFn. The token's num remains 0.
    for (char c : t.text) if (c != '_') raw += c;
    t.value = arena_.keep(std::move(raw));
  } else {
    t.type = T::Num;
    t.num = value;
  }
  return t;
}

Token Lexer::readString(std::size_t start, bool nl) {
  Token t;
  t.nlBefore = nl;
  t.start = start;
  const char quote = src_[start];
  std::size_t i = start + 1;
  const std::size_t n = src_.size();
  std::string out;
  // Plain text is copied in whole runs, and runStart marks the first byte not yet copied. For
  // ab\ncd the escape first flushes "ab", then adds the line feed, and the last append after the
  // loop adds "cd".
  std::size_t runStart = i;
  while (true) {
    if (i >= n) throw SyntaxError("Unterminated string constant");
    char c = src_[i];
    if (c == quote) break;
    if (c == '\n' || c == '\r') throw SyntaxError("Unterminated string constant");
    if (c != '\\') { ++i; continue; }
    out.append(src_.substr(runStart, i - runStart));
    ++i;
    if (i >= n) throw SyntaxError("Unterminated string constant");
    char e = src_[i++];
    switch (e) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      // A backslash before a line break continues the string and adds nothing. CR LF counts as one
      // break; without the extra step the LF would be taken as an unescaped line feed and throw.
      case '\r': if (i < n && src_[i] == '\n') ++i; break;
      case '\n': break;
      case 'x': {
        if (i + 2 > n || hexVal(src_[i]) < 0 || hexVal(src_[i + 1]) < 0)
          throw SyntaxError("Invalid hex-character pattern in string");
        // The value is a code point and not a raw byte: \xE9 is stored as the two UTF-8 bytes C3
        // A9.
        qb::text::appendUtf8(out, static_cast<char32_t>(hexVal(src_[i]) * 16 + hexVal(src_[i + 1])));
        i += 2;
        break;
      }
      case 'u': {
        std::uint32_t cp = readUnicodeEscape(i, true);
        // A surrogate pair written as two escapes becomes one code point.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 6 <= n && src_[i] == '\\' && src_[i + 1] == 'u') {
          std::size_t j = i + 2;
          if (src_[j] != '{') {
            std::uint32_t lo = 0;
            bool okHex = true;
            for (int k = 0; k < 4; ++k) {
              int h = hexVal(src_[j + static_cast<std::size_t>(k)]);
              if (h < 0) { okHex = false; break; }
              lo = lo * 16 + static_cast<std::uint32_t>(h);
            }
            if (okHex && lo >= 0xDC00 && lo <= 0xDFFF) {
              cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
              i = j + 4;
            }
          }
        }
        qb::text::appendUtf8(out, static_cast<char32_t>(cp));
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          // \0 is a plain NUL only when no digit follows. In \08 it falls through to the legacy
          // branch, which yields NUL, sets the flag and leaves the 8 as ordinary text.
          if (e == '0' && !(i < n && src_[i] >= '0' && src_[i] <= '9')) { out += '\0'; break; }
          // Legacy octal escape: up to three digits, value below 256.
          t.legacyOctal = true;
          int v = e - '0';
          if (i < n && src_[i] >= '0' && src_[i] <= '7') {
            v = v * 8 + (src_[i++] - '0');
            // A third digit is taken only if the first is at most 3, which caps the value at \377
            // = 255. So \101 is 1, 8, then 65 ("A"), while \400 is \40, a space, followed by the
            // character 0.
            if (e <= '3' && i < n && src_[i] >= '0' && src_[i] <= '7') v = v * 8 + (src_[i++] - '0');
          }
          qb::text::appendUtf8(out, static_cast<char32_t>(v));
        } else if (e == '8' || e == '9') {
          t.legacyOctal = true;
          out += e;
        } else {
          // Any other escaped character stands for itself (also U+2028/U+2029 line continuations).
          std::size_t cs = i - 1;
          int len = 1;
          // Only the first byte of the escaped character has been passed, so it is decoded again
          // from there to consume all its bytes.
          std::uint32_t cp = peekCp(cs, &len);
          i = cs + static_cast<std::size_t>(len);
          if (cp == 0x2028 || cp == 0x2029) break;
          out.append(src_.substr(cs, static_cast<std::size_t>(len)));
        }
    }
    runStart = i;
  }
  out.append(src_.substr(runStart, i - runStart));
  pos_ = i + 1;
  t.end = pos_;
  t.type = T::String;
  t.text = src_.substr(start, pos_ - start);
  t.value = arena_.keep(std::move(out));
  return t;
}

// The chunk stays raw, with escapes undecoded. For `a${b}c` the first call returns "a" and stops
// behind the "${"; the parser reads b, then calls again behind the closing brace for "c", which
// has templateEnd set.
Token Lexer::readTemplate(std::size_t start, bool nl) {
  Token t;
  t.nlBefore = nl;
  t.start = start;
  std::size_t i = start;
  const std::size_t n = src_.size();
  while (true) {
    if (i >= n) throw SyntaxError("Unterminated template");
    char c = src_[i];
    if (c == '`') { t.templateEnd = true; break; }
    if (c == '$' && i + 1 < n && src_[i + 1] == '{') break;
    if (c == '\\') {
      // Skipping two bytes keeps an escaped backquote or dollar sign from ending the chunk. If
      // this runs past the end, the next turn reports the template as unterminated.
      i += 2;
      continue;
    }
    ++i;
  }
  if (i > n) throw SyntaxError("Unterminated template");
  t.type = T::Template;
  t.value = src_.substr(start, i - start);
  t.text = t.value;
  pos_ = t.templateEnd ? i + 1 : i + 2;
  t.end = pos_;
  lineStart_ = false;
  return t;
}

// next() has already returned this slash as "/" or "/=", so reading begins again at start and pos_
// is overwritten. The parser must call this before it pulls another token.
Token Lexer::readRegex(std::size_t start, bool nl) {
  Token t;
  t.nlBefore = nl;
  t.start = start;
  std::size_t i = start + 1;
  const std::size_t n = src_.size();
  // Inside a character class a slash is ordinary, so /[/]/ ends at its last slash. Escapes are
  // skipped in pairs, which also keeps \[ and \] from changing this state.
  bool inClass = false;
  while (true) {
    if (i >= n) throw SyntaxError("Unterminated regular expression");
    char c = src_[i];
    if (c == '\n' || c == '\r') throw SyntaxError("Unterminated regular expression");
    if (static_cast<unsigned char>(c) == 0xE2 && i + 2 < n && static_cast<unsigned char>(src_[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(src_[i + 2]) == 0xA8 || static_cast<unsigned char>(src_[i + 2]) == 0xA9))
      throw SyntaxError("Unterminated regular expression");
    if (c == '\\') {
      if (i + 1 >= n || src_[i + 1] == '\n' || src_[i + 1] == '\r') throw SyntaxError("Unterminated regular expression");
      i += 2;
      continue;
    }
    if (c == '[') inClass = true;
    else if (c == ']') inClass = false;
    else if (c == '/' && !inClass) break;
    ++i;
  }
  ++i;
  std::size_t flagsStart = i;
  while (i < n && isAsciiIdPart(static_cast<unsigned char>(src_[i]))) ++i;
  std::string_view flags = src_.substr(flagsStart, i - flagsStart);
  // Each flag must be a known letter and occur once; the search from k + 1 finds repeats.
  for (std::size_t k = 0; k < flags.size(); ++k) {
    if (std::strchr("dgimsuvy", flags[k]) == nullptr || flags.find(flags[k], k + 1) != std::string_view::npos)
      throw SyntaxError("Invalid regular expression flags");
  }
  pos_ = i;
  t.end = i;
  t.type = T::Regex;
  t.text = src_.substr(start, i - start);
  t.value = t.text;
  lineStart_ = false;
  return t;
}

Token Lexer::readPunct(std::size_t start, bool nl) {
  Token t;
  t.nlBefore = nl;
  t.start = start;
  static constexpr std::string_view kOps[] = {
      ">>>=", "...", "===", "!==", "**=", "<<=", ">>=", ">>>", "&&=", "||=", "?\?=", "=>", "==", "!=", "<=",
      ">=",   "&&",  "||",  "??",  "?.",  "++",  "--",  "+=",  "-=",  "*=",  "/=",  "%=",  "&=", "|=", "^=",
      "**",   "<<",  ">>",  "{",   "}",   "(",   ")",   "[",   "]",   ";",   ",",   ":",   ".",  "<",  ">",
      "+",    "-",   "*",   "/",   "%",   "&",   "|"};
  std::string_view rest = src_.substr(start);
  std::string_view found;
  const char first = rest[0];
  if (first == '{' || first == '}' || first == '(' || first == ')' || first == '[' || first == ']' || first == ';' ||
      first == ',' || first == ':' || first == '~') {
    found = rest.substr(0, 1);
  } else {
    for (auto op : kOps) {
      if (op[0] == first && rest.substr(0, op.size()) == op) { found = op; break; }
    }
  }
  if (found.empty()) {
    char c = rest[0];
    // These single characters are missing from kOps and are tried only after every longer operator
    // has failed, so "!" cannot cut "!==" short.
    if (c == '^' || c == '!' || c == '~' || c == '?' || c == '=') found = rest.substr(0, 1);
  }
  // "?." followed by a digit is a conditional operator and a number (a?.5:b).
  if (found == "?." && rest.size() > 2 && rest[2] >= '0' && rest[2] <= '9') found = rest.substr(0, 1);
  if (found.empty()) unexpectedChar(start);
  pos_ = start + found.size();
  t.end = pos_;
  t.text = found;
  t.value = found;
  if (found == "=>") t.type = T::Arrow;
  else if (found.size() == 1 && std::strchr("{}()[];,:.", found[0]) != nullptr) t.type = T::Punc;
  else if (found == "...") t.type = T::Punc;
  else if (found == "?.") t.type = T::Punc;
  else t.type = T::Operator;
  return t;
}

// Reserved words pass, because they are valid as property names (a.if). Code that needs a variable
// name must check isKeyword as well.
bool isAsciiIdentifier(std::string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || (i > 0 && c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

}  // namespace qb::jsmin
