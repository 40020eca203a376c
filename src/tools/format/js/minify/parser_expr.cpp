// Expressions: assignment and patterns, the conditional, binary operators by precedence climbing
// (left-leaning chains are built in a loop, so `a+b+c+…` costs no recursion), unary and update
// operators, member/call chains with optional chaining, and the primary forms (literals, arrays,
// objects, templates, functions, classes, arrows).

#include "tools/format/js/minify/parser.h"

namespace qb::jsmin {

namespace {

int binaryPrecedence(const Token& t, bool noIn) {
  if (t.type != T::Operator) return 0;
  std::string_view s = t.text;
  switch (s.size()) {
    case 1:
      switch (s[0]) {
        case '|': return 4;
        case '^': return 5;
        case '&': return 6;
        case '<': case '>': return 8;
        case '+': case '-': return 10;
        case '*': case '/': case '%': return 11;
        default: return 0;
      }
    case 2:
      if (s == "??") return 1;
      if (s == "||") return 2;
      if (s == "&&") return 3;
      if (s == "==" || s == "!=") return 7;
      if (s == "<=" || s == ">=") return 8;
      if (s == "in") return noIn ? 0 : 8;
      if (s == "<<" || s == ">>") return 9;
      if (s == "**") return 12;
      return 0;
    case 3:
      if (s == "===" || s == "!==") return 7;
      if (s == ">>>") return 9;
      return 0;
    default:
      return s == "instanceof" ? 8 : 0;
  }
}

bool isAssignOp(const Token& t) {
  if (t.type != T::Operator) return false;
  std::string_view s = t.text;
  return s == "=" || s == "+=" || s == "-=" || s == "*=" || s == "/=" || s == "%=" || s == "**=" || s == "<<=" ||
         s == ">>=" || s == ">>>=" || s == "&=" || s == "|=" || s == "^=" || s == "&&=" || s == "||=" || s == "?\?=";
}

// Decides whether `yield` has an operand, since a bare `yield` is legal. Closers, commas and
// binary-only operators give false, so `[yield, 1]` holds a yield without a value. A slash counts
// as a start because it may open a regular expression.
bool startsOperand(const Token& t) {
  switch (t.type) {
    case T::Eof: return false;
    case T::Punc: return t.text == "(" || t.text == "[" || t.text == "{" || t.text == "...";
    case T::Operator: {
      std::string_view s = t.text;
      return s == "+" || s == "-" || s == "!" || s == "~" || s == "++" || s == "--" || s == "typeof" || s == "void" ||
             s == "delete" || s == "new" || s == "/" || s == "/=";
    }
    case T::Arrow: return false;
    default: return true;
  }
}

}  // namespace

// Parses a comma expression. A Seq node is made once a comma is seen, so a lone expression comes
// back unwrapped. Places where a comma separates items, such as arguments or array elements, must
// call maybeAssign() instead.
Node* Parser::expression(bool noIn) {
  Node* first = maybeAssign(noIn);
  if (!isPunc(",")) return first;
  Node* seq = ar_.make(K::Seq);
  seq->list.push_back(first);
  while (isPunc(",")) {
    next();
    seq->list.push_back(maybeAssign(noIn));
  }
  return seq;
}

Node* Parser::maybeAssign(bool noIn) {
  Guard g(*this);
  // Outside a generator `yield` falls through to conditional() and is treated as an ordinary name.
  // It is tested at this level because a yield expression ranks with assignment and cannot be an
  // operand of a binary operator.
  if (ctx_.inGenerator && isName("yield")) {
    next();
    Node* y = ar_.make(K::Yield);
    // The star must stand on the same line as `yield`. After a line break neither branch applies,
    // and the yield ends with no operand.
    if (isOp("*") && !tok_.nlBefore) {
      next();
      y->flags |= Delegate;
      y->a = maybeAssign(noIn);
    } else if (!tok_.nlBefore && startsOperand(tok_)) {
      y->a = maybeAssign(noIn);
    }
    return y;
  }
  Node* left = conditional(noIn);
  if (isAssignOp(tok_)) {
    std::string_view op = tok_.text;
    if (op == "=") {
      // With `=` the left side may turn out to be a pattern: `[a, b] = c` arrives as an Array node
      // and leaves as an ArrayPattern. Compound operators need a plain name or member, so `[a] +=
      // 1` is rejected below.
      left = toPattern(left, false, "Invalid assignment");
    } else if (left->kind != K::Ident && left->kind != K::Member) {
      throw SyntaxError("Invalid assignment");
    }
    next();
    Node* n = ar_.make(K::Assign);
    n->s = op;
    n->a = left;
    // Recursing here makes assignment group to the right: `a = b = 1` becomes Assign(a, Assign(b,
    // 1)).
    n->b = maybeAssign(noIn);
    return n;
  }
  return left;
}

Node* Parser::conditional(bool noIn) {
  Node* test = binary(0, noIn);
  // A bare arrow cannot be the test of a conditional. In `x => y ? 1 : 2` the arrow's body has
  // already taken the `?`, so one still waiting here follows a braced body and is left for the
  // caller to report.
  if (!isOp("?") || test == arrowOperand_) return test;
  next();
  Node* n = ar_.make(K::Cond);
  n->a = test;
  // Between `?` and `:` the `in` operator is allowed again even in a for head, because the colon
  // marks the end. The last branch has no such mark and keeps the caller's noIn.
  n->b = maybeAssign(false);
  expectPunc(":");
  n->c = maybeAssign(noIn);
  return n;
}

// Precedence climbing: takes one operand, then absorbs operators that bind tighter than minPrec.
// For `a - b * c` the call for the right side of `-` gets minPrec 10, sees `*` with 11 and takes
// it, giving a - (b * c).
Node* Parser::binary(int minPrec, bool noIn) {
  Node* left;
  if (tok_.type == T::PrivateName) {
    // `#x in obj`: a private name stands alone only before `in`.
    left = ar_.make(K::PrivateName);
    left->s = tok_.value;
    next();
    if (!isOp("in")) unexpected();
  } else {
    left = unary();
  }
  while (true) {
    int p = binaryPrecedence(tok_, noIn);
    // An operator after an arrow function ends the expression there (a line break before it
    // ends the statement; else the statement reports the operator).
    if (p <= minPrec || left == arrowOperand_) return left;
    std::string_view op = tok_.text;
    next();
    Guard g(*this);
    // Passing p makes equal operators group to the left: in `a - b - c` the inner call stops at
    // the second `-`, since 10 is not above 10. `**` passes 11 instead of 12, so the inner call
    // takes the next `**` and `a ** b ** c` groups to the right.
    Node* right = binary(op == "**" ? p - 1 : p, noIn);
    if (right == arrowOperand_) throw SyntaxError("Unexpected token: arrow (=>)");
    Node* n = ar_.make(K::Binary);
    n->s = op;
    n->a = left;
    n->b = right;
    left = n;
  }
}

// Handles prefix operators by recursion and postfix updates in a loop. An optional chain comes
// back as a Chain node, neither Ident nor Member, so both `++a?.b` and `a?.b++` are rejected.
Node* Parser::unary() {
  Guard g(*this);
  if (tok_.type == T::Operator) {
    std::string_view op = tok_.text;
    if (op == "!" || op == "~" || op == "+" || op == "-" || op == "typeof" || op == "void" || op == "delete") {
      next();
      Node* n = ar_.make(K::Unary);
      n->s = op;
      n->a = unary();
      if (n->a == arrowOperand_) throw SyntaxError("Unexpected token: arrow (=>)");
      return n;
    }
    if (op == "++" || op == "--") {
      next();
      Node* n = ar_.make(K::Update);
      n->s = op;
      n->flags |= Prefix;
      n->a = unary();
      if (n->a->kind != K::Ident && n->a->kind != K::Member) throw SyntaxError("Invalid use of " + std::string(op) + " operator");
      return n;
    }
  }
  // Outside an async function `await` is left to primary(), which reads it as an ordinary name.
  if (ctx_.inAsync && isName("await")) {
    next();
    Node* n = ar_.make(K::Await);
    n->a = unary();
    if (n->a == arrowOperand_) throw SyntaxError("Unexpected token: arrow (=>)");
    return n;
  }
  Node* expr = leftHandSide();
  // A line break before `++` or `--` ends the operand, so `a`, newline, `++b` is two statements.
  // After one round expr is an Update node, which makes `a++ ++` fail the kind test.
  while ((isOp("++") || isOp("--")) && !tok_.nlBefore) {
    if (expr->kind != K::Ident && expr->kind != K::Member) throw SyntaxError("Invalid use of " + std::string(tok_.text) + " operator");
    Node* n = ar_.make(K::Update);
    n->s = tok_.text;
    n->a = expr;
    next();
    expr = n;
  }
  return expr;
}

// Tells a bare arrow from a bracketed one through bareArrow_. In `(x => x)(1)` the inner call to
// this method has already cleared the flag by the time the brackets close, so the same Arrow node
// may be called here.
Node* Parser::leftHandSide() {
  Node* expr = isOp("new") ? newExpression() : primary();
  // An arrow function takes no member access or call: `() => {}` then `[` on the next line is a
  // new statement.
  if (expr->kind == K::Arrow && bareArrow_) {
    bareArrow_ = false;
    arrowOperand_ = expr;
    return expr;
  }
  bareArrow_ = false;
  Node* whole = subscripts(expr, true);
  // Must come after subscripts(), and covers what primary() left behind too. In `(x => x) || y`
  // the inner arrow is still recorded and is the very node returned here; without the reset
  // binary() would take it for a bare arrow and stop at `||`.
  arrowOperand_ = nullptr;
  return whole;
}

// Entered with tok_ on `new`. The callee is read without calls, so in `new a.b(c)` the brackets
// belong to `new`. Nested forms pair from the inside: in `new new X(1)(2)` the inner one takes (1)
// and the outer one (2).
Node* Parser::newExpression() {
  Guard g(*this);
  next();
  if (isPunc(".")) {
    next();
    if (!isName("target")) unexpected();
    next();
    Node* m = ar_.make(K::MetaProp);
    m->s = "new.target";
    return m;
  }
  Node* callee = isOp("new") ? newExpression() : primary();
  callee = subscripts(callee, false);
  Node* n = ar_.make(K::New);
  n->a = callee;
  if (isPunc("(")) {
    // The flag records that brackets were written, which an empty list alone could not show: `new
    // X` and `new X()` both have no arguments.
    n->flags |= Args;
    n->list = arguments();
  }
  return n;
}

// Wraps expr in one node per link, in a loop, so a long chain uses no parse depth. Line breaks are
// not looked at: `a` followed by `(b)` on the next line is still a call. With allowCalls false it
// stops at `(` and refuses `?.`.
Node* Parser::subscripts(Node* expr, bool allowCalls) {
  bool chain = false;
  auto memberName = [&](Node* m) {
    if (tok_.type == T::PrivateName) {
      Node* p = ar_.make(K::PrivateName);
      p->s = tok_.value;
      m->b = p;
    } else if (tok_.type == T::Name || tok_.type == T::Keyword || tok_.type == T::Atom ||
               (tok_.type == T::Operator && tok_.text[0] >= 'a' && tok_.text[0] <= 'z')) {
      m->b = ident(tok_.value);
    } else {
      unexpected();
    }
    next();
  };
  while (true) {
    if (isPunc(".")) {
      next();
      Node* m = ar_.make(K::Member);
      m->a = expr;
      memberName(m);
      expr = m;
    } else if (isPunc("?.")) {
      if (!allowCalls) throw SyntaxError("Invalid optional chain from new expression");
      chain = true;
      next();
      if (isPunc("(")) {
        Node* c = ar_.make(K::Call);
        c->flags |= Optional;
        c->a = expr;
        c->list = arguments();
        expr = c;
      } else if (isPunc("[")) {
        next();
        Node* m = ar_.make(K::Member);
        m->flags |= Computed | Optional;
        m->a = expr;
        m->b = expression();
        expectPunc("]");
        expr = m;
      } else {
        Node* m = ar_.make(K::Member);
        m->flags |= Optional;
        m->a = expr;
        memberName(m);
        expr = m;
      }
    } else if (isPunc("[")) {
      next();
      Node* m = ar_.make(K::Member);
      m->flags |= Computed;
      m->a = expr;
      m->b = expression();
      expectPunc("]");
      expr = m;
    } else if (allowCalls && isPunc("(")) {
      Node* c = ar_.make(K::Call);
      c->a = expr;
      c->list = arguments();
      expr = c;
    } else if (tok_.type == T::Template) {
      if (chain) throw SyntaxError("Invalid tagged template on optional chain");
      Node* t = ar_.make(K::Tagged);
      t->a = expr;
      t->b = templateLiteral();
      expr = t;
    } else {
      break;
    }
  }
  // One Chain node encloses the whole run and marks how far short-circuiting reaches. `a?.b.c`
  // becomes Chain(Member(Member(a, b), c)) with Optional on the inner member, while `(a?.b).c` is
  // a Member around a Chain, so `.c` is read regardless.
  if (chain) {
    Node* c = ar_.make(K::Chain);
    c->a = expr;
    return c;
  }
  return expr;
}

// Reads a bracketed argument list and steps past the `)`. A trailing comma is accepted because the
// loop tests for `)` again after it. primary() also uses this for `async (...)` before it knows
// whether an arrow follows.
std::vector<Node*> Parser::arguments() {
  expectPunc("(");
  std::vector<Node*> out;
  while (!isPunc(")")) {
    if (tok_.type == T::Eof) unexpected();
    if (isPunc("...")) {
      next();
      Node* s = ar_.make(K::Spread);
      s->a = maybeAssign();
      out.push_back(s);
    } else {
      out.push_back(maybeAssign());
    }
    if (!isPunc(")")) expectPunc(",");
  }
  next();
  return out;
}

Node* Parser::primary() {
  Guard g(*this);
  switch (tok_.type) {
    case T::Name: {
      std::string_view name = tok_.value;
      if (name == "async" && !tok_.escaped) {
        // `async` is an ordinary name unless the next token, on the same line, makes it a
        // modifier. Looking ahead leaves tok_ on `async`, so all the other cases can fall through
        // to the identifier code.
        Token after = peek();
        if (!after.nlBefore && after.type == T::Keyword && after.text == "function") {
          next();
          next();
          return functionRest(K::Function, true, false);
        }
        if (!after.nlBefore && after.type == T::Name) {
          next();
          std::vector<Node*> items{ident(tok_.value)};
          next();
          if (!(tok_.type == T::Arrow && !tok_.nlBefore)) unexpected();
          return arrowFrom(items, true);
        }
        if (!after.nlBefore && after.type == T::Punc && after.text == "(") {
          next();
          // `async (a, b)` may be a call or an arrow's parameters. The list is read as arguments
          // first, and the token after `)` decides; without `=>` the items become the arguments of
          // a call to a function named async.
          std::vector<Node*> items = arguments();
          if (tok_.type == T::Arrow && !tok_.nlBefore) return arrowFrom(items, true);
          Node* c = ar_.make(K::Call);
          c->a = ident(name);
          c->list = std::move(items);
          return c;
        }
      }
      if (!isIdentifierToken()) unexpected();
      Node* id = ident(name);
      next();
      if (tok_.type == T::Arrow && !tok_.nlBefore) {
        std::vector<Node*> items{id};
        return arrowFrom(items, false);
      }
      return id;
    }
    case T::Num: {
      Node* n = ar_.make(K::Num);
      n->num = tok_.num;
      n->s = tok_.text;
      if (tok_.legacyOctal && ctx_.strict) throw SyntaxError("Octal literals are not allowed in strict mode");
      next();
      return n;
    }
    case T::BigInt: {
      Node* n = ar_.make(K::BigInt);
      n->s = tok_.value;
      next();
      return n;
    }
    case T::String: {
      Node* n = ar_.make(K::Str);
      n->s = tok_.value;
      next();
      return n;
    }
    case T::Template:
      return templateLiteral();
    case T::Atom: {
      Node* n = ar_.make(K::Atom);
      n->s = tok_.text;
      next();
      return n;
    }
    case T::Keyword: {
      std::string_view k = tok_.text;
      if (k == "function") {
        next();
        return functionRest(K::Function, false, false);
      }
      if (k == "class") {
        next();
        return classRest(K::Class, false);
      }
      if (k == "this") {
        next();
        return ar_.make(K::This);
      }
      if (k == "super") {
        next();
        if (!isPunc("(") && !isPunc(".") && !isPunc("[")) unexpected();
        return ar_.make(K::Super);
      }
      if (k == "import") {
        next();
        if (isPunc(".")) throw SyntaxError("Cannot use 'import.meta' outside a module");
        expectPunc("(");
        Node* n = ar_.make(K::ImportCall);
        n->a = maybeAssign();
        if (isPunc(",")) next();
        expectPunc(")");
        return n;
      }
      break;
    }
    case T::Operator:
      if (tok_.text == "/" || tok_.text == "/=") {
        // The lexer delivers a slash as an operator; that an operand is due here is known to the
        // parser alone. The token is therefore read again from its start as a regular expression,
        // passing on its line-break flag.
        tok_ = lex_.readRegex(tok_.start, tok_.nlBefore);
        Node* n = ar_.make(K::Regex);
        n->s = tok_.text;
        next();
        return n;
      }
      break;
    case T::Punc:
      if (isPunc("(")) return parenthesised();
      if (isPunc("[")) return arrayLiteral();
      if (isPunc("{")) return objectLiteral();
      break;
    default:
      break;
  }
  unexpected();
}

// Reads either a grouped expression or arrow parameters, settled by the token after `)`. An empty
// pair, a rest element and a trailing comma make sense just for an arrow, so without `=>` they are
// reported at the closing bracket.
Node* Parser::parenthesised() {
  Token open = tok_;
  next();
  std::vector<Node*> items;
  bool rest = false;
  bool trailing = false;
  while (!isPunc(")")) {
    if (tok_.type == T::Eof) unexpected();
    if (isPunc("...")) {
      next();
      Node* s = ar_.make(K::Spread);
      s->a = bindingTarget();
      items.push_back(s);
      rest = true;
      if (!isPunc(")")) unexpected();
      break;
    }
    items.push_back(maybeAssign());
    if (isPunc(",")) {
      next();
      trailing = isPunc(")");
    } else if (!isPunc(")")) {
      expectPunc(")");
    }
  }
  Token close = tok_;
  next();
  if (tok_.type == T::Arrow && !tok_.nlBefore) return arrowFrom(items, false);
  if (items.empty() || rest || trailing) unexpected(close);
  (void)open;
  // A single item is returned as it is, so the tree holds no trace of the brackets.
  if (items.size() == 1) return items[0];
  Node* seq = ar_.make(K::Seq);
  seq->list = std::move(items);
  return seq;
}

// Expects tok_ on `=>`. The items were read as expressions and become parameters before the body
// is parsed.
Node* Parser::arrowFrom(std::vector<Node*>& items, bool isAsync) {
  Node* fn = ar_.make(K::Arrow);
  if (isAsync) fn->flags |= Async;
  toParams(fn, items);
  arrowBody(fn, isAsync);
  // Set last, because parsing the body clears it when the body itself holds an arrow: in `a => b
  // => c` the inner arrow passes through leftHandSide() before the outer one gets here.
  bareArrow_ = true;
  return fn;
}

Node* Parser::toParams(Node* fn, std::vector<Node*>& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    Node* it = items[i];
    if (it->kind == K::Spread) {
      // parenthesised() stops at a rest element, but a list that came from arguments() can have
      // one anywhere, as in `async (...a, b) => 1`.
      if (i + 1 != items.size()) throw SyntaxError("Invalid function parameter");
      Node* rest = ar_.make(K::Spread);
      rest->a = toPattern(it->a, true, "Invalid function parameter");
      fn->list.push_back(rest);
    } else {
      fn->list.push_back(toPattern(it, true, "Invalid function parameter"));
    }
  }
  return fn;
}

