// One bottom-up pass of compressing transforms. Every transform keeps what a script can observe:
//   statements  debugger dropped; unreachable code after return/throw/break/continue dropped (unless
//               it declares something); blocks flattened; consecutive declarations of one kind and
//               consecutive expression statements joined; expression statements folded into a
//               following return, throw, if, switch or for; if/else turned into &&, || or ?: where
//               both arms are expressions; `if(a)return b;return c` into one return; a trailing
//               `return;` dropped; `while(true)` as `for(;;)`; constant tests decided
//   expressions constant folding of numbers, strings and truthiness; `true`/`false`/`undefined` as
//               `!0`/`!1`/`void 0`; `a["b"]` as `a.b`; `!!x` in tests as `x`; a typeof comparison
//               with `==`; an arrow body that only returns as an expression body; `(function(){})()`
//               as a statement written `!function(){}()`
//   names       local variables and functions that are never referenced and whose initialiser has
//               no effect are removed; an unreferenced function-expression name is dropped. Top-level
//               names, parameters and anything in reach of eval or with stay.
// It never introduces syntax the input did not use: every form it writes exists in ECMAScript 5.

#include "tools/format/js/minify/compress.h"

#include <cmath>
#include <string>

#include "tools/format/js/minify/lexer.h"
#include "tools/format/js/minify/printer.h"

namespace qb::jsmin {

namespace {

enum class Truth { Unknown, True, False };

class Compressor {
 public:
  Compressor(Arena& arena) : ar_(arena) {}

  void program(Node* p) { statements(p->list, false); }

 private:
  Arena& ar_;

  // ---- helpers ----

  Node* make(K k) { return ar_.make(k); }
  Node* num(double v) {
    Node* n = make(K::Num);
    n->num = v;
    return n;
  }
  Node* unary(std::string_view op, Node* a) {
    Node* n = make(K::Unary);
    n->s = op;
    n->a = a;
    return n;
  }
  Node* boolean(bool v) { return unary("!", num(v ? 0 : 1)); }
  Node* binary(std::string_view op, Node* a, Node* b) {
    Node* n = make(K::Binary);
    n->s = op;
    n->a = a;
    n->b = b;
    return n;
  }
  Node* exprStmt(Node* e) {
    Node* n = make(K::ExprStmt);
    n->a = e;
    return n;
  }

  static bool isLocal(const Node* id) { return id->sym && !id->sym->global; }

  static bool isUndefinedGlobal(const Node* n) {
    return n->kind == K::Ident && n->s == "undefined" && n->sym && n->sym->global && !n->sym->scope;
  }

  static bool isVoid0(const Node* n) {
    return n->kind == K::Unary && n->s == "void" && n->a->kind == K::Num;
  }

  static bool isBool(const Node* n, bool* value) {
    if (n->kind == K::Unary && n->s == "!" && n->a->kind == K::Num) {
      *value = n->a->num == 0;
      return true;
    }
    return false;
  }

  // Literal truthiness, when the value is a constant without effects.
  static Truth truth(const Node* n) {
    switch (n->kind) {
      case K::Num: return (n->num == 0 || std::isnan(n->num)) ? Truth::False : Truth::True;
      case K::Str: return n->s.empty() ? Truth::False : Truth::True;
      case K::Atom: return n->s == "true" ? Truth::True : Truth::False;
      case K::Function: case K::Arrow: case K::Regex: return Truth::True;
      case K::Unary: {
        bool v;
        if (isBool(n, &v)) return v ? Truth::True : Truth::False;
        if (isVoid0(n)) return Truth::False;
        return Truth::Unknown;
      }
      default: return Truth::Unknown;
    }
  }

