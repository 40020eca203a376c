// Corrections after tokenising, and the structure check (see sql_parse.h).

#include "tools/format/sql/sql_parse.h"

#include <string>

#include "tools/format/sql/sql_lexicon.h"

namespace qb::sql {

namespace {

// Settles what each token means from its neighbours, then checks in one pass from left to right
// that groups open and close properly. parseStructure calls correct() first, because its checks
// rely on the corrected kinds, and then keeps open brackets, CASE and BETWEEN on a stack. Both
// passes step over comments, so a comment may stand between tokens that belong together. The first
// misfit ends the work with a failure from structureFailure, and the tokens are then left partly
// changed.
bool equalsUpper(std::string_view text, std::string_view upperWord) {
  if (text.size() != upperWord.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != upperWord[i]) return false;
  }
  return true;
}

bool endsWithBetween(std::string_view text) {
  // The length must exceed 7, so a bare BETWEEN does not count, while the 12 bytes of ROWS BETWEEN
  // do.
  return text.size() > 7 && equalsUpper(text.substr(text.size() - 7), "BETWEEN");
}

bool isWordKind(TokenKind k) {
  // isKeywordKind covers what is written in upper case, which leaves out function names and data
  // types; as names they need the same treatment, so they are added here.
  return isKeywordKind(k) || k == TokenKind::FunctionName || k == TokenKind::DataType;
}

// Kinds that lose their role directly after AS (`x AS end`, `y AS set`).
bool isRenamedAfterAs(TokenKind k, std::string_view text) {
  switch (k) {
    case TokenKind::SetOperation: case TokenKind::Join: case TokenKind::Limit: case TokenKind::Between:
    case TokenKind::Case: case TokenKind::When: case TokenKind::Then: case TokenKind::Else: case TokenKind::End:
    case TokenKind::And: case TokenKind::Or: case TokenKind::Xor:
      return true;
    // Other clauses and SELECT keep their role, since AS can introduce a query: CREATE VIEW v AS
    // SELECT.
    case TokenKind::Clause:
      return equalsUpper(text, "SET");
    default:
      return false;
  }
}

// Words that are clauses or keywords, except directly before "(" where they are calls: in mysql
// and mariadb the SET('a','b') column type and the REPLACE(...) and INSERT(...) functions; in
// bigquery the array subscripts OFFSET(n) and ORDINAL(n).
bool callsByContext(Dialect dialect, std::string_view t) {
  switch (dialect) {
    case Dialect::MySql:
    case Dialect::MariaDb:
      return equalsUpper(t, "SET") || equalsUpper(t, "REPLACE") || equalsUpper(t, "INSERT");
    case Dialect::BigQuery:
      return equalsUpper(t, "OFFSET") || equalsUpper(t, "ORDINAL");
    default:
      return false;
  }
}

void correct(std::string_view text, std::vector<Token>& tokens, Dialect dialect) {
  const std::size_t n = tokens.size();
  // Neighbours are judged by their kinds before any correction, so changing one token does not
  // alter the decision for the next.
  std::vector<TokenKind> original(n);
  for (std::size_t i = 0; i < n; ++i) original[i] = tokens[i].kind;
  auto isOpen = [&](std::size_t j, char c) {
    // With j equal to n there is no such token, and the answer is false.
    return j < n && original[j] == TokenKind::Open && text[tokens[j].begin] == c;
  };
  std::size_t prev = n;  // previous significant token (n: none)
  std::size_t next = 0;  // moves forward monotonically
  bool privileges = false;  // inside a GRANT, REVOKE or DENY statement
  for (std::size_t i = 0; i < n; ++i) {
    Token& tok = tokens[i];
    if (isCommentKind(original[i])) continue;
    const std::string_view word = tok.text(text);
    if ((tok.kind == TokenKind::OneLineClause || tok.kind == TokenKind::Reserved) &&
        (equalsUpper(word, "GRANT") || equalsUpper(word, "REVOKE") || equalsUpper(word, "DENY"))) {
      privileges = true;
      // Unlike a comment, a token that skips the rest of the loop has to be recorded as prev, or
      // the next one would be judged by the wrong neighbour.
      prev = i;
      continue;
    }
    if (privileges) {
      if (tok.kind == TokenKind::Semicolon || equalsUpper(word, "GO")) {  // GO ends a tsql batch
        privileges = false;
      } else if (tok.kind == TokenKind::Select || tok.kind == TokenKind::Clause ||
                 tok.kind == TokenKind::OneLineClause) {
        // GRANT SELECT, INSERT ON t TO r WITH GRANT OPTION; REVOKE DELETE ON t FROM r: keywords here.
        tok.kind = TokenKind::Reserved;
        prev = i;
        continue;
      }
    }
    // The branches above can leave `next` behind i. Otherwise it keeps its place, so a long run of
    // comments is scanned once and the pass stays linear.
    if (next <= i) next = i + 1;
    while (next < n && isCommentKind(original[next])) ++next;
    const bool afterAccess = prev < n && original[prev] == TokenKind::PropertyAccess;
    const bool beforeAccess = next < n && original[next] == TokenKind::PropertyAccess;
    const std::string_view t = tok.text(text);
    // Being next to a dot outweighs the tests below: in t.order the keyword becomes a name, and in
    // dbo.left(x) so does the function name.
    if (isWordKind(tok.kind) && (afterAccess || beforeAccess)) {
      tok.kind = TokenKind::Identifier;
    } else if (prev < n && original[prev] == TokenKind::Reserved && equalsUpper(tokens[prev].text(text), "AS") &&
               isRenamedAfterAs(tok.kind, t)) {
      // Without this, `SELECT x AS case` would open a CASE expression that parseStructure finds
      // incomplete.
      tok.kind = TokenKind::Identifier;
    } else if (isOpen(next, '(') &&
               (tok.kind == TokenKind::Clause || tok.kind == TokenKind::OneLineClause ||
                tok.kind == TokenKind::Reserved) &&
               callsByContext(dialect, t)) {
      // The new kind also makes parseStructure treat the bracket as that of a call, and SET or
      // INSERT no longer counts as a clause there.
      tok.kind = TokenKind::FunctionName;
    } else if (dialect == Dialect::TSql && tok.kind == TokenKind::Clause && equalsUpper(t, "WITH") &&
               isOpen(next, '(')) {
      // A common table expression has a name between WITH and its bracket, so its WITH stays a
      // clause.
      tok.kind = TokenKind::Reserved;  // table hints and index options: WITH (NOLOCK)
    } else if (tok.kind == TokenKind::FunctionName && !isOpen(next, '(')) {
      // A word such as count with no bracket after it is an ordinary name, unless finish() found
      // it to be reserved too.
      tok.kind = tok.alsoReserved ? TokenKind::Reserved : TokenKind::Identifier;
    } else if (tok.kind == TokenKind::DataType && isOpen(next, '(')) {
      tok.kind = TokenKind::ParamDataType;
    } else if (tok.kind == TokenKind::DataType && isOpen(next, '[')) {
      tok.upperSubscript = true;
    }
    prev = i;
  }
}

// The text of a token as the engine holds it: keywords in upper case with single spaces.
std::string heldText(std::string_view text, const Token& tok) {
  std::string s(tok.text(text));
  // Names, strings and other tokens are quoted as they were written. Keywords use spaceLengthAt,
  // so the wide spaces that match() accepts between words are folded as well.
  if (!isKeywordKind(tok.kind)) return s;
  std::string out;
  bool space = false;
  for (std::size_t k = 0; k < s.size();) {
    if (std::size_t l = spaceLengthAt(s, k)) {
      space = true;
      k += l;
      continue;
    }
    if (space && !out.empty()) out.push_back(' ');
    space = false;
    const char c = s[k++];
    out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  }
  return out;
}

qb::Failure structureFailure(std::string_view text, const Token* tok, std::string_view why) {
  // A null token stands for the end of the input: the position is then just past the last byte and
  // the message names EOF.
  const std::size_t offset = tok ? tok->begin : text.size();
  const qb::TextPosition at = positionOf(text, offset);
  std::string message = "Parse error at token: ";
  message += tok ? heldText(text, *tok) : std::string("\u00ab" "EOF" "\u00bb");
  message += " at line " + std::to_string(at.line) + " column " + std::to_string(at.column) + "\n";
  message += why;
  return qb::Failure::atPosition(std::move(message), at.line, at.column);
}

bool isOperand(TokenKind k) {
  // Close is here for f(x).y. Keyword kinds are not needed, because correct() has already made a
  // word beside a property access an Identifier.
  switch (k) {
    case TokenKind::Identifier: case TokenKind::QuotedIdentifier: case TokenKind::Close:
    case TokenKind::Parameter: case TokenKind::Variable: case TokenKind::String:
      return true;
    default:
      return false;
  }
}

bool isProperty(TokenKind k) {
  // Compared with isOperand, an asterisk and an opening bracket may follow the access (t.*), while
  // a closing bracket may not.
  switch (k) {
    case TokenKind::Identifier: case TokenKind::QuotedIdentifier: case TokenKind::Asterisk:
    case TokenKind::Parameter: case TokenKind::Variable: case TokenKind::Open: case TokenKind::String:
      return true;
    default:
      return false;
  }
}

char closerOf(char open) { return open == '(' ? ')' : open == '[' ? ']' : '}'; }

// A group not yet closed. `index` is the position of the token that opened it, through which the
// partner is written once the end is found; the two flags matter for brackets alone.
struct Open {
  enum Type { Bracket, Case, Between } type;
  std::uint32_t index;
  bool call = false;       // the bracket of a function call: EXTRACT(YEAR FROM d)
  bool sawSelect = false;  // a subquery started in it
};

}  // namespace