// A braced body goes to functionBody(), which swaps the context itself. An expression body gets
// the same treatment here: loops, switches and labels outside are out of reach, while strictness
// is inherited. ExprBody tells later code that b is an expression, not a Block.
Node* Parser::arrowBody(Node* fn, bool isAsync) {
  next();  // =>
  if (isPunc("{")) {
    functionBody(fn, isAsync, false, true);
    return fn;
  }
  Context saved = ctx_;
  ctx_.inFunction = true;
  ctx_.inAsync = isAsync;
  ctx_.inGenerator = false;
  ctx_.loops = 0;
  ctx_.switches = 0;
  ctx_.labels.clear();
  fn->b = maybeAssign();
  fn->flags |= ExprBody;
  ctx_ = saved;
  return fn;
}

// Turns an expression parsed under the cover grammar into an assignment or binding pattern.
Node* Parser::toPattern(Node* e, bool binding, const char* error) {
  Guard g(*this);
  switch (e->kind) {
    case K::Ident:
      return e;
    case K::Member:
      // With binding set the targets are being declared, as for arrow parameters, so `(a.b) => 1`
      // is an error, while `[a.b] = c` is a valid assignment.
      if (binding) throw SyntaxError(error);
      return e;
    // Already converted by an inner step: in `[[x] = y] = z` maybeAssign() turned `[x]` into a
    // pattern while it parsed the element.
    case K::ArrayPattern:
    case K::ObjectPattern:
    case K::AssignPattern:
      return e;
    case K::Assign:
      // Inside a pattern `=` gives a default value, so the Assign node for `a = 1` in `[a = 1] =
      // b` becomes an AssignPattern. Compound operators have no such meaning.
      if (e->s != "=") throw SyntaxError(error);
      {
        Node* ap = ar_.make(K::AssignPattern);
        ap->a = toPattern(e->a, binding, error);
        ap->b = e->b;
        return ap;
      }
    case K::Array: {
      Node* p = ar_.make(K::ArrayPattern);
      for (std::size_t i = 0; i < e->list.size(); ++i) {
        Node* x = e->list[i];
        if (x->kind == K::Spread) {
          if (i + 1 != e->list.size()) throw SyntaxError(error);
          Node* rest = ar_.make(K::Spread);
          rest->a = toPattern(x->a, binding, error);
          if (rest->a->kind == K::AssignPattern) throw SyntaxError(error);
          p->list.push_back(rest);
        } else if (x->kind == K::Hole) {
          // Holes are kept because position matters: in `[, b] = c` the name b takes the second
          // element.
          p->list.push_back(x);
        } else {
          p->list.push_back(toPattern(x, binding, error));
        }
      }
      return p;
    }
    case K::Object: {
      Node* p = ar_.make(K::ObjectPattern);
      for (std::size_t i = 0; i < e->list.size(); ++i) {
        Node* x = e->list[i];
        if (x->kind == K::Spread) {
          if (i + 1 != e->list.size()) throw SyntaxError(error);
          Node* rest = ar_.make(K::Spread);
          rest->a = toPattern(x->a, binding, error);
          if (rest->a->kind != K::Ident && rest->a->kind != K::Member) throw SyntaxError(error);
          p->list.push_back(rest);
          continue;
        }
        // Methods, getters and setters have no pattern form. The other properties are reused with
        // their value changed in place, so the old Object node must not be used as a literal
        // afterwards.
        if (x->has(Method) || x->s != "init") throw SyntaxError(error);
        x->b = toPattern(x->b, binding, error);
        p->list.push_back(x);
      }
      return p;
    }
    default:
      throw SyntaxError(error);
  }
}