  // No side effects and cannot throw.
  static bool pure(const Node* n) {
    switch (n->kind) {
      case K::Num: case K::Str: case K::Atom: case K::BigInt: case K::Regex: case K::This:
      case K::Function: case K::Arrow:
        return true;
      case K::Ident:
        // A let, const or class may still be in its temporal dead zone, where reading it throws.
        if (isLocal(n)) return !n->sym->isLexical;
        return n->s == "undefined" || n->s == "NaN" || n->s == "Infinity";
      case K::Unary:
        if (n->s == "!" || n->s == "void" || n->s == "typeof") return pure(n->a) || (n->s == "typeof" && n->a->kind == K::Ident);
        if (n->s == "-" && n->a->kind == K::Num) return true;
        return false;
      case K::Array:
        for (const Node* x : n->list)
          if (x->kind == K::Spread || (x->kind != K::Hole && !pure(x))) return false;
        return true;
      case K::Object:
        for (const Node* p : n->list) {
          if (p->kind == K::Spread || p->has(Computed)) return false;
          if (!pure(p->b)) return false;
        }
        return true;
      case K::Template:
        return n->list.size() == 1;
      case K::Binary:
        if (n->s == "&&" || n->s == "||" || n->s == "??") return pure(n->a) && pure(n->b);
        return false;
      case K::Cond:
        return pure(n->a) && pure(n->b) && pure(n->c);
      case K::Seq:
        for (const Node* x : n->list)
          if (!pure(x)) return false;
        return true;
      default:
        return false;
    }
  }

  static bool isLexicalDecl(const Node* s) {
    return (s->kind == K::VarDecl && s->s != "var") || s->kind == K::ClassDecl || s->kind == K::FunctionDecl;
  }

  // Whether a statement declares a var or function that is hoisted out of it.
  static bool declaresHoisted(const Node* s) {
    if (s->kind == K::FunctionDecl) return true;
    if (s->kind == K::VarDecl) return s->s == "var";
    if (s->kind == K::Function || s->kind == K::Arrow || s->kind == K::Class || s->kind == K::ClassDecl) return false;
    bool found = false;
    forEachChildConst(s, [&](const Node* c) {
      if (!found && declaresHoisted(c)) found = true;
    });
    return found;
  }

  template <class F>
  static void forEachChildConst(const Node* n, F&& f) {
    forEachChild(const_cast<Node*>(n), [&](Node* c) { f(c); });
  }

  static bool hasLexical(const Node* block) {
    for (const Node* x : block->list)
      if (isLexicalDecl(x)) return true;
    return false;
  }

  static bool endsInJump(const Node* s) {
    if (s->kind == K::Block) return !s->list.empty() && jumps(s->list.back());
    return jumps(s);
  }

  static bool jumps(const Node* s) {
    return s->kind == K::Return || s->kind == K::Throw || s->kind == K::Break || s->kind == K::Continue;
  }

  static bool unusedLocal(const Node* id) {
    const Symbol* s = id->sym;
    return s && !s->global && !s->keep && s->refs == 0 && !s->isParam && !s->isCatch;
  }

  // ---- statements ----

  // A statement in the place of a body (if, loops, labels): a block of one statement loses its braces.
  Node* body(Node* s) {
    s = statement(s);
    if (s->kind == K::Block) {
      if (s->list.empty()) return make(K::Empty);
      if (s->list.size() == 1 && !isLexicalDecl(s->list[0])) return s->list[0];
    }
    return s;
  }

  void statements(std::vector<Node*>& list, bool functionBody) {
    std::vector<Node*> out;
    out.reserve(list.size());
    bool dead = false;
    for (Node* s : list) {
      if (dead) {
        // Unreachable, but declarations are hoisted: keep those.
        if (!declaresHoisted(s)) continue;
      }
      Node* c = statement(s);
      if (c->kind == K::Empty) continue;
      if (c->kind == K::Block) {
        bool lexical = false;
        for (Node* x : c->list)
          if (isLexicalDecl(x)) lexical = true;
        if (!lexical) {
          for (Node* x : c->list) push(out, x);
          if (!out.empty() && jumps(out.back())) dead = true;
          continue;
        }
      }
      // if(a){…return}else{…}: the else part can follow the if, which lets the returns join.
      if (c->kind == K::If && c->c && endsInJump(c->b) && !(c->c->kind == K::Block && hasLexical(c->c))) {
        Node* alt = c->c;
        c->c = nullptr;
        push(out, c);
        if (alt->kind == K::Block) {
          for (Node* x : alt->list) push(out, x);
        } else if (!isLexicalDecl(alt)) {
          push(out, alt);
        } else {
          c->c = alt;
        }
        if (!out.empty() && jumps(out.back())) dead = true;
        continue;
      }
      push(out, c);
      if (jumps(c)) dead = true;
    }
    if (functionBody && !out.empty() && out.back()->kind == K::Return && !out.back()->a) out.pop_back();
    list = std::move(out);
  }

