#pragma once
// Recursive-descent parser for JavaScript scripts (ES2024) into the generic tree of ast.h. Every
// recursive entry point passes a depth guard, so deep nesting ends in "Too deeply nested" rather
// than a stack overflow. Arrow parameters and destructuring assignments are parsed as expressions
// first and turned into patterns when the => or = shows what they were.

#include <string>
#include <string_view>
#include <vector>

#include "tools/format/js/minify/ast.h"
#include "tools/format/js/minify/lexer.h"

namespace qb::jsmin {

inline constexpr int kMaxParseDepth = 1500;

class Parser {
 public:
  Parser(std::string_view src, Arena& arena) : lex_(src, arena), ar_(arena) {}
  Node* parseProgram();

 private:
  struct Label {
    std::string_view name;
    bool loop;
  };
  struct Context {
    bool inFunction = false;
    bool inAsync = false;
    bool inGenerator = false;
    bool strict = false;
    int loops = 0;
    int switches = 0;
    std::vector<Label> labels;
  };
  struct Guard {
    explicit Guard(Parser& p) : p_(p) {
      if (++p_.depth_ > kMaxParseDepth) throw SyntaxError("Too deeply nested");
    }
    ~Guard() { --p_.depth_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    Parser& p_;
  };

  // tokens
  void next();
  Token peek();
  bool isPunc(std::string_view p) const { return tok_.type == T::Punc && tok_.text == p; }
  bool isOp(std::string_view p) const { return tok_.type == T::Operator && tok_.text == p; }
  bool isKw(std::string_view k) const { return tok_.type == T::Keyword && tok_.text == k; }
  bool isName(std::string_view n) const { return tok_.type == T::Name && tok_.value == n; }
  [[noreturn]] void unexpected() const;
  [[noreturn]] void unexpected(const Token& t) const;
  void expectPunc(std::string_view p);
  void expectOp(std::string_view p);
  void semicolon();
  bool canInsertSemicolon() const;

  // statements
  Node* statement();
  Node* bodyStatement();
  Node* block();
  std::vector<Node*> body(bool directives);
  Node* varDecl(std::string_view kind, bool noIn, bool inFor);
  Node* ifStatement();
  Node* forStatement();
  Node* tryStatement();
  Node* switchStatement();
  Node* labeled(std::string_view label);
  Node* functionRest(K kind, bool isAsync, bool nameRequired);
  Node* classRest(K kind, bool nameRequired);
  void params(Node* fn);
  Node* functionBody(Node* fn, bool isAsync, bool isGenerator, bool isArrow);

  // patterns
  Node* bindingTarget();
  Node* bindingElement();
  Node* toPattern(Node* expr, bool binding, const char* error);
  Node* toParams(Node* fn, std::vector<Node*>& items);

  // expressions
  Node* expression(bool noIn = false);
  Node* maybeAssign(bool noIn = false);
  Node* conditional(bool noIn);
  Node* binary(int minPrec, bool noIn);
  Node* unary();
  Node* leftHandSide();
  Node* newExpression();
  Node* subscripts(Node* expr, bool allowCalls);
  Node* primary();
  Node* parenthesised();
  Node* arrowFrom(std::vector<Node*>& items, bool isAsync);
  Node* arrowBody(Node* fn, bool isAsync);
  Node* arrayLiteral();
  Node* objectLiteral();
  Node* propertyKey(Node* owner);
  Node* methodFunction(bool isAsync, bool isGenerator);
  Node* templateLiteral();
  std::vector<Node*> arguments();
  Node* ident(std::string_view name);
  bool isIdentifierToken() const;

  Lexer lex_;
  Arena& ar_;
  Token tok_;
  Token prev_;
  Context ctx_;
  int depth_ = 0;
  bool bareArrow_ = false;  // the primary just parsed is an arrow function without brackets
  // The arrow function without brackets that leftHandSide last returned (else null). Such an arrow
  // is an assignment expression: it takes no operator and is no operand (`a + b => c` is an error).
  Node* arrowOperand_ = nullptr;
};

}  // namespace qb::jsmin
