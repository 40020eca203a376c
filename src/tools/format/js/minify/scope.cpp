// Scope analysis and renaming. One walk makes the scopes, declares every binding where it is hoisted
// to and records each reference with the scope it sits in; then references are resolved outwards
// and each symbol is listed in the `enclosed` set of every scope between the reference and the
// declaration. A new name must differ from the names in the scope's own `enclosed` set and from
// the names already given in the same scope, which is exactly what keeps every reference pointing
// where it pointed before. Scopes are named outermost first, so outer names are known by then.

#include "tools/format/js/minify/scope.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "tools/format/js/minify/lexer.h"

namespace qb::jsmin {

namespace {

// Turns the names of a parsed script into symbols and later hands out short replacements, in two
// separate steps. The builder walks the tree once and only collects uses; they are matched to
// declarations after the walk, so a use written before its declaration finds it too. The renaming
// step reads the counts, flags and `enclosed` lists left by the analysis, so it must run second,
// and it changes only the `mangled` names. Scopes and symbols live in deques, whose elements stay
// put as they grow, so the raw pointers held by nodes and lists remain valid.
bool isReservedName(std::string_view s) {
  static constexpr std::string_view kExtra[] = {"let",     "yield",   "await",     "static",    "implements",
                                                "package", "private", "protected", "public",    "interface",
                                                "eval",    "arguments", "undefined", "NaN",     "Infinity", "async", "of"};
  if (isKeyword(s)) return true;
  for (auto e : kExtra)
    if (e == s) return true;
  return false;
}

}  // namespace

// No two indexes share a name, given alphabets that are not empty and repeat no character. With 54
// first and 64 further characters, indexes 0 to 53 give one character, 54 gives first[0] rest[0],
// and 3510 (54 + 54 * 64) is the first with three.
std::string shortName(std::size_t index, std::string_view first, std::string_view rest) {
  std::string name;
  name += first[index % first.size()];
  index /= first.size();
  while (index > 0) {
    // Without this step index 54 would take rest[1] as its second character, and no name would
    // ever end in rest[0].
    --index;
    name += rest[index % rest.size()];
    index /= rest.size();
  }
  return name;
}

class ScopeBuilder {
 public:
  explicit ScopeBuilder(ScopeInfo& info) : info_(info) {}

  void run(Node* program) {
    Scope* root = info_.newScope(nullptr, true, program);
    // Set before the walk, because declare() compares against root_ to mark top-level symbols as
    // global.
    info_.root_ = root;
    program->scope = root;
    for (Node* s : program->list) visit(s, root);
    resolve();
  }

 private:
  struct Ref {
    Node* id;
    Scope* scope;
    Scope* params = nullptr;  // a reference in this function's parameter list: its body's own vars are not visible
  };

  // Needs no null test: the root is made with isFunction set, so the climb ends there at the
  // latest.
  static Scope* hoistScope(Scope* s) {
    while (!s->isFunction) s = s->parent;
    return s;
  }

  // Goes outwards only. Code run by eval looks names up from its own scope outwards, so the locals
  // of scopes nested further in can still be renamed.
  static void markDirty(Scope* s) {
    for (; s; s = s->parent) s->dirty = true;
  }

  // Declaring a name again in the same scope reuses its symbol: `var a; var a` leaves one symbol
  // with two occurrences.
  void bind(Node* id, Scope* declScope) {
    Symbol* sym = info_.declare(declScope, id->s);
    id->sym = sym;
    ++sym->occurrences;
    if (declaringParams_) sym->isParam = true;
  }

  // Names land in declScope, while defaults and computed keys are looked up from visitScope, where
  // the pattern is written. For `var {a = b} = o` inside a block, `a` belongs to the function but
  // `b` may be a `let` of the block.
  void declarePattern(Node* p, Scope* visitScope, Scope* declScope) {
    switch (p->kind) {
      case K::Ident:
        bind(p, declScope);
        return;
      case K::AssignPattern:
        declarePattern(p->a, visitScope, declScope);
        visit(p->b, visitScope);
        return;
      case K::ArrayPattern:
        for (Node* e : p->list) {
          if (e->kind == K::Hole) continue;
          declarePattern(e->kind == K::Spread ? e->a : e, visitScope, declScope);
        }
        return;
      case K::ObjectPattern:
        for (Node* prop : p->list) {
          if (prop->kind == K::Spread) {
            declarePattern(prop->a, visitScope, declScope);
            continue;
          }
          if (prop->has(Computed)) visit(prop->a, visitScope);
          declarePattern(prop->b, visitScope, declScope);
        }
        return;
      default:
        visit(p, visitScope);
        return;
    }
  }