  // Appends a statement, joining it with the one before where that is shorter.
  // A joined statement takes the place of the one before and may join with the one before that.
  void push(std::vector<Node*>& out, Node* s) {
    while (!out.empty()) {
      Node* joined = join(out.back(), s);
      if (!joined) break;
      out.pop_back();
      s = joined;
    }
    out.push_back(s);
  }

  // The statement `prev` followed by `s` as one statement, or null.
  Node* join(Node* prev, Node* s) {
    if (prev->kind == K::VarDecl && s->kind == K::VarDecl && prev->s == s->s) {
      prev->list.insert(prev->list.end(), s->list.begin(), s->list.end());
      return prev;
    }
    if (prev->kind == K::ExprStmt) {
      switch (s->kind) {
        case K::ExprStmt:
          s->a = seq(prev->a, s->a);
          return s;
        case K::Return:
        case K::Throw:
          if (s->a) {
            s->a = seq(prev->a, s->a);
            return s;
          }
          break;
        case K::If:
          s->a = seq(prev->a, s->a);
          return s;
        case K::Switch:
          s->a = seq(prev->a, s->a);
          return s;
        case K::For:
          if (!s->a) {
            s->a = prev->a;
            return s;
          }
          if (s->a->kind != K::VarDecl) {
            s->a = seq(prev->a, s->a);
            return s;
          }
          break;
        default:
          break;
      }
    }
    if (prev->kind == K::VarDecl && prev->s == "var" && s->kind == K::For) {
      if (!s->a) {
        s->a = prev;
        return s;
      }
      if (s->a->kind == K::VarDecl && s->a->s == "var") {
        prev->list.insert(prev->list.end(), s->a->list.begin(), s->a->list.end());
        s->a = prev;
        return s;
      }
    }
    // if(a)return b;return c  ->  return a?b:c
    if (prev->kind == K::If && !prev->c && prev->b->kind == K::Return && prev->b->a && s->kind == K::Return && s->a) {
      s->a = cond(prev->a, prev->b->a, s->a);
      return s;
    }
    return nullptr;
  }

  static bool isBooleanValued(const Node* e) {
    if (e->kind == K::Unary) return e->s == "!";
    if (e->kind != K::Binary) return false;
    std::string_view op = e->s;
    return op == "==" || op == "!=" || op == "===" || op == "!==" || op == "<" || op == ">" || op == "<=" ||
           op == ">=" || op == "instanceof" || op == "in";
  }

  // !e, with an equality turned round instead (a==b -> a!=b) and !!x kept as it is.
  Node* negated(Node* e) {
    if (e->kind == K::Binary) {
      std::string_view op = e->s;
      std::string_view flipped = op == "==" ? "!=" : op == "!=" ? "==" : op == "===" ? "!==" : op == "!==" ? "===" : "";
      if (!flipped.empty()) {
        e->s = flipped;
        return e;
      }
    }
    return unary("!", e);
  }

  static bool isCompoundable(std::string_view op) {
    return op == "+" || op == "-" || op == "*" || op == "/" || op == "%" || op == "<<" || op == ">>" || op == ">>>" ||
           op == "&" || op == "|" || op == "^" || op == "**";
  }

