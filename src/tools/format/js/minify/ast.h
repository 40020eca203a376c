#pragma once
// The syntax tree of the minifier: one generic node type held in an arena. Every node has up to four
// fixed children (a..d) and one list; what they mean depends on the kind (see the table below). A
// generic shape keeps the walkers (depth check, scopes, compressor, printer) short, since each of
// them can visit every child without a case per kind. Texts are views into the source or into
// strings the arena owns, so nodes are cheap to make and never freed one by one.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qb::jsmin {

struct Symbol;
struct Scope;

enum class K : std::uint8_t {
  // Statements
  Program,      // list: statements
  Block,        // list: statements
  Empty,        //
  ExprStmt,     // a: expression
  Directive,    // s: raw string literal text including quotes ("use strict")
  If,           // a: test, b: consequent, c: alternate or null
  For,          // a: init (VarDecl or expression) or null, b: test, c: update, d: body
  ForIn,        // a: left (VarDecl or target), b: object, d: body
  ForOf,        // a: left, b: iterable, d: body; flag Await for `for await`
  While,        // a: test, d: body
  DoWhile,      // a: test, d: body
  Return,       // a: argument or null
  Throw,        // a: argument
  Break,        // s: label or empty
  Continue,     // s: label or empty
  Labeled,      // s: label, d: body
  Try,          // a: block, b: catch parameter or null, c: catch block or null, d: finally block
  Switch,       // a: discriminant, list: Case nodes
  Case,         // a: test or null (default), list: statements
  With,         // a: object, d: body
  Debugger,     //
  VarDecl,      // s: "var" | "let" | "const", list: Declarator nodes
  Declarator,   // a: target (Ident or pattern), b: initialiser or null
  FunctionDecl, // a: name Ident, list: params, b: body Block; flags Async, Generator
  ClassDecl,    // a: name Ident, b: superclass or null, list: ClassMember / StaticBlock

  // Expressions
  Ident,        // s: name; sym after scope analysis
  Num,          // num: value; s: raw text
  BigInt,       // s: digits as written, without separators, with the trailing n
  Str,          // s: decoded value (WTF-8)
  Template,     // list: alternating Str quasis (s: raw text) and expressions, quasis first and last
  Tagged,       // a: tag, b: Template
  Regex,        // s: raw text /body/flags
  Atom,         // s: "true" | "false" | "null"
  This,
  Super,
  Array,        // list: elements (Hole for elisions, Spread)
  Hole,
  Object,       // list: Property / Spread
  Property,     // a: key, b: value; s: "init" | "get" | "set"; flags Computed, Shorthand, Method
  Function,     // a: name Ident or null, list: params, b: body Block; flags Async, Generator
  Arrow,        // list: params, b: body (Block, or expression with flag ExprBody); flag Async
  Class,        // like ClassDecl, a may be null
  ClassMember,  // a: key, b: value or null; s: "method" | "get" | "set" | "field"; flags Static, Computed
  StaticBlock,  // list: statements
  Unary,        // s: operator, a: operand
  Update,       // s: "++" | "--", a: operand; flag Prefix
  Binary,       // s: operator (also && || ??), a: left, b: right
  Assign,       // s: operator, a: target, b: value
  Cond,         // a: test, b: consequent, c: alternate
  Call,         // a: callee, list: arguments; flag Optional (for a?.())
  New,          // a: callee, list: arguments; flag Args when written with brackets
  Member,       // a: object, b: property (Ident when not computed); flags Computed, Optional
  Chain,        // a: the optional chain (outermost Member or Call that holds a ?.)
  Seq,          // list: expressions
  Spread,       // a: argument (also rest elements in patterns)
  Yield,        // a: argument or null; flag Delegate
  Await,        // a: argument
  MetaProp,     // s: "new.target"
  ImportCall,   // a: specifier
  PrivateName,  // s: name without the #
  Paren,        // a: expression; only while parsing (cover grammar), removed before the tree is used

  // Patterns
  ArrayPattern,   // list: elements (Hole, patterns, Spread as rest)
  ObjectPattern,  // list: Property (value is a pattern) / Spread as rest
  AssignPattern,  // a: target, b: default value
};

enum Flag : std::uint16_t {
  Computed = 1 << 0,
  Shorthand = 1 << 1,
  Method = 1 << 2,
  Async = 1 << 3,
  Generator = 1 << 4,
  Static = 1 << 5,
  Prefix = 1 << 6,
  Optional = 1 << 7,
  Args = 1 << 8,
  ExprBody = 1 << 9,
  Delegate = 1 << 10,
  Await = 1 << 11,
  Strict = 1 << 12,     // a function or program whose body is strict code
  UsesEval = 1 << 13,   // direct call of eval
  TrailingComma = 1 << 14,
};

struct Node {
  K kind;
  std::uint16_t flags = 0;
  std::string_view s;
  double num = 0;
  Node* a = nullptr;
  Node* b = nullptr;
  Node* c = nullptr;
  Node* d = nullptr;
  std::vector<Node*> list;
  Symbol* sym = nullptr;   // Ident: the symbol it names, after scope analysis
  Scope* scope = nullptr;  // scope-making nodes: the scope they open

  bool has(std::uint16_t f) const { return (flags & f) != 0; }
};

// Owns every node and every text made after parsing (decoded strings, new names).
class Arena {
 public:
  Node* make(K kind) {
    nodes_.emplace_back();
    Node* n = &nodes_.back();
    n->kind = kind;
    return n;
  }
  std::string_view keep(std::string text) {
    texts_.push_back(std::move(text));
    return texts_.back();
  }

 private:
  std::deque<Node> nodes_;
  std::deque<std::string> texts_;
};

// Visits the children of a node in source order.
template <class F>
void forEachChild(Node* n, F&& f) {
  if (n->a) f(n->a);
  if (n->kind == K::Try) {
    if (n->b) f(n->b);
    if (n->c) f(n->c);
    if (n->d) f(n->d);
    return;
  }
  // Functions and classes list their parameters / members before the body.
  bool listFirst = n->kind == K::FunctionDecl || n->kind == K::Function || n->kind == K::Arrow ||
                   n->kind == K::ClassDecl || n->kind == K::Class;
  if (listFirst) {
    for (Node* x : n->list) if (x) f(x);
  }
  if (n->kind == K::ClassDecl || n->kind == K::Class) {
    // superclass comes before the members
  }
  if (n->b) f(n->b);
  if (n->c) f(n->c);
  if (n->d) f(n->d);
  if (!listFirst) {
    for (Node* x : n->list) if (x) f(x);
  }
}

}  // namespace qb::jsmin
