// The tokeniser: one left-to-right pass over the text. At each position the first matching kind in
// a fixed order is taken (formatting-off region, comments, quoted identifiers, numbers, keywords,
// parameters, variables, strings, bare identifiers, punctuation, operators); every scanner looks
// only forward from its position, so the pass is linear in the text. Keywords go through the
// dialect's matcher, indexed by their upper-cased first word.

#include <unicode/uchar.h>

#include <cctype>
#include <string>

#include "common/text/text.h"
#include "tools/format/sql/sql_lexicon.h"
#include "tools/format/sql/sql_token.h"

namespace qb::sql {

namespace {

// Both markers must stay lower case: sameMarker lowers only the comment's text before comparing,
// so a capital letter here could never match.
constexpr std::string_view kFormatOff = "format: off";
constexpr std::string_view kFormatOn = "format: on";

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Changes ASCII letters only and ignores the locale; bytes of multi-byte characters pass through
// as they are.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Every scanner below follows one convention: it takes a byte offset and returns the length of its
// token there, or 0 for "not mine". Because 0 means no match, a scanner can't report an empty
// token, and the next kind in the order is tried instead. Tokens are offsets into the text, not
// copies of it.
class Tokenizer {
 public:
  Tokenizer(std::string_view text, const Lexicon& lx) : t_(text), lx_(lx) {}

  qb::Result<std::vector<Token>> run() {
    // The token list is the engine's largest buffer (16 bytes a token, a token per 3 to 4 bytes of
    // text), and its final size is known only at the end. Growing one vector would hold the old and
    // the new block at once; instead the tokens go into blocks of fixed size, which are then moved
    // into a vector of the exact size one by one, each freed once copied.
    constexpr std::size_t kBlock = 64 * 1024;
    // A full block is 65,536 tokens of 16 bytes, so memory grows in steps of 1 MiB and no token
    // already stored is moved while the scan runs.
    std::vector<std::vector<Token>> blocks;
    std::size_t count = 0;
    std::size_t p = 0;
    const std::size_t n = t_.size();
    while (true) {
      // Reset for each token, since skipSpace only ever sets the flag.
      bool sawLf = false;
      p = skipSpace(p, sawLf);
      if (p >= n) break;
      TokenKind kind = TokenKind::Identifier;
      std::size_t len = next(p, kind);
      // No scanner accepted the text at this position. Stopping here also guarantees progress:
      // each turn that goes on advances p by at least one byte.
      if (len == 0) return fail(p);
      Token tok;
      // Offsets and lengths are kept in 32 bits, so a text has to stay below 4 GiB for them to be
      // exact.
      tok.begin = static_cast<std::uint32_t>(p);
      tok.length = static_cast<std::uint32_t>(len);
      tok.kind = kind;
      // The first token counts as starting a line even when no line feed comes before it.
      tok.lineBefore = sawLf || count == 0;
      // Left behind by keyword() during the call to next() above, so it has to be read before the
      // next token is scanned.
      tok.alsoReserved = alsoReserved_;
      if (blocks.empty() || blocks.back().size() == kBlock) {
        blocks.emplace_back();
        blocks.back().reserve(kBlock);
      }
      blocks.back().push_back(tok);
      ++count;
      p += len;
    }
    std::vector<Token> tokens;
    tokens.reserve(count);
    for (std::vector<Token>& block : blocks) {
      tokens.insert(tokens.end(), block.begin(), block.end());
      // Swapping with an empty temporary releases the block's memory at once; clear() would keep
      // the capacity, and both copies would exist in full at the end.
      std::vector<Token>().swap(block);
    }
    return tokens;
  }

 private:
  // Returns the offset of the first byte that is not white space, or the text's end. ASCII is
  // tested byte by byte and only other bytes are decoded. Only '\n' sets sawLf; a lone '\r' or a
  // wide space is skipped without counting as a line break.
  std::size_t skipSpace(std::size_t p, bool& sawLf) const {
    while (p < t_.size()) {
      const unsigned char c = static_cast<unsigned char>(t_[p]);
      if (c < 0x80) {
        if (!isAsciiSpace(static_cast<char>(c))) break;
        if (c == '\n') sawLf = true;
        ++p;
        continue;
      }
      const qb::text::Decoded d = qb::text::decodeAt(t_, p);
      if (!qb::isWideSpace(d.cp)) break;
      p += d.len;
    }
    return p;
  }