Node* Parser::arrayLiteral() {
  next();
  Node* arr = ar_.make(K::Array);
  while (!isPunc("]")) {
    if (tok_.type == T::Eof) unexpected();
    // A comma where an element is due is a hole. `[a,,b]` gives a, Hole, b: the first comma is
    // eaten after a, the second lands here. The comma in `[a,]` is eaten after a as well, so it
    // adds no hole.
    if (isPunc(",")) {
      next();
      arr->list.push_back(ar_.make(K::Hole));
      continue;
    }
    if (isPunc("...")) {
      next();
      Node* s = ar_.make(K::Spread);
      s->a = maybeAssign();
      arr->list.push_back(s);
    } else {
      arr->list.push_back(maybeAssign());
    }
    if (!isPunc("]")) expectPunc(",");
  }
  next();
  return arr;
}

// Reads a property name for object literals, classes and object patterns. Reserved words become
// Ident nodes like other names. For `[expr]` it sets Computed on owner, which must therefore exist
// before the call.
Node* Parser::propertyKey(Node* owner) {
  switch (tok_.type) {
    case T::Name:
    case T::Keyword:
    case T::Atom: {
      Node* k = ident(tok_.value);
      next();
      return k;
    }
    case T::Operator:
      if (tok_.text[0] >= 'a' && tok_.text[0] <= 'z') {
        Node* k = ident(tok_.value);
        next();
        return k;
      }
      break;
    case T::String: {
      Node* k = ar_.make(K::Str);
      k->s = tok_.value;
      next();
      return k;
    }
    case T::Num: {
      Node* k = ar_.make(K::Num);
      k->num = tok_.num;
      k->s = tok_.text;
      next();
      return k;
    }
    case T::BigInt: {
      Node* k = ar_.make(K::BigInt);
      k->s = tok_.value;
      next();
      return k;
    }
    case T::Punc:
      if (isPunc("[")) {
        next();
        owner->flags |= Computed;
        Node* k = maybeAssign();
        expectPunc("]");
        return k;
      }
      break;
    default:
      break;
  }
  unexpected();
}