  // test ? yes : no in its shortest form: a negated test turned round, boolean arms as a
  // negation, and two assignments to one name as one assignment of a conditional.
  Node* cond(Node* test, Node* yes, Node* no) {
    if (test->kind == K::Unary && test->s == "!") {
      std::swap(yes, no);
      test = test->a;
    }
    bool y, n;
    if (isBool(yes, &y) && isBool(no, &n) && y != n) {
      if (y) return isBooleanValued(test) ? test : unary("!", unary("!", test));
      return negated(test);
    }
    if (yes->kind == K::Assign && no->kind == K::Assign && yes->s == "=" && no->s == "=" && yes->a->kind == K::Ident &&
        no->a->kind == K::Ident && yes->a->s == no->a->s && yes->a->sym == no->a->sym) {
      Node* c = make(K::Cond);
      c->a = test;
      c->b = yes->b;
      c->c = no->b;
      yes->b = c;
      return yes;
    }
    Node* c = make(K::Cond);
    c->a = test;
    c->b = yes;
    c->c = no;
    return c;
  }

  Node* seq(Node* a, Node* b) {
    Node* s = make(K::Seq);
    auto add = [&](Node* x) {
      if (x->kind == K::Seq) s->list.insert(s->list.end(), x->list.begin(), x->list.end());
      else s->list.push_back(x);
    };
    add(a);
    add(b);
    return s;
  }

  Node* statement(Node* s) {
    switch (s->kind) {
      case K::Debugger:
        return make(K::Empty);
      case K::Block:
        statements(s->list, false);
        return s;
      case K::ExprStmt: {
        s->a = valueUnused(expr(s->a));
        if (!s->a) return make(K::Empty);
        // !a&&b() as a statement is a||b(), and !a||b() is a&&b()
        if (s->a->kind == K::Binary && (s->a->s == "&&" || s->a->s == "||") && s->a->a->kind == K::Unary &&
            s->a->a->s == "!") {
          s->a->s = s->a->s == "&&" ? "||" : "&&";
          s->a->a = s->a->a->a;
        }
        // (function(){…})() as a statement: !function(){…}() is one character shorter.
        if (s->a->kind == K::Call && s->a->a->kind == K::Function) s->a = unary("!", s->a);
        return s;
      }
      case K::VarDecl:
        return varDecl(s);
      case K::If:
        return ifStatement(s);
      case K::For:
        if (s->a) {
          if (s->a->kind == K::VarDecl) varDeclInPlace(s->a);
          else s->a = expr(s->a);
        }
        if (s->b) {
          s->b = condition(expr(s->b));
          if (truth(s->b) == Truth::True) s->b = nullptr;
        }
        if (s->c) s->c = valueUnused(expr(s->c));
        s->d = body(s->d);
        return s;
      case K::ForIn:
      case K::ForOf:
        if (s->a->kind == K::VarDecl) varDeclInPlace(s->a);
        s->b = expr(s->b);
        s->d = body(s->d);
        return s;
      case K::While: {
        s->a = condition(expr(s->a));
        s->d = body(s->d);
        Truth t = truth(s->a);
        if (t == Truth::True) {
          Node* f = make(K::For);
          f->d = s->d;
          return f;
        }
        if (t == Truth::False && !declaresHoisted(s->d)) return make(K::Empty);
        return s;
      }
      case K::DoWhile:
        s->a = condition(expr(s->a));
        s->d = body(s->d);
        return s;
      case K::Return:
        if (s->a) {
          s->a = expr(s->a);
          if (isVoid0(s->a)) s->a = nullptr;
        }
        return s;
      case K::Throw:
        s->a = expr(s->a);
        return s;
      case K::Labeled:
        s->d = body(s->d);
        if (s->d->kind == K::Empty) return make(K::Empty);
        return s;
      case K::Try:
        statements(s->a->list, false);
        if (s->b) pattern(s->b);
        if (s->c) statements(s->c->list, false);
        if (s->d) statements(s->d->list, false);
        return s;
      case K::Switch:
        s->a = expr(s->a);
        for (Node* c : s->list) {
          if (c->a) c->a = expr(c->a);
          statements(c->list, false);
        }
        // A break that ends the last case leaves the switch anyway.
        if (!s->list.empty()) {
          auto& last = s->list.back()->list;
          if (!last.empty() && last.back()->kind == K::Break && last.back()->s.empty()) last.pop_back();
        }
        return s;
      case K::With:
        s->a = expr(s->a);
        s->d = body(s->d);
        return s;
      case K::FunctionDecl:
        if (unusedLocal(s->a)) return make(K::Empty);
        function(s);
        return s;
      case K::ClassDecl:
        classNode(s);
        return s;
      default:
        return s;
    }
  }