  // Runs after declarePattern(), which sets the `sym` read here. Defaults and computed keys are
  // passed over, since they declare nothing.
  static void markLexical(Node* p) {
    switch (p->kind) {
      case K::Ident:
        if (p->sym) p->sym->isLexical = true;
        return;
      case K::AssignPattern:
      case K::Spread:
        markLexical(p->a);
        return;
      case K::ArrayPattern:
        for (Node* e : p->list)
          if (e->kind != K::Hole) markLexical(e);
        return;
      case K::ObjectPattern:
        for (Node* prop : p->list) markLexical(prop->kind == K::Spread ? prop->a : prop->b);
        return;
      default:
        return;
    }
  }

  void declareVar(Node* decl, Scope* s) {
    Scope* target = decl->s == "var" ? hoistScope(s) : s;
    for (Node* d : decl->list) {
      declarePattern(d->a, s, target);
      if (decl->s != "var") markLexical(d->a);
      // `var e = 1` inside `catch (e)` declares e in the function but assigns the catch parameter.
      if (target != s && d->b && d->a->kind == K::Ident) varInits_.push_back({d->a, s});
      if (d->b) visit(d->b, s);
    }
  }

  void visitFunction(Node* fn, Scope* s) {
    // A function inside a default value is still inside that parameter list (paramsOf_ stays),
    // but what it declares are not parameters.
    bool outerDeclaring = declaringParams_;
    declaringParams_ = false;
    visitFunctionInner(fn, s);
    declaringParams_ = outerDeclaring;
  }

  // The own name of a function expression, the parameters and the body share one scope. The own
  // name is bound first, so a parameter or `var` spelled the same reuses its symbol.
  void visitFunctionInner(Node* fn, Scope* s) {
    Scope* fs = info_.newScope(s, true, fn);
    fn->scope = fs;
    if (fn->kind == K::Function && fn->a) {
      bind(fn->a, fs);
      fn->a->sym->isFunctionName = true;
    }
    Scope* savedParams = paramsOf_;
    bool savedDeclaring = declaringParams_;
    for (Node* p : fn->list) {
      paramsOf_ = fs;
      declaringParams_ = true;
      if (p->kind == K::Spread) declarePattern(p->a, fs, fs);
      else declarePattern(p, fs, fs);
    }
    // The body gets back the outer value, not null: in `function f(a = () => x) { var x }` the
    // arrow's body is still part of f's parameter list, so its `x` must not find f's `var`.
    paramsOf_ = savedParams;
    declaringParams_ = savedDeclaring;
    if (fn->kind == K::Arrow && fn->has(ExprBody)) {
      visit(fn->b, fs);
    } else {
      // Visiting the body as a Block would open a second scope; its statements go straight into
      // the function's scope instead.
      fn->b->scope = fs;
      for (Node* x : fn->b->list) visit(x, fs);
    }
  }

  void visitClass(Node* c, Scope* s) {
    if (c->b) visit(c->b, s);
    Scope* cs = info_.newScope(s, false, c);
    c->scope = cs;
    if (c->kind == K::Class && c->a) {
      bind(c->a, cs);
      c->a->sym->isFunctionName = true;
    }
    for (Node* m : c->list) {
      if (m->kind == K::StaticBlock) {
        // Made as a function scope so that a `var` inside the static block stops here instead of
        // moving out to the surrounding function.
        Scope* sb = info_.newScope(cs, true, m);
        m->scope = sb;
        for (Node* x : m->list) visit(x, sb);
        continue;
      }
      if (m->has(Computed)) visit(m->a, cs);
      if (m->b) visit(m->b, cs);
    }
  }

