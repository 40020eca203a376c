// Statements, declarations, functions, classes and binding patterns. Token helpers and the error
// forms ("Unexpected token: punc (;)", "..., expected punc «)»") live here too.

#include "tools/format/js/minify/parser.h"

namespace qb::jsmin {

// Overwrites tok_, so callers copy whatever they still need from the current token before they
// call this.
void Parser::next() {
  prev_ = tok_;
  tok_ = lex_.next();
}

// Reads one token ahead on a copy of the lexer, so neither lex_ nor tok_ moves and the following
// next() reads from the same place. The token is scanned twice, which is the price of not keeping
// a buffer.
Token Parser::peek() {
  Lexer copy = lex_;
  return copy.next();
}

void Parser::unexpected() const { unexpected(tok_); }

void Parser::unexpected(const Token& t) const { throw SyntaxError("Unexpected token: " + describeToken(t)); }

void Parser::expectPunc(std::string_view p) {
  if (isPunc(p)) {
    next();
    return;
  }
  if (tok_.type == T::Eof) unexpected();
  // A string token is shown by its value, because its text includes the quotes.
  std::string text = tok_.type == T::String ? std::string(tok_.value) : std::string(tok_.text);
  throw SyntaxError("Unexpected token " + std::string(tokenKindName(tok_.type)) + " «" + text + "», expected punc «" +
                    std::string(p) + "»");
}

void Parser::expectOp(std::string_view p) {
  if (isOp(p)) {
    next();
    return;
  }
  if (tok_.type == T::Eof) unexpected();
  std::string text = tok_.type == T::String ? std::string(tok_.value) : std::string(tok_.text);
  throw SyntaxError("Unexpected token " + std::string(tokenKindName(tok_.type)) + " «" + text +
                    "», expected operator «" + std::string(p) + "»");
}

// The cases where a missing semicolon is supplied: at the end of the script, before `}`, or when a
// line break precedes the current token.
bool Parser::canInsertSemicolon() const { return tok_.type == T::Eof || isPunc("}") || tok_.nlBefore; }

// Steps over a real `;` and leaves tok_ alone when one is merely implied, so a `}` stays for the
// enclosing block. `a b` on one line meets neither case and is an error.
void Parser::semicolon() {
  if (isPunc(";")) {
    next();
    return;
  }
  if (!canInsertSemicolon()) unexpected();
}

// Builds the node without checking the name or moving on. Property names rely on that to allow
// reserved words, so code that needs a real identifier has to test isIdentifierToken() first, and
// callers advance themselves.
Node* Parser::ident(std::string_view name) {
  Node* n = ar_.make(K::Ident);
  n->s = name;
  return n;
}

// `yield` and `await` reach the parser as names, and the context decides whether they are
// reserved: `yield` in generators and strict code, `await` in async functions.
bool Parser::isIdentifierToken() const {
  if (tok_.type != T::Name) return false;
  if (tok_.value == "yield" && (ctx_.inGenerator || ctx_.strict)) return false;
  if (tok_.value == "await" && ctx_.inAsync) return false;
  return true;
}

Node* Parser::parseProgram() {
  // Loads the first token; the other methods assume that tok_ is already valid.
  next();
  Node* prog = ar_.make(K::Program);
  prog->list = body(true);
  if (ctx_.strict) prog->flags |= Strict;
  // body() also stops at a `}`, so a stray closing brace at the top level is caught here.
  if (tok_.type != T::Eof) unexpected();
  return prog;
}

// Statements up to a closing brace (or the end of the script), with a directive prologue if asked.
std::vector<Node*> Parser::body(bool directives) {
  std::vector<Node*> out;
  while (!isPunc("}")) {
    if (tok_.type == T::Eof) {
      // The end of the script is a proper end at the top level alone, where depth_ is 0 and no
      // function is open. Anywhere else the closing brace is missing.
      if (ctx_.inFunction || depth_ > 0) unexpected();
      break;
    }
    if (directives) {
      if (tok_.type == T::String) {
        Token t = tok_;
        Token after = peek();
        // A string is a directive if it forms a whole statement. A line break ends it unless the
        // next token could carry the expression on: `"a"` followed by `.length` on the next line
        // is a member access, not a directive.
        bool alone = (after.type == T::Punc && (after.text == ";" || after.text == "}")) || after.type == T::Eof ||
                     (after.nlBefore && !(after.type == T::Punc && (after.text == "(" || after.text == "[" || after.text == "." || after.text == "," || after.text == "?.")) &&
                      !(after.type == T::Operator) && after.type != T::Template);
        if (alone) {
          next();
          if (isPunc(";")) next();
          Node* d = ar_.make(K::Directive);
          d->s = t.text;
          // The text includes the quotes, so they are cut off first: 12 characters become the 10
          // of `use strict`. Strictness takes effect at once for the statements that follow, and
          // functionBody() undoes it at the end of the function.
          if (t.text.substr(1, t.text.size() - 2) == "use strict") ctx_.strict = true;
          out.push_back(d);
          continue;
        }
      }
      // The first other statement closes the prologue; later strings are ordinary expression
      // statements.
      directives = false;
    }
    out.push_back(statement());
  }
  return out;
}

// Consumes both braces, unlike body(), which leaves the closing one to its caller. The context is
// not changed, so `break` inside the block still sees the loops around it.
Node* Parser::block() {
  Guard g(*this);
  expectPunc("{");
  Node* b = ar_.make(K::Block);
  while (!isPunc("}")) {
    if (tok_.type == T::Eof) unexpected();
    b->list.push_back(statement());
  }
  next();
  return b;
}

// Chooses by the first token, with a look at the second where a name could begin several forms.
// Cases that settle nothing break out of the switch and end as an expression statement.
Node* Parser::statement() {
  Guard g(*this);
  switch (tok_.type) {
    case T::Punc:
      if (isPunc("{")) return block();
      if (isPunc(";")) {
        next();
        return ar_.make(K::Empty);
      }
      break;
    case T::Keyword: {
      std::string_view k = tok_.text;
      if (k == "var" || k == "const") {
        next();
        Node* d = varDecl(k, false, false);
        semicolon();
        return d;
      }
      if (k == "if") return ifStatement();
      if (k == "for") return forStatement();
      if (k == "while") {
        next();
        Node* n = ar_.make(K::While);
        expectPunc("(");
        n->a = expression();
        expectPunc(")");
        // The count covers just the body, where `break` and `continue` may refer to this loop. A
        // function nested in the body starts again at zero.
        ++ctx_.loops;
        n->d = bodyStatement();
        --ctx_.loops;
        return n;
      }
      if (k == "do") {
        next();
        Node* n = ar_.make(K::DoWhile);
        ++ctx_.loops;
        n->d = bodyStatement();
        --ctx_.loops;
        if (!isKw("while")) {
          if (tok_.type == T::Eof) unexpected();
          throw SyntaxError("Unexpected token " + std::string(tokenKindName(tok_.type)) + " «" + std::string(tok_.text) +
                            "», expected keyword «while»");
        }
        next();
        expectPunc("(");
        n->a = expression();
        expectPunc(")");
        // The semicolon after `do ... while (...)` may be missing even without a line break, so
        // semicolon() would be too strict here.
        if (isPunc(";")) next();
        return n;
      }
      if (k == "return") {
        if (!ctx_.inFunction) throw SyntaxError("'return' outside of function");
        next();
        Node* n = ar_.make(K::Return);
        // A line break right after `return` ends the statement: `return`, newline, `x` gives an
        // empty Return followed by the statement `x`.
        if (!isPunc(";") && !canInsertSemicolon()) n->a = expression();
        semicolon();
        return n;
      }
      if (k == "break" || k == "continue") {
        bool isBreak = k == "break";
        next();
        Node* n = ar_.make(isBreak ? K::Break : K::Continue);
        // A label has to stand on the same line. `break` may name any enclosing label, `continue`
        // one whose loop flag is set. Without a label, `break` needs a surrounding loop or switch
        // and `continue` a loop.
        if (tok_.type == T::Name && !tok_.nlBefore) {
          std::string_view label = tok_.value;
          bool found = false;
          for (const auto& l : ctx_.labels)
            if (l.name == label && (isBreak || l.loop)) found = true;
          if (!found) throw SyntaxError("Undefined label '" + std::string(label) + "'");
          n->s = label;
          next();
        } else if (isBreak ? (ctx_.loops == 0 && ctx_.switches == 0) : ctx_.loops == 0) {
          throw SyntaxError(isBreak ? "'break' outside of loop or switch" : "'continue' outside of loop");
        }
        semicolon();
        return n;
      }
      if (k == "throw") {
        next();
        // Unlike `return`, `throw` needs a value, so a line break here cannot end the statement
        // and is an error.
        if (tok_.nlBefore) throw SyntaxError("Illegal newline after throw");
        Node* n = ar_.make(K::Throw);
        n->a = expression();
        semicolon();
        return n;
      }
      if (k == "try") return tryStatement();
      if (k == "switch") return switchStatement();
      if (k == "function") {
        next();
        return functionRest(K::FunctionDecl, false, true);
      }
      if (k == "class") {
        next();
        return classRest(K::ClassDecl, true);
      }
      if (k == "debugger") {
        next();
        semicolon();
        return ar_.make(K::Debugger);
      }
      if (k == "with") {
        if (ctx_.strict) throw SyntaxError("Strict mode may not include a with statement");
        next();
        Node* n = ar_.make(K::With);
        expectPunc("(");
        n->a = expression();
        expectPunc(")");
        n->d = bodyStatement();
        return n;
      }
      if (k == "import") {
        // In a script `import` can start an expression such as `import(x)`. A declaration like
        // `import a from` is refused here; the other forms go on to primary().
        Token after = peek();
        if (!(after.type == T::Punc && (after.text == "(" || after.text == "."))) unexpected();
      }
      if (k == "export") unexpected();
      break;
    }
    case T::Name: {
      if (tok_.value == "let" && !tok_.escaped) {
        Token after = peek();
        // `let` is an ordinary name unless what follows can begin a binding, so `let = 1` and
        // `let(x)` remain expressions. A line break in between does not matter here, in contrast
        // to bodyStatement().
        if (after.type == T::Name || (after.type == T::Punc && (after.text == "[" || after.text == "{")) ||
            (after.type == T::Keyword && (after.text == "yield" || after.text == "await"))) {
          next();
          Node* d = varDecl("let", false, false);
          semicolon();
          return d;
        }
      }
      if (tok_.value == "async" && !tok_.escaped) {
        Token after = peek();
        if (after.type == T::Keyword && after.text == "function" && !after.nlBefore) {
          next();
          next();
          return functionRest(K::FunctionDecl, true, true);
        }
      }
      // A name followed by a colon is a label. The two steps skip the name and the colon, so
      // labeled() starts on the statement itself.
      Token after = peek();
      if (after.type == T::Punc && after.text == ":" && isIdentifierToken()) {
        std::string_view label = tok_.value;
        next();
        next();
        return labeled(label);
      }
      break;
    }
    default:
      break;
  }
  Node* n = ar_.make(K::ExprStmt);
  n->a = expression();
  semicolon();
  return n;
}

// The body of if, else, a loop, a label or with: one statement, never a lexical declaration.
Node* Parser::bodyStatement() {
  bool lexical = isKw("const") || isKw("class");
  if (isName("let") && !tok_.escaped) {
    Token after = peek();
    // `let [` counts as a declaration even across a line break, because an expression statement
    // may not start with those two tokens. With a name or `{` on the next line, `let` is an
    // identifier and the next line is a separate statement.
    lexical = (after.type == T::Punc && after.text == "[") ||
              (!after.nlBefore && (after.type == T::Name || (after.type == T::Punc && after.text == "{")));
  }
  if (lexical) throw SyntaxError("Lexical declaration cannot appear in a single-statement context");
  if (isName("let") && !tok_.escaped) {
    // `let` then a line break: here the name let, ended by the line break.
    Guard g(*this);
    Node* n = ar_.make(K::ExprStmt);
    n->a = expression();
    semicolon();
    return n;
  }
  return statement();
}

// Labels live on a stack for as long as their statement is parsed. A repeat is an error just when
// nested: `a: a: x` fails, while `a: x; a: y` is fine because the first was popped.
Node* Parser::labeled(std::string_view label) {
  for (const auto& l : ctx_.labels)
    if (l.name == label) throw SyntaxError("Label '" + std::string(label) + "' has already been declared");
  bool loop = isKw("for") || isKw("while") || isKw("do");
  ctx_.labels.push_back({label, loop});
  Node* n = ar_.make(K::Labeled);
  n->s = label;
  n->d = bodyStatement();
  ctx_.labels.pop_back();
  return n;
}

// Called after the keyword has been consumed; the caller deals with the semicolon, since a for
// head has none at this point.
Node* Parser::varDecl(std::string_view kind, bool noIn, bool inFor) {
  Node* d = ar_.make(K::VarDecl);
  d->s = kind;
  while (true) {
    Node* decl = ar_.make(K::Declarator);
    if (kind != "var" && tok_.type == T::Name && tok_.value == "let") throw SyntaxError("let is disallowed as a lexically bound name");
    decl->a = bindingTarget();
    if (isOp("=")) {
      next();
      decl->b = maybeAssign(noIn);
    } else if (!inFor || !(isName("of") || isOp("in"))) {
      if (kind == "const") throw SyntaxError("Missing initializer in const declaration");
      if (decl->a->kind != K::Ident) throw SyntaxError("Missing initializer in destructuring declaration");
    }
    d->list.push_back(decl);
    if (!isPunc(",")) break;
    next();
  }
  return d;
}

Node* Parser::ifStatement() {
  next();
  Node* n = ar_.make(K::If);
  expectPunc("(");
  n->a = expression();
  expectPunc(")");
  n->b = bodyStatement();
  // The innermost `if` gets here first and takes the `else`, so in `if (a) if (b) x; else y;` the
  // `else` belongs to b.
  if (isKw("else")) {
    next();
    n->c = bodyStatement();
  }
  return n;
}

// Reads all the loop forms through one path: the first part is parsed before it is known whether
// `;`, `of` or `in` follows, and is then checked or converted to suit.
Node* Parser::forStatement() {
  next();
  bool isAwait = false;
  if (isName("await") && ctx_.inAsync) {
    isAwait = true;
    next();
  }
  expectPunc("(");
  Node* init = nullptr;
  if (isPunc(";")) {
    // no initialiser
  } else {
    bool letDecl = false;
    if (isName("let") && !tok_.escaped) {
      Token after = peek();
      letDecl = after.type == T::Name || (after.type == T::Punc && (after.text == "[" || after.text == "{"));
    }
    if (isKw("var") || isKw("const") || letDecl) {
      std::string_view kind = tok_.text;
      next();
      // The initialiser is parsed without the `in` operator; otherwise `for (var i = 0 in o)`
      // would read `0 in o` as a single expression.
      init = varDecl(kind, true, true);
    } else {
      init = expression(true);
    }
    if (isName("of") || isOp("in")) {
      bool of = isName("of");
      if (init->kind == K::VarDecl) {
        if (init->list.size() != 1) throw SyntaxError("Invalid left-hand side in for-loop");
        // One old form may keep its initialiser: `for (var i = 0 in o)` with a plain name, outside
        // strict mode. With `of`, let, const or a pattern it is an error.
        if (init->list[0]->b && (of || init->s != "var" || init->list[0]->a->kind != K::Ident || ctx_.strict))
          throw SyntaxError("for-in/of loop variable declaration may not have an initializer");
      } else {
        // Without a declaration the left side was read as an expression, so `[a, b]` in `for ([a,
        // b] of c)` becomes a pattern now.
        init = toPattern(init, false, "Invalid assignment");
      }
      next();
      Node* n = ar_.make(of ? K::ForOf : K::ForIn);
      if (isAwait) n->flags |= Await;
      n->a = init;
      // `of` takes a single assignment expression, so `for (x of a, b)` fails at the comma,
      // whereas `in` accepts a full comma expression.
      n->b = of ? maybeAssign() : expression();
      expectPunc(")");
      ++ctx_.loops;
      n->d = bodyStatement();
      --ctx_.loops;
      return n;
    }
  }
  // `for await` exists just in the `of` form; getting here means that a plain three-part loop or
  // an `in`-less head followed it.
  if (isAwait) unexpected();
  Node* n = ar_.make(K::For);
  n->a = init;
  expectPunc(";");
  if (!isPunc(";")) n->b = expression();
  expectPunc(";");
  if (!isPunc(")")) n->c = expression();
  expectPunc(")");
  ++ctx_.loops;
  n->d = bodyStatement();
  --ctx_.loops;
  return n;
}

// The parts go to a (block), b (catch binding), c (catch block) and d (finally block). `catch {}`
// without a binding leaves b unset, so test c to learn whether there is a catch.
Node* Parser::tryStatement() {
  next();
  Node* n = ar_.make(K::Try);
  n->a = block();
  if (isKw("catch")) {
    next();
    if (isPunc("(")) {
      next();
      n->b = bindingTarget();
      expectPunc(")");
    }
    n->c = block();
  }
  if (isKw("finally")) {
    next();
    n->d = block();
  }
  if (!n->c && !n->d) throw SyntaxError("Missing catch or finally after try");
  return n;
}

Node* Parser::switchStatement() {
  next();
  Node* n = ar_.make(K::Switch);
  expectPunc("(");
  n->a = expression();
  expectPunc(")");
  expectPunc("{");
  // Counted apart from loops because `break` may leave a switch but `continue` may not refer to
  // one. The value in brackets is already parsed by then.
  ++ctx_.switches;
  bool seenDefault = false;
  while (!isPunc("}")) {
    if (tok_.type == T::Eof) unexpected();
    // A default clause is a Case node whose a is unset. Its list may be empty, as for the first
    // clause of `case 1: case 2: x`, which falls through.
    Node* c = ar_.make(K::Case);
    if (isKw("case")) {
      next();
      c->a = expression();
    } else if (isKw("default")) {
      if (seenDefault) throw SyntaxError("More than one default clause in switch statement");
      seenDefault = true;
      next();
    } else {
      unexpected();
    }
    expectPunc(":");
    while (!isPunc("}") && !isKw("case") && !isKw("default")) {
      if (tok_.type == T::Eof) unexpected();
      c->list.push_back(statement());
    }
    n->list.push_back(c);
  }
  next();
  --ctx_.switches;
  return n;
}

// After `function` (and `async`): optional *, name, parameters and body.
Node* Parser::functionRest(K kind, bool isAsync, bool nameRequired) {
  Guard g(*this);
  Node* fn = ar_.make(kind);
  bool isGenerator = false;
  if (isOp("*")) {
    isGenerator = true;
    next();
  }
  if (isAsync) fn->flags |= Async;
  if (isGenerator) fn->flags |= Generator;
  if (tok_.type == T::Name) {
    // The name of a function expression lives in the function's own context.
    if (kind == K::Function && ((tok_.value == "yield" && isGenerator) || (tok_.value == "await" && isAsync))) unexpected();
    fn->a = ident(tok_.value);
    next();
  } else if (nameRequired) {
    unexpected();
  }
  // Default values in the parameters see the function's own async and generator state. The context
  // is put back before functionBody(), which saves it again; otherwise these flags would count as
  // the outer ones and stay set after the function.
  Context saved = ctx_;
  ctx_.inAsync = isAsync;
  ctx_.inGenerator = isGenerator;
  ctx_.inFunction = true;
  params(fn);
  ctx_ = saved;
  functionBody(fn, isAsync, isGenerator, false);
  return fn;
}

// Fills fn->list and steps past the `)`. A trailing comma is allowed after an ordinary parameter
// but not after a rest parameter, which has to be followed directly by the bracket.
void Parser::params(Node* fn) {
  expectPunc("(");
  while (!isPunc(")")) {
    if (tok_.type == T::Eof) unexpected();
    if (isPunc("...")) {
      next();
      Node* rest = ar_.make(K::Spread);
      rest->a = bindingTarget();
      fn->list.push_back(rest);
      if (!isPunc(")")) throw SyntaxError("Rest parameter must be last formal parameter");
      break;
    }
    if (!(tok_.type == T::Name || isPunc("[") || isPunc("{"))) throw SyntaxError("Invalid function parameter");
    fn->list.push_back(bindingElement());
    if (!isPunc(")")) expectPunc(",");
  }
  next();
}

Node* Parser::functionBody(Node* fn, bool isAsync, bool isGenerator, bool isArrow) {
  Context saved = ctx_;
  ctx_.inFunction = true;
  ctx_.inAsync = isAsync;
  if (!isArrow) ctx_.inGenerator = isGenerator;
  else ctx_.inGenerator = false;
  // A function body starts with no loops, switches or labels, so `break` and `continue` cannot
  // reach out of it. Strictness is not reset and passes inward.
  ctx_.loops = 0;
  ctx_.switches = 0;
  ctx_.labels.clear();
  expectPunc("{");
  Node* b = ar_.make(K::Block);
  b->list = body(true);
  // The flag marks a function that turned strict mode on by its own directive, not one that merely
  // inherits it.
  if (ctx_.strict && !saved.strict) fn->flags |= Strict;
  // tok_ is sure to be `}` here: with inFunction set, body() throws at the end of the script
  // instead of returning.
  next();
  ctx_ = saved;
  fn->b = b;
  return b;
}

Node* Parser::classRest(K kind, bool nameRequired) {
  Guard g(*this);
  Node* cls = ar_.make(kind);
  Context saved = ctx_;
  // Class code is strict throughout, from the name to the closing brace, including the `extends`
  // expression. The saved context brings the outer mode back at the end.
  ctx_.strict = true;
  if (tok_.type == T::Name) {
    cls->a = ident(tok_.value);
    next();
  } else if (nameRequired) {
    unexpected();
  }
  if (isKw("extends")) {
    next();
    // The parent may be a member or call chain such as `mixin(B)`, but not an operator expression.
    // The `{` of the class body ends the chain by itself.
    cls->b = leftHandSide();
  }
  expectPunc("{");
  while (!isPunc("}")) {
    if (tok_.type == T::Eof) unexpected();
    if (isPunc(";")) {
      next();
      continue;
    }
    Node* m = ar_.make(K::ClassMember);
    m->s = "method";
    auto modifierFollows = [&] {
      Token after = peek();
      if (after.nlBefore && !(after.type == T::Punc && after.text == "[")) {
        // `static` then a new line still modifies; `get`/`set`/`async` before a line break too,
        // except where the line break ends a field.
      }
      return !(after.type == T::Punc && (after.text == "(" || after.text == ";" || after.text == "}")) &&
             !(after.type == T::Operator && after.text == "=") && after.type != T::Eof;
    };
    if (isName("static") && !tok_.escaped) {
      Token after = peek();
      if (after.type == T::Punc && after.text == "{") {
        next();
        Node* sb = ar_.make(K::StaticBlock);
        // A static block is neither part of the enclosing function nor of its loops: `return` is
        // refused and `break` cannot leave it. The strict mode of the class remains.
        Context inner = ctx_;
        ctx_.inFunction = false;
        ctx_.inAsync = false;
        ctx_.inGenerator = false;
        ctx_.loops = 0;
        ctx_.switches = 0;
        ctx_.labels.clear();
        Node* b = block();
        ctx_ = inner;
        // The statements move into the StaticBlock node; the Block made by block() served just to
        // collect them.
        sb->list = std::move(b->list);
        cls->list.push_back(sb);
        continue;
      }
      // When `static` is itself the name of a field or method, as in `static = 1` or `static()
      // {}`, it is left in place and read as the key below.
      if (modifierFollows()) {
        m->flags |= Static;
        next();
      }
    }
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
      m->s = tok_.value == "get" ? "get" : "set";
      next();
    }
    if (tok_.type == T::PrivateName) {
      Node* k = ar_.make(K::PrivateName);
      k->s = tok_.value;
      m->a = k;
      next();
    } else {
      m->a = propertyKey(m);
    }
    if (isPunc("(")) {
      m->b = methodFunction(isAsync, isGenerator);
    } else {
      // A modifier requires a parameter list, so `get x;` and `async x = 1` are errors and not
      // fields.
      if (isAsync || isGenerator || m->s != "method") unexpected();
      m->s = "field";
      if (isOp("=")) {
        next();
        // A field initialiser runs apart from the surrounding function, so an outer async function
        // or generator does not make `await` or `yield` an operator in it.
        Context inner = ctx_;
        ctx_.inFunction = false;
        ctx_.inAsync = false;
        ctx_.inGenerator = false;
        m->b = maybeAssign();
        ctx_ = inner;
      }
      // Fields follow the usual semicolon rules: two on one line need a `;` between them, while a
      // line break or the closing brace is enough.
      semicolon();
    }
    cls->list.push_back(m);
  }
  next();
  ctx_ = saved;
  return cls;
}