  // Byte length of the character at `p` when it may stand in a bare identifier (at its start when
  // `first`), else 0.
  std::size_t identCharAt(std::size_t p, bool first) const {
    if (p >= t_.size()) return 0;
    const char c = t_[p];
    if (static_cast<unsigned char>(c) < 0x80) {
      if (isAsciiLetter(c) || c == '_') return 1;
      if (isDigit(c)) return (!first || lx_.identDigitFirst) ? 1 : 0;
      if (c == '$') return (first ? lx_.identDollarFirst : lx_.identDollar) ? 1 : 0;
      if (c == '#') return (first ? lx_.identHashAtFirst : lx_.identHash) ? 1 : 0;
      if (c == '@') return (first ? lx_.identHashAtFirst : lx_.identAt) ? 1 : 0;
      // A dash joins a name only when a letter, digit or underscore follows it, so "my-table" is
      // one identifier while "a--b" stops after "a" and leaves the comment intact.
      if (c == '-' && lx_.identDash && !first && p + 1 < t_.size()) {
        const char d = t_[p + 1];
        return (isAsciiLetter(d) || isDigit(d) || d == '_') ? 1 : 0;
      }
      return 0;
    }
    // Outside ASCII, letters and combining marks may stand anywhere in a name and decimal digits
    // anywhere but first. Malformed bytes end the name.
    const qb::text::Decoded d = qb::text::decodeAt(t_, p);
    if (!d.valid || qb::isWideSpace(d.cp)) return 0;
    const auto mask = U_GET_GC_MASK(static_cast<UChar32>(d.cp));
    if (u_isalpha(static_cast<UChar32>(d.cp)) || (mask & U_GC_M_MASK)) return d.len;
    if ((mask & U_GC_ND_MASK) && !first) return d.len;
    return 0;
  }

  // Only the first character is tested with the stricter start rules; from then on q differs from
  // p. The result is 0 when the first character can't start a name.
  std::size_t identRun(std::size_t p) const {
    std::size_t q = p;
    while (std::size_t l = identCharAt(q, q == p)) q += l;
    return q - p;
  }

  // From an opening quote at `p` to its closing quote; 0 when it never closes.
  std::size_t quoted(std::size_t p, char close, bool doubled, bool backslash) const {
    // With `doubled`, a closing quote written twice stands for itself: for 'it''s' the scan steps
    // over the inner pair and returns 7, quotes included. Without it the first closing quote ends
    // the token.
    std::size_t q = p + 1;
    while (q < t_.size()) {
      const char c = t_[q];
      // Tested before the closing quote, so that \' doesn't end the string. A backslash as the
      // last byte moves q past the end, which ends the loop and counts as unclosed.
      if (backslash && c == '\\') {
        q += 2;
        continue;
      }
      if (c == close) {
        if (doubled && q + 1 < t_.size() && t_[q + 1] == close) {
          q += 2;
          continue;
        }
        return q + 1 - p;
      }
      ++q;
    }
    return 0;
  }

  // A text shorter than `s` simply compares unequal, but substr throws when p is beyond the end,
  // so callers must keep p at most t_.size().
  bool startsWith(std::size_t p, std::string_view s) const { return t_.substr(p, s.size()) == s; }

  // The order of the tries decides ambiguous text. Comments come before numbers, so "--5" is a
  // comment and not a minus sign with a number; strings come before bare identifiers, so N'abc'
  // isn't split after the N; numbers come before operators, so "-5" is a single token.
  std::size_t next(std::size_t p, TokenKind& kind) {
    // Only keyword() sets this, so clearing it here keeps one keyword's flag from leaking into the
    // tokens after it.
    alsoReserved_ = false;
    std::size_t len;
    if ((len = disabledRegion(p))) { kind = TokenKind::Disabled; return len; }
    if ((len = blockComment(p))) { kind = TokenKind::BlockComment; return len; }
    if (startsWith(p, "/*")) return 0;  // an unclosed comment fails here rather than turn into "/ *"
    if ((len = lineComment(p))) { kind = TokenKind::LineComment; return len; }
    if ((len = quotedIdentifier(p))) { kind = TokenKind::QuotedIdentifier; return len; }
    if ((len = number(p))) { kind = TokenKind::Number; return len; }
    if ((len = keyword(p, kind))) return len;
    if ((len = parameter(p))) { kind = TokenKind::Parameter; return len; }
    if ((len = variable(p))) { kind = TokenKind::Variable; return len; }
    if ((len = stringLiteral(p))) { kind = TokenKind::String; return len; }
    if ((len = identRun(p))) { kind = TokenKind::Identifier; return len; }
    return punctuation(p, kind);
  }