Node* Parser::objectLiteral() {
  next();
  Node* obj = ar_.make(K::Object);
  // Tells a modifier from a property with that name. `get x() {}` has a key after `get`, whereas
  // in `{get: 1}`, `{get() {}}`, `{get}` and `{get = 1}` the next token shows that `get` is the
  // key itself.
  auto modifierFollows = [&] {
    Token after = peek();
    return !(after.type == T::Punc && (after.text == "," || after.text == ":" || after.text == "(" || after.text == "}")) &&
           !(after.type == T::Operator && after.text == "=") && after.type != T::Eof;
  };
  while (!isPunc("}")) {
    if (tok_.type == T::Eof) unexpected();
    if (isPunc("...")) {
      next();
      Node* s = ar_.make(K::Spread);
      s->a = maybeAssign();
      obj->list.push_back(s);
    } else {
      Node* prop = ar_.make(K::Property);
      prop->s = "init";
      bool isAsync = false;
      bool isGenerator = false;
      if (isName("async") && !tok_.escaped && modifierFollows() && !peek().nlBefore) {
        isAsync = true;
        next();
      }
      if (isOp("*")) {
        isGenerator = true;
        next();
      }
      if (!isAsync && !isGenerator && (isName("get") || isName("set")) && !tok_.escaped && modifierFollows()) {
        prop->s = tok_.value == "get" ? "get" : "set";
        next();
      }
      // propertyKey() moves past the key, so its token is kept to check the shorthand form: `{a}`
      // is fine, but `{if}` and `{"a"}` need a value.
      Token keyTok = tok_;
      prop->a = propertyKey(prop);
      if (isPunc("(")) {
        prop->b = methodFunction(isAsync, isGenerator);
        if (prop->s == "init") prop->flags |= Method;
      } else {
        if (isAsync || isGenerator || prop->s != "init") unexpected();
        if (isPunc(":")) {
          next();
          prop->b = maybeAssign();
        } else if (keyTok.type == T::Name && !prop->has(Computed)) {
          prop->flags |= Shorthand;
          Node* v = ident(keyTok.value);
          if (isOp("=")) {
            next();
            // `{a = 1}` is pattern syntax, so the default is stored as an AssignPattern at once,
            // and toPattern() later passes it unchanged.
            Node* ap = ar_.make(K::AssignPattern);
            ap->a = v;
            ap->b = maybeAssign();
            prop->b = ap;
          } else {
            prop->b = v;
          }
        } else {
          unexpected();
        }
      }
      obj->list.push_back(prop);
    }
    if (!isPunc("}")) expectPunc(",");
  }
  next();
  return obj;
}

// The list alternates text and expressions and both begins and ends with text: `a${x}b` gives "a",
// x, "b". Empty pieces are stored too, so n expressions come with n + 1 strings.
Node* Parser::templateLiteral() {
  Guard g(*this);
  Node* t = ar_.make(K::Template);
  while (true) {
    Node* q = ar_.make(K::Str);
    q->s = tok_.value;
    t->list.push_back(q);
    if (tok_.templateEnd) break;
    next();
    t->list.push_back(expression());
    if (!isPunc("}")) {
      if (tok_.type == T::Eof) throw SyntaxError("Unterminated template");
      unexpected();
    }
    // What follows the `}` is template text, not ordinary tokens, so it is read straight from the
    // lexer's position. This works because peek() uses a copy and the lexer has not run ahead of
    // tok_.
    tok_ = lex_.readTemplate(lex_.pos(), false);
  }
  next();
  return t;
}

}  // namespace qb::jsmin