// A method's function: parameters and body, no name.
Node* Parser::methodFunction(bool isAsync, bool isGenerator) {
  // Serves methods, getters and setters of both objects and classes; the kind is recorded on the
  // owning node. As in functionRest(), the context is restored between parameters and body, for
  // the same reason.
  Guard g(*this);
  Node* fn = ar_.make(K::Function);
  if (isAsync) fn->flags |= Async;
  if (isGenerator) fn->flags |= Generator;
  Context saved = ctx_;
  ctx_.inAsync = isAsync;
  ctx_.inGenerator = isGenerator;
  ctx_.inFunction = true;
  params(fn);
  ctx_ = saved;
  functionBody(fn, isAsync, isGenerator, false);
  return fn;
}

// Binding patterns of declarations, parameters and catch clauses.
Node* Parser::bindingTarget() {
  // Builds patterns directly, with no detour through expressions, because the caller already knows
  // that names are being declared. Member expressions like `a.b` are thus not accepted as targets.
  Guard g(*this);
  if (tok_.type == T::Name) {
    if (!isIdentifierToken()) unexpected();
    Node* n = ident(tok_.value);
    next();
    return n;
  }
  if (isPunc("[")) {
    next();
    Node* p = ar_.make(K::ArrayPattern);
    while (!isPunc("]")) {
      if (tok_.type == T::Eof) unexpected();
      if (isPunc(",")) {
        next();
        p->list.push_back(ar_.make(K::Hole));
        continue;
      }
      if (isPunc("...")) {
        next();
        Node* rest = ar_.make(K::Spread);
        // A rest target may itself be a pattern, as in `[...[a, b]]`, but takes no default value:
        // bindingTarget() stops before a `=`, and the check for `]` then fails. A trailing comma
        // fails there too.
        rest->a = bindingTarget();
        p->list.push_back(rest);
        if (!isPunc("]")) unexpected();
        break;
      }
      p->list.push_back(bindingElement());
      if (!isPunc("]")) expectPunc(",");
    }
    next();
    return p;
  }
  if (isPunc("{")) {
    next();
    Node* p = ar_.make(K::ObjectPattern);
    while (!isPunc("}")) {
      if (tok_.type == T::Eof) unexpected();
      if (isPunc("...")) {
        next();
        Node* rest = ar_.make(K::Spread);
        // In an object pattern the rest target must be a plain name, so `{...{a}}` is refused,
        // unlike the array form.
        if (tok_.type != T::Name) unexpected();
        rest->a = bindingTarget();
        p->list.push_back(rest);
        if (!isPunc("}")) unexpected();
        break;
      }
      Node* prop = ar_.make(K::Property);
      prop->s = "init";
      // Noted before propertyKey() moves on. The shorthand `{a}` needs a plain name, so `{if}`,
      // `{"a"}` and `{[a]}` are errors unless a colon and a target follow.
      bool plainName = tok_.type == T::Name;
      prop->a = propertyKey(prop);
      if (isPunc(":")) {
        next();
        prop->b = bindingElement();
      } else {
        if (!plainName) unexpected();
        prop->flags |= Shorthand;
        // Key and target are separate nodes even in shorthand, so giving the variable another name
        // leaves the property name as it is.
        Node* target = ident(prop->a->s);
        if (isOp("=")) {
          next();
          Node* ap = ar_.make(K::AssignPattern);
          ap->a = target;
          ap->b = maybeAssign();
          prop->b = ap;
        } else {
          prop->b = target;
        }
      }
      p->list.push_back(prop);
      if (!isPunc("}")) expectPunc(",");
    }
    next();
    return p;
  }
  unexpected();
}

// A target with an optional default, for the places where one is legal: parameters, array elements
// and property values. Rest elements call bindingTarget() instead.
Node* Parser::bindingElement() {
  Node* target = bindingTarget();
  if (isOp("=")) {
    next();
    Node* ap = ar_.make(K::AssignPattern);
    ap->a = target;
    ap->b = maybeAssign();
    return ap;
  }
  return target;
}

}  // namespace qb::jsmin