qb::Result<bool> parseStructure(std::string_view text, std::vector<Token>& tokens, Dialect dialect) {
  correct(text, tokens, dialect);
  std::vector<Open> stack;
  // LIMIT clause of each open bracket level (and of the statement, at index 0): commas seen, or -1.
  std::vector<int> limitCommas{-1};
  // Pointers into `tokens` stay valid because the loop changes tokens in place and does not resize
  // the vector.
  const Token* prevSig = nullptr;
  const Token* pendingAccess = nullptr;  // a property access still waiting for its property
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& tok = tokens[i];
    if (isCommentKind(tok.kind)) continue;
    if (pendingAccess) {
      // A second access is no property either, so `a . . b` fails at the second dot unless the
      // dialect reads the two as one token.
      if (!isProperty(tok.kind))
        return structureFailure(text, &tok, "Expected a name, a quoted name or * after the property access.");
      pendingAccess = nullptr;
    }
    // An empty stack counts as Bracket, which leaves inCase and inBetween false at statement
    // level.
    const Open::Type top = stack.empty() ? Open::Bracket : stack.back().type;
    const bool inCase = !stack.empty() && top == Open::Case;
    const bool inBetween = !stack.empty() && top == Open::Between;
    switch (tok.kind) {
      case TokenKind::Open:
        stack.push_back({Open::Bracket, static_cast<std::uint32_t>(i),
                         prevSig && prevSig->kind == TokenKind::FunctionName && text[tok.begin] == '(', false});
        // Brackets alone push and pop a count, so commas inside them do not touch an outer LIMIT:
        // `LIMIT f(a, b), 5` counts one comma.
        limitCommas.push_back(-1);
        break;
      case TokenKind::Close: {
        // These three tests come before the bracket comparison, which needs a bracket at the top
        // of the stack: with CASE or BETWEEN there, `index` would point to a keyword.
        if (stack.empty()) return structureFailure(text, &tok, "No bracket is open here.");
        if (inCase) return structureFailure(text, &tok, "Expected WHEN, ELSE or END to complete the CASE expression.");
        if (inBetween) return structureFailure(text, &tok, "Expected AND to complete BETWEEN.");
        Token& open = tokens[stack.back().index];
        if (closerOf(text[open.begin]) != text[tok.begin]) {
          std::string why = "Expected \"";
          why += closerOf(text[open.begin]);
          why += "\" to close the bracket opened before.";
          return structureFailure(text, &tok, why);
        }
        // Each bracket stores the other's index, so the stack entry is popped only after both are
        // written.
        open.partner = static_cast<std::uint32_t>(i);
        tok.partner = stack.back().index;
        stack.pop_back();
        limitCommas.pop_back();
        break;
      }
      case TokenKind::Case:
        stack.push_back({Open::Case, static_cast<std::uint32_t>(i)});
        break;
      case TokenKind::End:
        if (inCase) {
          // END closes the innermost CASE, and the two point to each other as brackets do.
          tokens[stack.back().index].partner = static_cast<std::uint32_t>(i);
          tok.partner = stack.back().index;
          stack.pop_back();
        } else if (inBetween) {
          return structureFailure(text, &tok, "Expected AND to complete BETWEEN.");
        } else {
          tok.kind = TokenKind::Reserved;  // END of a block (BEGIN ... END) or a transaction
        }
        break;
      case TokenKind::When:
      case TokenKind::Then:
      case TokenKind::Else:
        if (inBetween) return structureFailure(text, &tok, "Expected AND to complete BETWEEN.");
        if (!inCase) tok.kind = TokenKind::Reserved;  // IF ... THEN ... ELSE of procedural code, MERGE's WHEN
        break;
      case TokenKind::Between:
        stack.push_back({Open::Between, static_cast<std::uint32_t>(i)});
        break;
      case TokenKind::KeywordPhrase:
        // ROWS BETWEEN, RANGE BETWEEN ...: the frame's AND belongs to it as to BETWEEN.
        if (endsWithBetween(tok.text(text))) stack.push_back({Open::Between, static_cast<std::uint32_t>(i)});
        break;
      case TokenKind::And:
        // In `x BETWEEN 1 AND 5 AND y` the first AND finds BETWEEN on top and removes it, so the
        // second is a logical one. An AND in a bracket or CASE within the range finds that group
        // on top and is left alone.
        if (inBetween) {
          tok.betweenAnd = true;
          stack.pop_back();
        }
        break;
      case TokenKind::Comma:
        if (inCase) return structureFailure(text, &tok, "A CASE expression holds no list: expected an expression, WHEN, ELSE or END.");
        if (inBetween) return structureFailure(text, &tok, "Expected AND to complete BETWEEN.");
        // At -1 no LIMIT is active and the count is left as it is. After LIMIT it starts at 0:
        // `LIMIT 5, 10` brings it to 1, and another comma to 2, which fails.
        if (limitCommas.back() >= 0 && ++limitCommas.back() > 1)
          return structureFailure(text, &tok, "LIMIT takes one value, or an offset and a count.");
        break;
      case TokenKind::Clause:
        // FROM inside a call's brackets is an argument keyword (EXTRACT, TRIM, SUBSTRING), not a clause.
        if (!stack.empty() && top == Open::Bracket && stack.back().call && !stack.back().sawSelect &&
            equalsUpper(tok.text(text), "FROM")) {
          // In f(SELECT a FROM t) sawSelect is already set, so that FROM goes on to the clause
          // checks.
          tok.kind = TokenKind::Reserved;
          break;
        }
        [[fallthrough]];
      case TokenKind::Select:
      case TokenKind::OneLineClause:
      case TokenKind::SetOperation:
      case TokenKind::Limit:
        if (inCase) return structureFailure(text, &tok, "A clause cannot stand inside a CASE expression; put a subquery in brackets.");
        if (inBetween) return structureFailure(text, &tok, "Expected AND to complete BETWEEN.");
        // Any of these kinds but LIMIT ends the counting, so after `LIMIT 1 UNION SELECT a, b, c`
        // the commas of the second query are not held against LIMIT.
        limitCommas.back() = tok.kind == TokenKind::Limit ? 0 : -1;
        // CASE and BETWEEN have returned above, so the top entry is a bracket here.
        if (tok.kind == TokenKind::Select && !stack.empty()) stack.back().sawSelect = true;
        break;
      case TokenKind::Semicolon:
        if (!stack.empty()) {
          const Open::Type t = stack.back().type;
          return structureFailure(text, &tok,
                                  t == Open::Bracket ? "Expected a closing bracket before the end of the statement."
                                  : t == Open::Case  ? "Expected END to complete the CASE expression."
                                                     : "Expected AND to complete BETWEEN.");
        }
        // With the stack empty one count is left, that of the statement; it is reset so that a
        // LIMIT does not reach into the next statement.
        limitCommas.assign(1, -1);
        break;
      case TokenKind::PropertyAccess:
        if (!prevSig || !isOperand(prevSig->kind))
          return structureFailure(text, &tok, "A property access needs a name, a quoted name or a bracketed group before it.");
        // Set after the test at the top of the loop, so it is the next significant token that has
        // to be the property.
        pendingAccess = &tok;
        break;
      default:
        break;
    }
    prevSig = &tok;
  }
  // Input that ends in a property access is reported before any open group, since the missing name
  // comes first.
  if (pendingAccess) return structureFailure(text, nullptr, "Expected a name after the property access.");
  if (!stack.empty()) {
    // Of several groups still open, the innermost is reported, as it has to be closed first.
    const Open::Type t = stack.back().type;
    return structureFailure(text, nullptr,
                            t == Open::Bracket ? "Expected a closing bracket."
                            : t == Open::Case  ? "Expected END to complete the CASE expression."
                                               : "Expected AND to complete BETWEEN.");
  }
  return true;
}

}  // namespace qb::sql