  void varDeclInPlace(Node* d) {
    for (Node* x : d->list) {
      pattern(x->a);
      if (x->b) x->b = expr(x->b);
    }
  }

  Node* varDecl(Node* d) {
    std::vector<Node*> kept;
    std::vector<Node*> effects;
    for (Node* x : d->list) {
      pattern(x->a);
      if (x->b) x->b = expr(x->b);
      if (x->a->kind == K::Ident && unusedLocal(x->a) && (!x->b || pure(x->b)) && effects.empty()) continue;
      // `let x;` and `var x = undefined` are the same; a const needs its value.
      if (x->b && d->s == "let" && isVoid0(x->b)) x->b = nullptr;
      kept.push_back(x);
    }
    if (kept.empty()) return make(K::Empty);
    d->list = std::move(kept);
    return d;
  }

  Node* ifStatement(Node* s) {
    s->a = condition(expr(s->a));
    s->b = body(s->b);
    if (s->c) {
      s->c = body(s->c);
      if (s->c->kind == K::Empty) s->c = nullptr;
    }
    Truth t = truth(s->a);
    if (t != Truth::Unknown) {
      Node* taken = t == Truth::True ? s->b : s->c;
      Node* dropped = t == Truth::True ? s->c : s->b;
      if (!dropped || !declaresHoisted(dropped)) {
        if (!taken) return make(K::Empty);
        return taken;
      }
    }
    bool bEmpty = s->b->kind == K::Empty;
    if (bEmpty && !s->c) {
      Node* e = valueUnused(s->a);
      return e ? exprStmt(e) : make(K::Empty);
    }
    if (bEmpty && s->c) {
      s->a = negate(s->a);
      s->b = s->c;
      s->c = nullptr;
    }
    if (!s->c) {
      if (s->b->kind == K::ExprStmt) {
        // if(a)b()  ->  a&&b();  if(!a)b()  ->  a||b()
        if (s->a->kind == K::Unary && s->a->s == "!") return exprStmt(binary("||", s->a->a, s->b->a));
        return exprStmt(binary("&&", s->a, s->b->a));
      }
      return s;
    }
    if (s->b->kind == K::ExprStmt && s->c->kind == K::ExprStmt) return exprStmt(cond(s->a, s->b->a, s->c->a));
    if (s->b->kind == K::Return && s->c->kind == K::Return && s->b->a && s->c->a) {
      Node* r = make(K::Return);
      r->a = cond(s->a, s->b->a, s->c->a);
      return r;
    }
    if (s->a->kind == K::Unary && s->a->s == "!") {
      s->a = s->a->a;
      std::swap(s->b, s->c);
    }
    return s;
  }

  Node* negate(Node* e) {
    if (e->kind == K::Unary && e->s == "!") {
      // !!x in a test is x
      return e->a;
    }
    return unary("!", e);
  }

  // ---- functions and classes ----