  void visit(Node* n, Scope* s) {
    switch (n->kind) {
      case K::Ident:
        refs_.push_back({n, s, paramsOf_});
        return;
      // In `a.b` only `a` is a reference; the name after the dot belongs to the object and must
      // stay as written. Keys of properties are treated the same way.
      case K::Member:
        visit(n->a, s);
        if (n->has(Computed)) visit(n->b, s);
        return;
      case K::Property:
        if (n->has(Computed)) visit(n->a, s);
        if (n->b) visit(n->b, s);
        return;
      case K::VarDecl:
        declareVar(n, s);
        return;
      case K::FunctionDecl: {
        Scope* target = hoistScope(s);
        bind(n->a, target);
        n->a->sym->isFunctionDecl = true;
        visitFunction(n, s);
        return;
      }
      case K::Function:
      case K::Arrow:
        visitFunction(n, s);
        return;
      case K::ClassDecl:
        bind(n->a, s);
        n->a->sym->isClass = true;
        n->a->sym->isLexical = true;
        visitClass(n, s);
        return;
      case K::Class:
        visitClass(n, s);
        return;
      case K::Block: {
        Scope* bs = info_.newScope(s, false, n);
        n->scope = bs;
        for (Node* x : n->list) visit(x, bs);
        return;
      }
      // The loop has a scope of its own around header and body, so the `i` of `for (let i = 0;
      // ...)` is seen by all its parts and not after the loop. A `var` there still goes to the
      // function.
      case K::For:
      case K::ForIn:
      case K::ForOf: {
        Scope* fs = info_.newScope(s, false, n);
        n->scope = fs;
        if (n->a) {
          if (n->a->kind == K::VarDecl) declareVar(n->a, fs);
          else visit(n->a, fs);
        }
        if (n->b) visit(n->b, fs);
        if (n->c) visit(n->c, fs);
        visit(n->d, fs);
        return;
      }
      case K::Try: {
        visit(n->a, s);
        if (n->c) {
          Scope* cs = info_.newScope(s, false, n->c);
          n->c->scope = cs;
          if (n->b) {
            declarePattern(n->b, cs, cs);
            for (Node* x : n->c->list) {
              (void)x;
            }
            if (n->b->kind == K::Ident) n->b->sym->isCatch = true;
          }
          // The statements are visited directly, not through the Block case, so the catch
          // parameter and the body's own declarations share one scope.
          for (Node* x : n->c->list) visit(x, cs);
        }
        if (n->d) visit(n->d, s);
        return;
      }
      case K::Switch: {
        // The tested value is evaluated outside the braces, so it must not see names declared in
        // the cases; all cases together share the scope made next.
        visit(n->a, s);
        Scope* ss = info_.newScope(s, false, n);
        n->scope = ss;
        for (Node* c : n->list) {
          if (c->a) visit(c->a, ss);
          for (Node* x : c->list) visit(x, ss);
        }
        return;
      }
      case K::With:
        markDirty(s);
        visit(n->a, s);
        visit(n->d, s);
        return;
      case K::Call:
        // Only a call written as plain `eval(...)` can reach locals; `w.eval(x)` has a Member as
        // callee and does not count.
        if (n->a->kind == K::Ident && n->a->s == "eval") {
          markDirty(s);
          n->flags |= UsesEval;
        }
        visit(n->a, s);
        for (Node* x : n->list) visit(x, s);
        return;
      default:
        forEachChild(n, [&](Node* c) { visit(c, s); });
        return;
    }
  }

  void resolve() {
    // Must come before the loop over refs_, to which it appends. If no scope between the `var` and
    // its function declares the same name, the initialiser assigns the variable itself and nothing
    // changes.
    for (const Ref& r : varInits_) {
      for (Scope* x = r.scope; x && x != r.id->sym->scope; x = x->parent) {
        Symbol* inner = x->find(r.id->s);
        if (inner) {
          // The one name both declares the function's variable and assigns the inner binding:
          // both keep it.
          r.id->sym->keep = true;
          inner->keep = true;
          // In `catch (e) { var e = 1 }` bind() counted this name for the function's `e`; that
          // count goes from 1 back to 0, and the loop below adds it to the catch parameter.
          --r.id->sym->occurrences;
          r.id->sym = nullptr;
          refs_.push_back(r);  // resolved below like any other reference, to the inner binding
          // The loop condition reads r.id->sym, which is null by now, so the search has to end
          // here.
          break;
        }
      }
    }
    for (const Ref& r : refs_) {
      std::string_view name = r.id->s;
      Symbol* found = nullptr;
      for (Scope* x = r.scope; x; x = x->parent) {
        Symbol* sym = x->find(name);
        if (sym) {
          // Default values see the parameters and the function's own name, not the body's vars.
          if (x == r.params && !sym->isParam && !sym->isFunctionName) continue;
          found = sym;
          break;
        }
      }
      if (!found) found = info_.global(name);
      r.id->sym = found;
      ++found->refs;
      ++found->occurrences;
      // A symbol declared in r.scope itself is listed nowhere. An undeclared one has a null scope,
      // so the loop runs through the root and every scope on the way avoids that name.
      for (Scope* x = r.scope; x && x != found->scope; x = x->parent) x->enclosed.push_back(found);
    }
    for (Scope& sc : info_.scopes_) {
      auto& e = sc.enclosed;
      // Several uses in one scope list a symbol repeatedly. Sorting by address only brings equal
      // pointers together for unique(); the order carries no meaning.
      std::sort(e.begin(), e.end());
      e.erase(std::unique(e.begin(), e.end()), e.end());
      if (sc.dirty)
        for (Symbol* sym : sc.symbols) sym->keep = true;
    }
  }