  // A block comment whose text is "format: off" starts a region that runs to the end of the
  // matching "format: on" comment, or to the end of the text.
  std::size_t disabledRegion(std::size_t p) const {
    if (!startsWith(p, "/*")) return 0;
    const std::size_t close = t_.find("*/", p + 2);
    if (close == std::string_view::npos) return 0;
    if (!sameMarker(t_.substr(p + 2, close - p - 2), kFormatOff)) return 0;
    // From here the text is searched for comments only, with no regard to quotes or nesting. Other
    // comments are stepped over, and a region without a closing marker, or with an unclosed
    // comment before it, takes all the remaining text.
    std::size_t q = close + 2;
    while (true) {
      const std::size_t open = t_.find("/*", q);
      if (open == std::string_view::npos) return t_.size() - p;
      const std::size_t end = t_.find("*/", open + 2);
      if (end == std::string_view::npos) return t_.size() - p;
      if (sameMarker(t_.substr(open + 2, end - open - 2), kFormatOn)) return end + 2 - p;
      q = end + 2;
    }
  }

  static bool sameMarker(std::string_view body, std::string_view marker) {
    std::size_t a = 0, b = body.size();
    while (a < b && isAsciiSpace(body[a])) ++a;
    while (b > a && isAsciiSpace(body[b - 1])) --b;
    body = body.substr(a, b - a);
    if (body.size() != marker.size()) return false;
    for (std::size_t i = 0; i < body.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(body[i])) != marker[i]) return false;
    return true;
  }

  std::size_t blockComment(std::size_t p) const {
    if (!startsWith(p, "/*")) return 0;
    if (!lx_.nestedBlockComments) {
      const std::size_t close = t_.find("*/", p + 2);
      return close == std::string_view::npos ? 0 : close + 2 - p;
    }
    int depth = 1;
    std::size_t q = p + 2;
    while (q + 1 < t_.size()) {
      if (t_[q] == '/' && t_[q + 1] == '*') { ++depth; q += 2; continue; }
      if (t_[q] == '*' && t_[q + 1] == '/') {
        q += 2;
        if (--depth == 0) return q - p;
        continue;
      }
      ++q;
    }
    return 0;
  }

  // The line break itself stays outside the comment, so skipSpace meets it next and a '\n' there
  // marks the following token as starting a line.
  std::size_t toLineEnd(std::size_t p) const {
    std::size_t q = p;
    while (q < t_.size() && t_[q] != '\n' && t_[q] != '\r') ++q;
    return q - p;
  }

  std::size_t lineComment(std::size_t p) const {
    if (startsWith(p, "--")) return toLineEnd(p);
    const char c = t_[p];
    if (c == '#' && lx_.hashComment) return toLineEnd(p);
    if (c == '/' && lx_.slashComment && startsWith(p, "//")) return toLineEnd(p);
    if (c == '\\' && lx_.restrictComments) {
      // "\restrict" or "\unrestrict" and a space; also at the end of a line, where the layout
      // removed that space.
      for (std::string_view word : {std::string_view("\\restrict"), std::string_view("\\unrestrict")}) {
        if (!startsWith(p, word)) continue;
        const std::size_t after = p + word.size();
        if (after >= t_.size() || t_[after] == ' ' || t_[after] == '\n' || t_[after] == '\r') return toLineEnd(p);
      }
    }
    return 0;
  }