  void function(Node* fn) {
    if (fn->kind == K::Function && fn->a && unusedLocal(fn->a) && !fn->a->sym->keep) fn->a = nullptr;
    for (Node*& p : fn->list) pattern(p);
    if (fn->kind == K::Arrow && fn->has(ExprBody)) {
      fn->b = expr(fn->b);
      return;
    }
    statements(fn->b->list, true);
    if (fn->kind == K::Arrow && fn->b->list.size() == 1 && fn->b->list[0]->kind == K::Return && fn->b->list[0]->a) {
      fn->b = fn->b->list[0]->a;
      fn->flags |= ExprBody;
    }
  }

  void classNode(Node* c) {
    if (c->b) c->b = expr(c->b);
    for (Node* m : c->list) {
      if (m->kind == K::StaticBlock) {
        statements(m->list, false);
        continue;
      }
      if (m->has(Computed)) m->a = expr(m->a);
      if (m->b) {
        if (m->b->kind == K::Function && m->s != "field") function(m->b);
        else m->b = expr(m->b);
      }
    }
  }

  // Defaults and computed keys inside a binding or assignment pattern.
  void pattern(Node* p) {
    switch (p->kind) {
      case K::AssignPattern:
        pattern(p->a);
        p->b = expr(p->b);
        return;
      case K::ArrayPattern:
        for (Node* e : p->list) {
          if (e->kind == K::Spread) pattern(e->a);
          else if (e->kind != K::Hole) pattern(e);
        }
        return;
      case K::ObjectPattern:
        for (Node* prop : p->list) {
          if (prop->kind == K::Spread) {
            pattern(prop->a);
            continue;
          }
          if (prop->has(Computed)) prop->a = expr(prop->a);
          pattern(prop->b);
        }
        return;
      case K::Spread:
        pattern(p->a);
        return;
      case K::Member:
        member(p);
        return;
      default:
        return;
    }
  }

  // ---- expressions ----

  // a["b"] -> a.b
  void member(Node* e) {
    e->a = expr(e->a);
    if (!e->has(Computed)) return;
    e->b = expr(e->b);
    if (e->b->kind == K::Str && isAsciiIdentifier(e->b->s)) {
      Node* id = make(K::Ident);
      id->s = e->b->s;
      e->b = id;
      e->flags &= static_cast<std::uint16_t>(~Computed);
    }
  }

  // An expression whose value nobody reads: what of it has effects, or null.
  Node* valueUnused(Node* e) {
    if (pure(e)) return nullptr;
    if (e->kind == K::Seq) {
      std::vector<Node*> kept;
      for (std::size_t i = 0; i < e->list.size(); ++i) {
        Node* x = e->list[i];
        if (!pure(x)) kept.push_back(x);
      }
      if (kept.empty()) return nullptr;
      if (kept.size() == 1) return kept[0];
      e->list = std::move(kept);
      return e;
    }
    if (e->kind == K::Unary && (e->s == "!" || e->s == "void") && e->a->kind != K::Call) return valueUnused(e->a);
    return e;
  }

  // An expression used only for its truthiness.
  Node* condition(Node* e) {
    if (e->kind == K::Unary && e->s == "!" && e->a->kind == K::Unary && e->a->s == "!") return condition(e->a->a);
    if (e->kind == K::Cond) {
      // a?!0:!1 -> !!a is not shorter in a test; a?b:!1 etc. stay.
      e->b = e->b;
    }
    return e;
  }