  ScopeInfo& info_;
  std::vector<Ref> refs_;
  // Initialised `var` names written in a scope other than the one they are declared in.
  std::vector<Ref> varInits_;
  Scope* paramsOf_ = nullptr;      // the function whose parameter list is being visited
  bool declaringParams_ = false;   // bindings made now are parameters
};

Scope* ScopeInfo::newScope(Scope* parent, bool isFunction, Node* node) {
  scopes_.emplace_back();
  Scope* s = &scopes_.back();
  s->parent = parent;
  s->isFunction = isFunction;
  s->node = node;
  if (parent) parent->children.push_back(s);
  return s;
}

Symbol* ScopeInfo::declare(Scope* s, std::string_view name) {
  if (Symbol* existing = s->find(name)) return existing;
  symbols_.emplace_back();
  Symbol* sym = &symbols_.back();
  sym->name = name;
  sym->scope = s;
  sym->global = s == root_;
  s->add(sym);
  return sym;
}

// These symbols join no scope's list, so mangle() never picks them for renaming.
Symbol* ScopeInfo::global(std::string_view name) {
  auto it = globals_.find(name);
  if (it != globals_.end()) return it->second;
  symbols_.emplace_back();
  Symbol* sym = &symbols_.back();
  sym->name = name;
  sym->global = true;
  globals_.emplace(name, sym);
  return sym;
}

void ScopeInfo::analyse(Node* program) {
  ScopeBuilder b(*this);
  b.run(program);
}

// `frequency` is read at the byte value of each character up to 'z', so it needs at least 123
// entries.
void ScopeInfo::mangle(const std::vector<long>& frequency, Arena& arena) {
  // Letters ordered by how often they occur in the output, so the names repeat common letters.
  static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ$_0123456789";
  std::string order(kChars);
  // Characters with equal counts keep their order in kChars, so equal input gives equal names.
  std::stable_sort(order.begin(), order.end(), [&](char x, char y) {
    return frequency[static_cast<unsigned char>(x)] > frequency[static_cast<unsigned char>(y)];
  });
  std::string first;
  for (char c : order)
    if (!(c >= '0' && c <= '9')) first += c;

  std::vector<Scope*> stack{root_};
  std::unordered_set<std::string_view> taken;
  std::vector<Symbol*> todo;
  while (!stack.empty()) {
    Scope* s = stack.back();
    stack.pop_back();
    // Pushed before the checks below, so the scopes inside the root or a dirty scope are still
    // handled; the reverse order makes them come off the stack in source order.
    for (auto it = s->children.rbegin(); it != s->children.rend(); ++it) stack.push_back(*it);
    if (s == root_ || s->dirty) continue;
    todo.clear();
    for (Symbol* sym : s->symbols)
      if (!sym->global && !sym->keep) todo.push_back(sym);
    if (todo.empty()) continue;
    taken.clear();
    // Outer symbols not used in here are absent, so their names can be reused: in `function f(x) {
    // return function (y) { return y } }` both x and y get the same short name.
    for (Symbol* e : s->enclosed) taken.insert(e->mangled.empty() ? e->name : e->mangled);
    for (Symbol* sym : s->symbols)
      if (sym->global || sym->keep) taken.insert(sym->name);
    // Short names come first from shortName(), so the symbols printed most often choose first;
    // ties stay in declaration order.
    std::stable_sort(todo.begin(), todo.end(), [](Symbol* x, Symbol* y) { return x->occurrences > y->occurrences; });
    std::size_t index = 0;
    for (Symbol* sym : todo) {
      while (true) {
        // The index also moves on after a rejected candidate and never goes back within a scope,
        // so the names given here differ from each other without being added to `taken`.
        std::string candidate = shortName(index++, first, order);
        if (isReservedName(candidate) || taken.count(candidate)) continue;
        // `mangled` is only a view, so the arena has to outlive every use of the new names.
        sym->mangled = arena.keep(std::move(candidate));
        break;
      }
    }
  }
}

}  // namespace qb::jsmin