  std::size_t quotedIdentifier(std::size_t p) const {
    const char c = t_[p];
    if (c == '"' && lx_.doubleQuotedIdent) return quoted(p, '"', true, false);
    if (c == '`' && lx_.backquotedIdent) return quoted(p, '`', true, false);
    if (c == '[' && lx_.bracketIdent) return quoted(p, ']', true, false);
    // The quoted part starts two bytes in, after U and &, and those two are added back to its
    // length. An unclosed quote has to stay 0 rather than become 2.
    if ((c == 'U' || c == 'u') && lx_.unicodeIdent && startsWith(p + 1, "&\"")) {
      const std::size_t l = quoted(p + 2, '"', true, false);
      return l ? l + 2 : 0;
    }
    return 0;
  }

  // `isD` is a plain function pointer, so the lambda passed for binary digits can't capture
  // anything. An underscore counts only with a digit on both sides: "1_000" is taken whole, while
  // "1_" and "1__0" stop after the 1.
  std::size_t digits(std::size_t q, bool (*isD)(char)) const {
    const std::size_t start = q;
    while (q < t_.size()) {
      if (isD(t_[q])) { ++q; continue; }
      // Underscores between digits (1_000_000) where the dialect allows them.
      if (t_[q] == '_' && lx_.numberUnderscores && q > start && q + 1 < t_.size() && isD(t_[q + 1])) { ++q; continue; }
      break;
    }
    return q - start;
  }

  // Decimal, 0x hex and 0b binary numbers; a minus sign right before the digits belongs to the number.
  std::size_t number(std::size_t p) const {
    std::size_t q = p;
    if (t_[q] == '-') ++q;
    if (q >= t_.size()) return 0;
    const std::size_t digitsStart = q;
    // The prefix counts only when a hex digit follows it; otherwise the decimal branch reads the
    // lone 0 and the check for a following name character rejects the whole.
    if (t_[q] == '0' && q + 1 < t_.size() && (t_[q + 1] == 'x' || t_[q + 1] == 'X') && q + 2 < t_.size() &&
        isHexDigit(t_[q + 2])) {
      q += 2 + digits(q + 2, isHexDigit);
    } else if (t_[q] == '0' && q + 1 < t_.size() && (t_[q + 1] == 'b' || t_[q + 1] == 'B') && q + 2 < t_.size() &&
               (t_[q + 2] == '0' || t_[q + 2] == '1')) {
      q += 2 + digits(q + 2, [](char c) { return c == '0' || c == '1'; });
    } else {
      const std::size_t intLen = digits(q, isDigit);
      q += intLen;
      std::size_t fracLen = 0;
      // A dot followed by another dot isn't a decimal point, so "1..10" gives the number 1 and
      // leaves the two dots for punctuation(). Digits may be absent on one side, as in "1." and
      // ".5", but not on both.
      if (q < t_.size() && t_[q] == '.' && !(q + 1 < t_.size() && t_[q + 1] == '.')) {
        fracLen = digits(q + 1, isDigit);
        if (intLen > 0 || fracLen > 0) q += 1 + fracLen;
      }
      if (intLen == 0 && fracLen == 0) return 0;
      // An exponent needs at least one digit. "1.5e-3" is taken whole, 6 bytes; in "1e" q stays on
      // the e, and the name check below then refuses the number.
      if (q < t_.size() && (t_[q] == 'e' || t_[q] == 'E')) {
        std::size_t e = q + 1;
        if (e < t_.size() && (t_[e] == '+' || t_[e] == '-')) ++e;
        const std::size_t expLen = digits(e, isDigit);
        if (expLen > 0) q = e + expLen;
      }
    }
    if (q == digitsStart) return 0;
    if (identCharAt(q, false)) return 0;  // 1abc is no number (an identifier where the dialect allows it)
    return q - p;
  }