  Node* expr(Node* e) {
    switch (e->kind) {
      case K::Atom:
        if (e->s == "true") return boolean(true);
        if (e->s == "false") return boolean(false);
        return e;
      case K::Ident:
        if (isUndefinedGlobal(e)) {
          Node* v = unary("void", num(0));
          return v;
        }
        return e;
      case K::Function:
      case K::Arrow:
        function(e);
        return e;
      case K::Class:
        classNode(e);
        return e;
      case K::Array:
        for (Node*& x : e->list)
          if (x->kind != K::Hole) x = expr(x);
        return e;
      case K::Object:
        for (Node* p : e->list) {
          if (p->kind == K::Spread) {
            p->a = expr(p->a);
            continue;
          }
          if (p->has(Computed)) {
            p->a = expr(p->a);
            if (p->a->kind == K::Str && isAsciiIdentifier(p->a->s) && p->a->s != "__proto__") p->flags &= static_cast<std::uint16_t>(~Computed);
          }
          if (p->has(Method) || p->s != "init") function(p->b);
          else if (p->has(Shorthand)) {
            if (p->b->kind == K::AssignPattern) pattern(p->b);
            else p->b = expr(p->b);
          } else {
            p->b = expr(p->b);
          }
        }
        return e;
      case K::Template:
        for (std::size_t i = 1; i < e->list.size(); i += 2) e->list[i] = expr(e->list[i]);
        return e;
      case K::Tagged:
        e->a = expr(e->a);
        for (std::size_t i = 1; i < e->b->list.size(); i += 2) e->b->list[i] = expr(e->b->list[i]);
        return e;
      case K::Spread:
        e->a = expr(e->a);
        return e;
      case K::Member:
        member(e);
        return e;
      case K::Call:
      case K::New:
        e->a = expr(e->a);
        for (Node*& x : e->list) x = expr(x);
        return e;
      case K::Chain:
      case K::ImportCall:
      case K::Await:
        e->a = expr(e->a);
        return e;
      case K::Yield:
        if (e->a) e->a = expr(e->a);
        return e;
      case K::Seq: {
        std::vector<Node*> out;
        for (std::size_t i = 0; i < e->list.size(); ++i) {
          Node* x = expr(e->list[i]);
          bool last = i + 1 == e->list.size();
          if (!last) {
            x = valueUnused(x);
            if (!x) continue;
          }
          if (x->kind == K::Seq) out.insert(out.end(), x->list.begin(), x->list.end());
          else out.push_back(x);
        }
        if (out.size() == 1) return out[0];
        e->list = std::move(out);
        return e;
      }
      case K::Assign:
        if (e->a->kind != K::Ident) pattern(e->a);
        e->b = expr(e->b);
        // x = x + y  ->  x += y  (a name is read once either way)
        if (e->s == "=" && e->a->kind == K::Ident && e->b->kind == K::Binary && isCompoundable(e->b->s) &&
            e->b->a->kind == K::Ident && e->b->a->s == e->a->s && e->b->a->sym == e->a->sym) {
          e->s = ar_.keep(std::string(e->b->s) + "=");
          e->b = e->b->b;
        }
        return e;
      case K::Update:
        if (e->a->kind == K::Member) pattern(e->a);
        return e;
      case K::Unary:
        return unaryExpr(e);
      case K::Binary:
        return binaryExpr(e);
      case K::Cond: {
        e->a = condition(expr(e->a));
        e->b = expr(e->b);
        e->c = expr(e->c);
        Truth t = truth(e->a);
        if (t == Truth::True) return e->b;
        if (t == Truth::False) return e->c;
        return cond(e->a, e->b, e->c);
      }
      default:
        return e;
    }
  }

  Node* unaryExpr(Node* e) {
    if (e->s == "delete" || e->s == "typeof") {
      // typeof undefined must stay a name: typeof of an undeclared name does not throw.
      if (e->a->kind != K::Ident) e->a = expr(e->a);
      if (e->s == "typeof") {
        std::string_view t;
        switch (e->a->kind) {
          case K::Str: t = "string"; break;
          case K::Num: t = "number"; break;
          case K::Function: case K::Arrow: t = "function"; break;
          default: break;
        }
        if (!t.empty()) {
          Node* s = make(K::Str);
          s->s = t;
          return s;
        }
      }
      return e;
    }
    e->a = expr(e->a);
    if (e->s == "!") {
      // !(a==b) -> a!=b
      if (e->a->kind == K::Binary) {
        std::string_view op = e->a->s;
        std::string_view flipped = op == "==" ? "!=" : op == "!=" ? "==" : op == "===" ? "!==" : op == "!==" ? "===" : "";
        if (!flipped.empty()) {
          e->a->s = flipped;
          return e->a;
        }
      }
      Truth t = truth(e->a);
      if (t != Truth::Unknown && pure(e->a)) return boolean(t == Truth::False);
      return e;
    }
    if (e->s == "void" && e->a->kind != K::Num && pure(e->a)) e->a = num(0);
    if (e->s == "-" && e->a->kind == K::Unary && e->a->s == "-" && e->a->a->kind == K::Num) return e->a->a;
    return e;
  }

