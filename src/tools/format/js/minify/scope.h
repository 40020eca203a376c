#pragma once
// Scope analysis: which declaration each name refers to, and what every scope must not shadow.
// Declarations are hoisted first (var and functions to the function, let/const/class to the block),
// then references are resolved outwards; a name found nowhere is a global. Scopes that hold a direct
// eval or a with statement, and every scope around them, keep all their names, since code there can
// reach a local by its written name. Top-level names of the script are globals and keep theirs.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tools/format/js/minify/ast.h"

namespace qb::jsmin {

struct Symbol {
  std::string_view name;
  Scope* scope = nullptr;
  int refs = 0;          // references other than declarations
  int occurrences = 0;   // every place the name is printed
  bool global = false;   // top-level or undeclared: never renamed or removed
  bool keep = false;     // its scope can be reached by eval or with
  bool isFunctionDecl = false;
  bool isParam = false;
  bool isVar = false;
  bool isCatch = false;
  bool isClass = false;
  bool isLexical = false;  // let, const or class: reading it before its declaration throws
  bool isFunctionName = false;  // the own name of a function or class expression
  bool written = false;         // assigned somewhere after its declaration
  std::string_view mangled;     // new name, empty while the written name is kept
};

struct Scope {
  Scope* parent = nullptr;
  bool isFunction = false;  // function, program, static block: where var declarations land
  bool dirty = false;       // holds eval or with (itself or an inner scope)
  Node* node = nullptr;
  std::vector<Symbol*> symbols;
  std::unordered_map<std::string_view, Symbol*> byName;  // filled only once the scope holds many symbols
  std::vector<Scope*> children;
  std::vector<Symbol*> enclosed;  // symbols declared outside this scope and referenced inside it

  // Most scopes hold a handful of names: a scan beats a hash table there.
  Symbol* find(std::string_view name) const {
    if (!byName.empty()) {
      auto it = byName.find(name);
      return it == byName.end() ? nullptr : it->second;
    }
    for (Symbol* s : symbols)
      if (s->name == name) return s;
    return nullptr;
  }
  void add(Symbol* s) {
    symbols.push_back(s);
    if (!byName.empty()) {
      byName.emplace(s->name, s);
    } else if (symbols.size() > 16) {
      for (Symbol* x : symbols) byName.emplace(x->name, x);
    }
  }
};

class ScopeInfo {
 public:
  // Builds scopes for the whole tree, resolving every Ident's `sym`.
  void analyse(Node* program);
  // Gives every renamable symbol a short name; `frequency` orders the letters (index = byte value).
  void mangle(const std::vector<long>& frequency, class Arena& arena);

  Scope* root() const { return root_; }
  const std::deque<Symbol>& symbols() const { return symbols_; }

 private:
  Scope* newScope(Scope* parent, bool isFunction, Node* node);
  Symbol* declare(Scope* s, std::string_view name);
  Symbol* global(std::string_view name);

  std::deque<Scope> scopes_;
  std::deque<Symbol> symbols_;
  std::unordered_map<std::string_view, Symbol*> globals_;
  Scope* root_ = nullptr;
  friend class ScopeBuilder;
};

// The generated names in order: one character from the first alphabet, then further characters
// from the second; `alphabet` lists the letters by preference.
std::string shortName(std::size_t index, std::string_view first, std::string_view rest);

}  // namespace qb::jsmin