  // Collects the upper-cased ASCII word at p and hands it to the dialect's matcher along with the
  // position, since a match may run past that first word. `kind` and alsoReserved_ are written
  // only on success.
  std::size_t keyword(std::size_t p, TokenKind& kind) {
    const char c = t_[p];
    if (!isAsciiLetter(c) && c != '_') return 0;
    char buf[48] = {};
    std::size_t n = 0;
    std::size_t q = p;
    while (q < t_.size() && (isAsciiLetter(t_[q]) || isDigit(t_[q]) || t_[q] == '_')) {
      if (n == sizeof buf) return 0;  // longer than any keyword
      buf[n++] = upper(t_[q]);
      ++q;
    }
    const std::string_view word(buf, n);
    // PostgreSQL's OPERATOR(schema.+) becomes one operator token, up to the first closing
    // parenthesis, with white space allowed before the opening one. Without both parentheses the
    // word goes on to the keyword match.
    if (lx_.dialect == Dialect::PostgreSql && word == "OPERATOR") {
      std::size_t r = q;
      while (r < t_.size() && isAsciiSpace(t_[r])) ++r;
      if (r < t_.size() && t_[r] == '(') {
        const std::size_t close = t_.find(')', r);
        if (close != std::string_view::npos) {
          kind = TokenKind::Operator;
          return close + 1 - p;
        }
      }
    }
    // The callback tells the matcher whether the character at an offset would continue a name, by
    // the dialect's own rules, so that a keyword can be told from the start of a longer
    // identifier.
    const KeywordMatcher::Match m =
        lx_.keywords.match(t_, p, word, [this](std::size_t at) { return identCharAt(at, false) != 0; });
    if (m.length == 0) return 0;
    kind = m.kind;
    alsoReserved_ = m.alsoReserved;
    return m.length;
  }

  std::size_t parameter(std::size_t p) const {
    const char c = t_[p];
    const Dialect d = lx_.dialect;
    // In SQLite a number may follow, so "?12" is one token of 3 bytes. In the dialects not listed
    // here the question mark is left to the operators.
    if (c == '?') {
      if (d == Dialect::Sqlite) {
        std::size_t q = p + 1;
        while (q < t_.size() && isDigit(t_[q])) ++q;
        return q - p;
      }
      if (d == Dialect::Sql || d == Dialect::MySql || d == Dialect::MariaDb || d == Dialect::BigQuery ||
          d == Dialect::Trino)
        return 1;
      return 0;
    }
    if (c == '$' && d == Dialect::PostgreSql) {
      std::size_t q = p + 1;
      while (q < t_.size() && isDigit(t_[q])) ++q;
      // At least one digit is required, which leaves "$$" to the dollar-quoted strings, and "$1a"
      // is refused because a name character follows.
      return (q > p + 1 && !identCharAt(q, false)) ? q - p : 0;
    }
    if (c == ':' && (d == Dialect::Sqlite || d == Dialect::PlSql)) {
      // Without a name after the colon this gives 0, so that ":=" can still be read as an
      // operator.
      const std::size_t l = nameAfter(p + 1);
      return l ? l + 1 : 0;
    }
    if (c == '@' && (d == Dialect::Sqlite || d == Dialect::TSql || d == Dialect::BigQuery)) {
      // Two at signs are no parameter; in BigQuery variable() picks them up next.
      if (p + 1 < t_.size() && t_[p + 1] == '@') return 0;
      if (std::size_t l = nameAfter(p + 1)) return l + 1;
      if (p + 1 < t_.size()) {
        const char q = t_[p + 1];
        std::size_t l = 0;
        if (d == Dialect::TSql && q == '"') l = quoted(p + 1, '"', true, false);
        if (d == Dialect::TSql && q == '[') l = quoted(p + 1, ']', true, false);
        if (d == Dialect::BigQuery && q == '`') l = quoted(p + 1, '`', true, false);
        if (l) return l + 1;
      }
      return 0;
    }
    if (c == '$' && d == Dialect::Sqlite) {
      // SQLite's form with "::" parts and an optional suffix in parentheses: for "$ns::name(x)" q
      // goes from 1 to 3, to 9 after "::name", and to 12 after the parenthesis. An unclosed
      // parenthesis is left out of the token.
      std::size_t q = p + 1;
      std::size_t l = nameAfter(q);
      if (!l) return 0;
      q += l;
      while (startsWith(q, "::") && (l = nameAfter(q + 2))) q += 2 + l;
      if (q < t_.size() && t_[q] == '(') {
        const std::size_t close = t_.find(')', q);
        if (close != std::string_view::npos) q = close + 1;
      }
      return q - p;
    }
    return 0;
  }

  // A parameter's or variable's name: letters, digits, underscores, $ (digits may start it).
  std::size_t nameAfter(std::size_t q) const {
    const std::size_t start = q;
    while (q < t_.size()) {
      const char c = t_[q];
      if (isAsciiLetter(c) || isDigit(c) || c == '_' || (c == '$' && q > start)) { ++q; continue; }
      if (static_cast<unsigned char>(c) >= 0x80) {
        if (std::size_t l = identCharAt(q, false)) { q += l; continue; }
      }
      break;
    }
    return q - start;
  }