  static bool numberValue(const Node* n, double* v) {
    if (n->kind == K::Num) {
      *v = n->num;
      return true;
    }
    if (n->kind == K::Unary && n->s == "-" && n->a->kind == K::Num) {
      *v = -n->a->num;
      return true;
    }
    return false;
  }

  Node* numberNode(double v) {
    if (v < 0 || (v == 0 && std::signbit(v))) return unary("-", num(-v));
    return num(v);
  }

  static std::size_t printedSize(const Node* n) {
    if (n->kind == K::Num) return formatNumber(n->num).size();
    if (n->kind == K::Unary && n->a->kind == K::Num) return formatNumber(n->a->num).size() + 1;
    return 0;
  }

  Node* binaryExpr(Node* e) {
    e->a = expr(e->a);
    e->b = expr(e->b);
    std::string_view op = e->s;
    if (op == "&&" || op == "||") {
      Truth t = truth(e->a);
      if (t != Truth::Unknown && pure(e->a)) {
        bool keepLeft = (op == "&&") == (t == Truth::False);
        return keepLeft ? e->a : e->b;
      }
      return e;
    }
    if (op == "??") {
      const Node* l = e->a;
      if (l->kind == K::Atom && l->s == "null") return e->b;
      if (isVoid0(l)) return e->b;
      if (l->kind == K::Num || l->kind == K::Str || (l->kind == K::Unary && l->s == "!" && l->a->kind == K::Num)) return e->a;
      return e;
    }
    // String concatenation: "a"+"b", and (x+"a")+"b" as x+"ab".
    if (op == "+") {
      if (e->a->kind == K::Str && e->b->kind == K::Str) {
        Node* s = make(K::Str);
        s->s = ar_.keep(std::string(e->a->s) + std::string(e->b->s));
        return s;
      }
      if (e->b->kind == K::Str && e->a->kind == K::Binary && e->a->s == "+" && e->a->b->kind == K::Str) {
        Node* s = make(K::Str);
        s->s = ar_.keep(std::string(e->a->b->s) + std::string(e->b->s));
        e->a->b = s;
        return e->a;
      }
    }
    if ((op == "===" || op == "!==") && typeofAgainstString(e)) {
      e->s = op == "===" ? "==" : "!=";
      return e;
    }
    double x, y;
    if (numberValue(e->a, &x) && numberValue(e->b, &y)) {
      double r;
      bool ok = true;
      switch (op.size() == 1 ? op[0] : '\0') {
        case '+': r = x + y; break;
        case '-': r = x - y; break;
        case '*': r = x * y; break;
        case '/': r = x / y; break;
        case '%': r = std::fmod(x, y); break;
        default: ok = false; r = 0; break;
      }
      if (ok && std::isfinite(r) && !(r == 0 && std::signbit(r))) {
        Node* n = numberNode(r);
        if (printedSize(n) <= printedSize(e->a) + printedSize(e->b) + 1) return n;
      }
    }
    return e;
  }

  static bool typeofAgainstString(const Node* e) {
    auto isTypeof = [](const Node* n) { return n->kind == K::Unary && n->s == "typeof"; };
    return (isTypeof(e->a) && (e->b->kind == K::Str || isTypeof(e->b))) || (isTypeof(e->b) && e->a->kind == K::Str);
  }
};

}  // namespace

void compress(Node* program, const ScopeInfo& scopes, Arena& arena) {
  (void)scopes;
  Compressor c(arena);
  c.program(program);
}

}  // namespace qb::jsmin