  std::size_t variable(std::size_t p) const {
    const char c = t_[p];
    const Dialect d = lx_.dialect;
    if (c == '@' && (d == Dialect::MySql || d == Dialect::MariaDb)) {
      std::size_t q = p + 1;
      // One or two at signs are accepted, then a name or a quoted name: @'my var' gives 1 + 8 = 9
      // bytes. Inside the quotes both a doubled quote and a backslash escape are understood.
      if (q < t_.size() && t_[q] == '@') ++q;
      if (std::size_t l = nameAfter(q)) return q + l - p;
      if (q < t_.size() && (t_[q] == '\'' || t_[q] == '"' || t_[q] == '`')) {
        if (std::size_t l = quoted(q, t_[q], true, true)) return q + l - p;
      }
      return 0;
    }
    if (c == '@' && d == Dialect::BigQuery && startsWith(p, "@@")) {
      const std::size_t l = nameAfter(p + 2);
      return l ? l + 2 : 0;
    }
    if (c == '$' && (d == Dialect::Hive || d == Dialect::Spark) && startsWith(p, "${")) {
      const std::size_t close = t_.find('}', p + 2);
      return close == std::string_view::npos ? 0 : close + 1 - p;
    }
    if (c == '$' && d == Dialect::Snowflake) {
      // nameAfter doesn't let a name begin with a dollar sign, so "$$" gives 0 here and reaches
      // dollarQuoted as the start of a string.
      const std::size_t l = nameAfter(p + 1);
      return l ? l + 1 : 0;
    }
    if (c == '&' && d == Dialect::PlSql) {
      std::size_t q = p + 1;
      if (q < t_.size() && t_[q] == '&') ++q;
      const std::size_t l = nameAfter(q);
      return l ? q + l - p : 0;
    }
    return 0;
  }

  // The opening tag, both dollar signs included, is searched for again as the closing one: "$fn$
  // body $fn$" has the tag "$fn$", finds it at offset 10 and returns 14. A tag can't start with a
  // digit, and without `tags` only "$$" opens a string.
  std::size_t dollarQuoted(std::size_t p, bool tags) const {
    if (t_[p] != '$') return 0;
    std::size_t q = p + 1;
    if (tags && q < t_.size() && (isAsciiLetter(t_[q]) || t_[q] == '_' || static_cast<unsigned char>(t_[q]) >= 0x80)) {
      while (q < t_.size() && (isAsciiLetter(t_[q]) || isDigit(t_[q]) || t_[q] == '_' ||
                               static_cast<unsigned char>(t_[q]) >= 0x80))
        ++q;
    }
    if (q >= t_.size() || t_[q] != '$') return 0;
    const std::string_view tag = t_.substr(p, q + 1 - p);
    const std::size_t close = t_.find(tag, q + 1);
    return close == std::string_view::npos ? 0 : close + tag.size() - p;
  }

  // Length of the case-insensitive prefix `pre` at `p` (0 when absent; `pre` is upper case).
  bool prefixAt(std::size_t p, std::string_view pre) const {
    if (p + pre.size() > t_.size()) return false;
    for (std::size_t i = 0; i < pre.size(); ++i)
      if (upper(t_[p + i]) != pre[i]) return false;
    return true;
  }

  // A quoted string after an optional prefix: tries each prefix the dialect allows.
  std::size_t prefixed(std::size_t p, std::string_view pre, char quote, bool doubled, bool backslash) const {
    if (!prefixAt(p, pre)) return 0;
    // The quote must follow the prefix directly; in "N 'a'" the N is scanned apart from the
    // string.
    const std::size_t q = p + pre.size();
    if (q >= t_.size() || t_[q] != quote) return 0;
    const std::size_t l = quoted(q, quote, doubled, backslash);
    return l ? pre.size() + l : 0;
  }

  std::size_t qQuote(std::size_t p) const {
    std::size_t q = p;
    if (prefixAt(q, "N")) ++q;
    if (!prefixAt(q, "Q") || q + 2 >= t_.size() || t_[q + 1] != '\'') return 0;
    // Brackets close with their counterpart and any other character with itself. Only that
    // character followed by a quote ends the string, so q'[it's]' is 9 bytes and the inner quote
    // is plain text.
    const char open = t_[q + 2];
    char close = open;
    if (open == '[') close = ']';
    else if (open == '{') close = '}';
    else if (open == '(') close = ')';
    else if (open == '<') close = '>';
    if (isAsciiSpace(open)) return 0;
    for (std::size_t r = q + 3; r + 1 < t_.size(); ++r)
      if (t_[r] == close && t_[r + 1] == '\'') return r + 2 - p;
    return 0;
  }

  std::size_t tripleQuoted(std::size_t p, std::string_view pre, char quote) const {
    if (!prefixAt(p, pre)) return 0;
    const std::size_t q = p + pre.size();
    const char triple[4] = {quote, quote, quote, 0};
    if (!startsWith(q, triple)) return 0;
    std::size_t r = q + 3;
    while (r < t_.size()) {
      // A backslash hides the next byte whatever the prefix is, so an escaped quote can't be part
      // of the closing three.
      if (t_[r] == '\\') { r += 2; continue; }
      if (startsWith(r, triple)) return r + 3 - p;
      ++r;
    }
    return 0;
  }

  std::size_t stringLiteral(std::size_t p) const {
    std::size_t l = 0;
    // The whole list is evaluated before the first non-zero length is picked, so the order of the
    // tries states a preference and doesn't save any work.
    auto any = [&](std::initializer_list<std::size_t> tries) {
      for (std::size_t t : tries)
        if (t) return t;
      return std::size_t{0};
    };
    switch (lx_.dialect) {
      case Dialect::Sql:
        l = any({prefixed(p, "", '\'', true, true), prefixed(p, "N", '\'', true, true),
                 prefixed(p, "U&", '\'', true, true), prefixed(p, "X", '\'', false, false)});
        break;
      case Dialect::MySql:
      case Dialect::MariaDb:
        l = any({prefixed(p, "", '\'', true, true), prefixed(p, "", '"', true, true),
                 lx_.dialect == Dialect::MySql ? prefixed(p, "N", '\'', true, true) : 0,
                 prefixed(p, "B", '\'', false, false), prefixed(p, "X", '\'', false, false)});
        break;
      case Dialect::PostgreSql:
        // Only the E form treats a backslash as an escape. The plain string 'C:\' is therefore
        // complete at its second quote, while E'it\'s' runs on to the third.
        l = any({dollarQuoted(p, true), prefixed(p, "", '\'', true, false), prefixed(p, "U&", '\'', true, false),
                 prefixed(p, "E", '\'', true, true), prefixed(p, "B", '\'', true, false),
                 prefixed(p, "X", '\'', true, false)});
        break;
      case Dialect::Sqlite:
        l = any({prefixed(p, "", '\'', true, false), prefixed(p, "X", '\'', true, false)});
        break;
      case Dialect::TSql:
        l = any({prefixed(p, "", '\'', true, false), prefixed(p, "N", '\'', true, false),
                 t_[p] == '{' ? quoted(p, '}', false, false) : 0});
        break;
      case Dialect::PlSql:
        l = any({prefixed(p, "", '\'', true, false), prefixed(p, "N", '\'', true, false), qQuote(p)});
        break;
      case Dialect::BigQuery:
        for (std::string_view pre : {"", "R", "B", "RB", "BR"}) {
          const bool raw = pre.find('R') != std::string_view::npos;
          // The triple quotes have to be tried first: for '''a''' the single-quote try would
          // succeed as well, taking the first two quotes as an empty string.
          l = any({tripleQuoted(p, pre, '\''), tripleQuoted(p, pre, '"'), prefixed(p, pre, '\'', false, !raw),
                   prefixed(p, pre, '"', false, !raw)});
          if (l) break;
        }
        break;
      case Dialect::Hive:
        // Doubled quotes are no escape here, so 'a''b' becomes two adjacent string tokens.
        l = any({prefixed(p, "", '\'', false, true), prefixed(p, "", '"', false, true)});
        break;
      case Dialect::Snowflake:
        l = any({dollarQuoted(p, false), prefixed(p, "", '\'', true, true)});
        break;
      case Dialect::Spark:
        l = any({prefixed(p, "", '\'', false, true), prefixed(p, "", '"', false, true),
                 prefixed(p, "R", '\'', false, false), prefixed(p, "R", '"', false, false),
                 prefixed(p, "X", '\'', false, false), prefixed(p, "X", '"', false, false)});
        break;
      case Dialect::Trino:
        l = any({prefixed(p, "", '\'', true, false), prefixed(p, "U&", '\'', true, false),
                 prefixed(p, "X", '\'', true, false)});
        break;
    }
    return l;
  }

  // The last resort of next(): a 0 from here becomes the parse error. Square brackets and braces
  // count as parentheses only where the dialect says so; otherwise they go on to the operator
  // table.
  std::size_t punctuation(std::size_t p, TokenKind& kind) const {
    const char c = t_[p];
    switch (c) {
      case ';': kind = TokenKind::Semicolon; return 1;
      case ',': kind = TokenKind::Comma; return 1;
      case '(': kind = TokenKind::Open; return 1;
      case ')': kind = TokenKind::Close; return 1;
      case '[': if (lx_.squareBrackets) { kind = TokenKind::Open; return 1; } break;
      case ']': if (lx_.squareBrackets) { kind = TokenKind::Close; return 1; } break;
      case '{': if (lx_.braces) { kind = TokenKind::Open; return 1; } break;
      case '}': if (lx_.braces) { kind = TokenKind::Close; return 1; } break;
      default: break;
    }
    if (static_cast<unsigned char>(c) < 0x80) {
      // The table is indexed by the operator's first byte and the first entry that fits wins, so a
      // list must hold longer operators before their own prefixes, such as "<=" before "<".
      for (const std::string& op : lx_.operators[static_cast<unsigned char>(c)])
        if (startsWith(p, op)) {
          kind = TokenKind::Operator;
          return op.size();
        }
    }
    // Reached only when no operator matched, so a dialect that lists "*" among its operators gets
    // Operator tokens instead.
    if (c == '*') { kind = TokenKind::Asterisk; return 1; }
    if (c == '.') {
      kind = TokenKind::PropertyAccess;
      return (lx_.doubleDotAccess && startsWith(p, "..")) ? 2 : 1;
    }
    if (c == ':' && lx_.colonAccess) { kind = TokenKind::PropertyAccess; return 1; }
    return 0;
  }

  qb::Failure fail(std::size_t p) const {
    // The next ten characters (code points) from the position.
    std::size_t q = p;
    for (int i = 0; i < 10 && q < t_.size(); ++i) q += qb::text::decodeAt(t_, q).len;
    const qb::TextPosition at = positionOf(t_, p);
    std::string message = "Parse error: Unexpected \"";
    message.append(t_.substr(p, q - p));
    message += "\" at line " + std::to_string(at.line) + " column " + std::to_string(at.column) + ".\n";
    if (lx_.dialect == Dialect::Sql) {
      message +=
          "This likely happens because you're using the default \"sql\" dialect.\n"
          "If possible, please select a more specific dialect (like sqlite, postgresql, etc).";
    } else {
      message += "SQL dialect used: \"";
      message += dialectName(lx_.dialect);
      message += "\".";
    }
    return qb::Failure::atPosition(std::move(message), at.line, at.column);
  }

  // A view and a reference: the caller's text and the lexicon have to stay alive until run() has
  // returned.
  std::string_view t_;
  const Lexicon& lx_;
  bool alsoReserved_ = false;
};

}  // namespace

// Line and column both start at 1, and an offset beyond the end is treated as the end. Only '\n'
// starts a new line. The text is rescanned from its beginning on each call, which suits a single
// error but not a lookup for every token.
qb::TextPosition positionOf(std::string_view text, std::size_t offset) {
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  int column = 1;
  // Counts code points by skipping UTF-8 continuation bytes (binary 10xxxxxx): in "é x" the x is
  // at byte offset 3 but in column 3, since the two bytes of é count once.
  for (std::size_t i = lineStart; i < offset && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  return {line, column};
}

qb::Result<std::vector<Token>> tokenize(std::string_view text, Dialect dialect) {
  return Tokenizer(text, lexicon(dialect)).run();
}

}  // namespace qb::sql
