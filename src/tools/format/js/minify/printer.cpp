// Compact printer. Expressions print with a minimum precedence: a child binding more loosely than
// its place allows gets brackets. Statement starts that would read as a block, a declaration or
// `let [` get the whole expression bracketed. Tokens that would run together (two names, `+ +`,
// `/ /`) get one space; a semicolon waits until the next token shows it is needed.

#include "tools/format/js/minify/printer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "tools/format/js/minify/lexer.h"
#include "tools/format/js/minify/scope.h"

namespace qb::jsmin {

namespace {

bool isIdByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         c == '\\' || c >= 0x80;
}

int binaryPrec(std::string_view s) {
  switch (s.size()) {
    case 1:
      switch (s[0]) {
        case '|': return 6;
        case '^': return 7;
        case '&': return 8;
        case '<': case '>': return 10;
        case '+': case '-': return 12;
        case '*': case '/': case '%': return 13;
        default: return 12;
      }
    case 2:
      if (s == "??") return 3;
      if (s == "||") return 4;
      if (s == "&&") return 5;
      if (s == "==" || s == "!=") return 9;
      if (s == "<=" || s == ">=" || s == "in") return 10;
      if (s == "<<" || s == ">>") return 11;
      if (s == "**") return 14;
      return 12;
    case 3:
      if (s == "===" || s == "!==") return 9;
      return 11;  // >>>
    default:
      return 10;  // instanceof
  }
}

int precedence(const Node* n) {
  switch (n->kind) {
    case K::Seq: return 0;
    case K::Assign: case K::Arrow: case K::Yield: case K::Spread: case K::AssignPattern: return 1;
    case K::Cond: return 2;
    case K::Binary: return binaryPrec(n->s);
    case K::Unary: case K::Await: return 15;
    case K::Update: return n->has(Prefix) ? 15 : 16;
    case K::New: case K::Call: case K::Member: case K::Tagged: case K::Chain: case K::ImportCall: case K::MetaProp: return 18;
    default: return 20;
  }
}

// Whether the leftmost token of an expression would make a statement read as something else.
bool startsBadly(const Node* n, bool statementStart) {
  while (true) {
    switch (n->kind) {
      case K::Object: case K::ObjectPattern: return true;
      case K::Function: case K::Class: return statementStart;
      case K::Ident:
        return statementStart && n->s == "let";
      case K::Binary: case K::Assign: case K::Cond: case K::Member: case K::Call: case K::Tagged: case K::Chain:
      case K::AssignPattern:
        n = n->a;
        break;
      case K::Update:
        if (n->has(Prefix)) return false;
        n = n->a;
        break;
      case K::Seq:
        n = n->list[0];
        break;
      default:
        return false;
    }
  }
}

bool endsWithOpenIf(const Node* s) {
  while (s) {
    switch (s->kind) {
      case K::If:
        if (!s->c) return true;
        s = s->c;
        break;
      case K::For: case K::ForIn: case K::ForOf: case K::While: case K::With: case K::Labeled:
        s = s->d;
        break;
      default:
        return false;
    }
  }
  return false;
}

// "0", "17": a string that reads back as the same number key.
bool isCanonicalIndex(std::string_view s) {
  if (s.empty() || s.size() > 15) return false;
  if (s.size() > 1 && s[0] == '0') return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

class Printer {
 public:
  std::string out;

  void program(Node* p) {
    for (Node* s : p->list) statement(s, false);
  }

 private:
  bool pendingSemi_ = false;
  bool noIn_ = false;

  void emit(std::string_view t) {
    if (t.empty()) return;
    if (pendingSemi_) {
      pendingSemi_ = false;
      if (t != "}") out += ';';
    }
    if (!out.empty()) {
      auto l = static_cast<unsigned char>(out.back());
      auto f = static_cast<unsigned char>(t[0]);
      bool space = (isIdByte(l) && isIdByte(f)) || (l == '+' && f == '+') || (l == '-' && f == '-') ||
                   (l == '/' && (f == '/' || f == '*')) ||
                   (f == '-' && t.size() > 1 && t[1] == '-' && out.size() >= 2 && out[out.size() - 2] == '<' && l == '!');
      if (space) out += ' ';
    }
    out += t;
  }
  void semi() { pendingSemi_ = true; }
  void forcedSemi() {
    pendingSemi_ = false;
    out += ';';
  }

  std::string_view name(const Node* id) const {
    if (id->sym && !id->sym->mangled.empty()) return id->sym->mangled;
    return id->s;
  }

  // ---- statements ----

  void statement(Node* s, bool asBody) {
    switch (s->kind) {
      case K::Empty:
        if (asBody) forcedSemi();
        return;
      case K::Block:
        emit("{");
        for (Node* x : s->list) statement(x, false);
        emit("}");
        return;
      case K::Directive:
        emit(s->s);
        semi();
        return;
      case K::ExprStmt:
        if (startsBadly(s->a, true)) {
          emit("(");
          expr(s->a, 0);
          emit(")");
        } else {
          expr(s->a, 0);
        }
        semi();
        return;
      case K::VarDecl:
        varDecl(s);
        semi();
        return;
      case K::If:
        emit("if");
        emit("(");
        expr(s->a, 0);
        emit(")");
        if (s->c && endsWithOpenIf(s->b)) {
          emit("{");
          statement(s->b, false);
          emit("}");
        } else {
          statement(s->b, true);
        }
        if (s->c) {
          emit("else");
          statement(s->c, true);
        }
        return;
      case K::For:
        emit("for");
        emit("(");
        if (s->a) {
          noIn_ = true;
          if (s->a->kind == K::VarDecl) varDecl(s->a);
          else expr(s->a, 0);
          noIn_ = false;
        }
        forcedSemi();
        if (s->b) expr(s->b, 0);
        forcedSemi();
        if (s->c) expr(s->c, 0);
        emit(")");
        statement(s->d, true);
        return;
      case K::ForIn:
      case K::ForOf:
        emit("for");
        if (s->has(Await)) emit("await");
        emit("(");
        noIn_ = true;
        if (s->a->kind == K::VarDecl) varDecl(s->a);
        else if (s->a->kind == K::Ident && s->a->s == "let") {
          emit("(");
          expr(s->a, 0);
          emit(")");
        } else expr(s->a, 17);
        noIn_ = false;
        emit(s->kind == K::ForIn ? "in" : "of");
        expr(s->b, s->kind == K::ForOf ? 1 : 0);
        emit(")");
        statement(s->d, true);
        return;
      case K::While:
        emit("while");
        emit("(");
        expr(s->a, 0);
        emit(")");
        statement(s->d, true);
        return;
      case K::DoWhile:
        emit("do");
        statement(s->d, true);
        emit("while");
        emit("(");
        expr(s->a, 0);
        emit(")");
        semi();
        return;
      case K::Return:
        emit("return");
        if (s->a) expr(s->a, 0);
        semi();
        return;
      case K::Throw:
        emit("throw");
        expr(s->a, 0);
        semi();
        return;
      case K::Break:
      case K::Continue:
        emit(s->kind == K::Break ? "break" : "continue");
        if (!s->s.empty()) emit(s->s);
        semi();
        return;
      case K::Labeled:
        emit(s->s);
        emit(":");
        statement(s->d, true);
        return;
      case K::Try:
        emit("try");
        statement(s->a, false);
        if (s->c) {
          emit("catch");
          if (s->b) {
            emit("(");
            expr(s->b, 0);
            emit(")");
          }
          statement(s->c, false);
        }
        if (s->d) {
          emit("finally");
          statement(s->d, false);
        }
        return;
      case K::Switch:
        emit("switch");
        emit("(");
        expr(s->a, 0);
        emit(")");
        emit("{");
        for (Node* c : s->list) {
          if (c->a) {
            emit("case");
            expr(c->a, 0);
          } else {
            emit("default");
          }
          emit(":");
          for (Node* x : c->list) statement(x, false);
        }
        emit("}");
        return;
      case K::With:
        emit("with");
        emit("(");
        expr(s->a, 0);
        emit(")");
        statement(s->d, true);
        return;
      case K::Debugger:
        emit("debugger");
        semi();
        return;
      case K::FunctionDecl:
        function(s);
        return;
      case K::ClassDecl:
        classBody(s);
        return;
      default:
        expr(s, 0);
        semi();
        return;
    }
  }

  void varDecl(Node* d) {
    emit(d->s);
    bool first = true;
    for (Node* x : d->list) {
      if (!first) emit(",");
      first = false;
      expr(x->a, 1);
      if (x->b) {
        emit("=");
        expr(x->b, 1);
      }
    }
  }

  void params(Node* fn) {
    emit("(");
    bool first = true;
    for (Node* p : fn->list) {
      if (!first) emit(",");
      first = false;
      expr(p, 1);
    }
    emit(")");
  }

  void body(Node* block) {
    emit("{");
    for (Node* x : block->list) statement(x, false);
    emit("}");
  }

  void function(Node* fn) {
    if (fn->has(Async)) emit("async");
    emit("function");
    if (fn->has(Generator)) emit("*");
    if (fn->a) emit(name(fn->a));
    params(fn);
    body(fn->b);
  }

  void classBody(Node* c) {
    emit("class");
    if (c->a) emit(name(c->a));
    if (c->b) {
      emit("extends");
      expr(c->b, 18);
    }
    emit("{");
    for (Node* m : c->list) {
      if (m->kind == K::StaticBlock) {
        emit("static");
        emit("{");
        for (Node* x : m->list) statement(x, false);
        emit("}");
        continue;
      }
      if (m->has(Static)) emit("static");
      if (m->s == "field") {
        key(m);
        if (m->b) {
          emit("=");
          expr(m->b, 1);
        }
        semi();
        continue;
      }
      methodHead(m, m->b);
      params(m->b);
      body(m->b->b);
    }
    emit("}");
  }

  void methodHead(Node* m, Node* fn) {
    if (m->s == "get" || m->s == "set") emit(m->s);
    if (fn->has(Async)) emit("async");
    if (fn->has(Generator)) emit("*");
    key(m);
  }

  void key(Node* owner) {
    Node* k = owner->a;
    if (owner->has(Computed)) {
      emit("[");
      expr(k, 1);
      emit("]");
      return;
    }
    switch (k->kind) {
      case K::Ident: emit(k->s); return;
      case K::PrivateName: emitPrivate(k->s); return;
      case K::Str:
        if (isAsciiIdentifier(k->s)) emit(k->s);
        else if (isCanonicalIndex(k->s)) emit(k->s);
        else emit(quoteString(k->s));
        return;
      case K::Num: emit(formatNumber(k->num)); return;
      default: expr(k, 1); return;
    }
  }

  void emitPrivate(std::string_view s) {
    std::string t = "#";
    t += s;
    emit(t);
  }

  // ---- expressions ----

  void expr(Node* n, int minPrec) {
    int p = precedence(n);
    bool paren = p < minPrec || (noIn_ && n->kind == K::Binary && n->s == "in");
    bool savedNoIn = noIn_;
    if (paren) {
      emit("(");
      noIn_ = false;
    }
    exprInner(n, minPrec);
    if (paren) {
      emit(")");
      noIn_ = savedNoIn;
    }
  }

  void exprInner(Node* n, int minPrec) {
    switch (n->kind) {
      case K::Ident: emit(name(n)); return;
      case K::Num: emit(formatNumber(n->num)); return;
      case K::BigInt: emit(n->s); return;
      case K::Str: emit(quoteString(n->s)); return;
      case K::Regex: emit(n->s); return;
      case K::Atom: emit(n->s); return;
      case K::This: emit("this"); return;
      case K::Super: emit("super"); return;
      case K::MetaProp: emit(n->s); return;
      case K::PrivateName: emitPrivate(n->s); return;
      case K::Hole: return;
      case K::Template: templ(n, false); return;
      case K::Tagged:
        expr(n->a, 18);
        templ(n->b, true);
        return;
      case K::Array:
      case K::ArrayPattern: {
        bool saved = noIn_;
        noIn_ = false;
        emit("[");
        for (std::size_t i = 0; i < n->list.size(); ++i) {
          if (i) emit(",");
          expr(n->list[i], 1);
        }
        if (!n->list.empty() && n->list.back()->kind == K::Hole) emit(",");
        emit("]");
        noIn_ = saved;
        return;
      }
      case K::Object:
      case K::ObjectPattern: {
        bool saved = noIn_;
        noIn_ = false;
        emit("{");
        for (std::size_t i = 0; i < n->list.size(); ++i) {
          if (i) emit(",");
          property(n->list[i]);
        }
        emit("}");
        noIn_ = saved;
        return;
      }
      case K::Function: {
        bool saved = noIn_;
        noIn_ = false;
        function(n);
        noIn_ = saved;
        return;
      }
      case K::Class: {
        bool saved = noIn_;
        noIn_ = false;
        classBody(n);
        noIn_ = saved;
        return;
      }
      case K::Arrow: {
        if (n->has(Async)) emit("async");
        if (n->list.size() == 1 && n->list[0]->kind == K::Ident) {
          expr(n->list[0], 1);
        } else {
          bool saved = noIn_;
          noIn_ = false;
          params(n);
          noIn_ = saved;
        }
        emit("=>");
        if (n->has(ExprBody)) {
          if (startsBadly(n->b, false)) {
            emit("(");
            bool saved = noIn_;
            noIn_ = false;
            expr(n->b, 0);
            noIn_ = saved;
            emit(")");
          } else {
            expr(n->b, 1);
          }
        } else {
          bool saved = noIn_;
          noIn_ = false;
          body(n->b);
          noIn_ = saved;
        }
        return;
      }
      case K::Unary:
        emit(n->s);
        expr(n->a, 15);
        return;
      case K::Update:
        if (n->has(Prefix)) {
          emit(n->s);
          expr(n->a, 15);
        } else {
          expr(n->a, 17);
          emit(n->s);
        }
        return;
      case K::Await:
        emit("await");
        expr(n->a, 15);
        return;
      case K::Yield:
        emit("yield");
        if (n->has(Delegate)) emit("*");
        if (n->a) expr(n->a, 1);
        return;
      case K::Binary: {
        int p = binaryPrec(n->s);
        if (n->s == "??") {
          bool lparen = n->a->kind == K::Binary && (n->a->s == "||" || n->a->s == "&&");
          expr(n->a, lparen ? 21 : 3);
          emit("??");
          expr(n->b, 6);
        } else if (n->s == "**") {
          expr(n->a, 16);
          emit("**");
          expr(n->b, 14);
        } else {
          // A ?? operand inside || or && needs brackets: its precedence (3) is already below theirs.
          expr(n->a, p);
          emit(n->s);
          expr(n->b, p + 1);
        }
        return;
      }
      case K::Assign:
        expr(n->a, 17);
        emit(n->s);
        expr(n->b, 1);
        return;
      case K::AssignPattern:
        expr(n->a, 17);
        emit("=");
        expr(n->b, 1);
        return;
      case K::Cond:
        expr(n->a, 3);
        emit("?");
        {
          bool saved = noIn_;
          noIn_ = false;
          expr(n->b, 1);
          noIn_ = saved;
        }
        emit(":");
        expr(n->c, 1);
        return;
      case K::Seq:
        for (std::size_t i = 0; i < n->list.size(); ++i) {
          if (i) emit(",");
          expr(n->list[i], 1);
        }
        return;
      case K::Spread:
        emit("...");
        expr(n->a, 1);
        return;
      case K::Call:
        calleeOrObject(n->a);
        if (n->has(Optional)) emit("?.");
        args(n->list);
        return;
      case K::ImportCall:
        emit("import");
        emit("(");
        expr(n->a, 1);
        emit(")");
        return;
      case K::New: {
        emit("new");
        bool paren = n->a->kind == K::Chain || n->a->kind == K::ImportCall || hasCall(n->a);
        if (paren) {
          emit("(");
          expr(n->a, 0);
          emit(")");
        } else {
          expr(n->a, 18);
        }
        if (!n->list.empty() || minPrec > 17) args(n->list);
        return;
      }
      case K::Member: {
        if (n->a->kind == K::Num && !n->has(Computed) && !n->has(Optional)) {
          // 1..toString(): an integer needs a dot of its own before the member's.
          std::string num = formatNumber(n->a->num);
          if (num.find_first_not_of("0123456789") == std::string::npos) num += '.';
          emit(num);
        } else {
          calleeOrObject(n->a);
        }
        if (n->has(Optional)) emit("?.");
        if (n->has(Computed)) {
          bool saved = noIn_;
          noIn_ = false;
          emit("[");
          expr(n->b, 0);
          emit("]");
          noIn_ = saved;
        } else {
          if (!n->has(Optional)) emit(".");
          if (n->b->kind == K::PrivateName) emitPrivate(n->b->s);
          else emit(n->b->s);
        }
        return;
      }
      case K::Chain:
        expr(n->a, 0);
        return;
      default:
        return;
    }
  }

  static bool hasCall(const Node* n) {
    while (true) {
      if (n->kind == K::Call) return true;
      if (n->kind == K::Member || n->kind == K::Tagged) n = n->a;
      else return false;
    }
  }

  void calleeOrObject(Node* n) {
    if (n->kind == K::Chain) {
      emit("(");
      bool saved = noIn_;
      noIn_ = false;
      expr(n, 0);
      noIn_ = saved;
      emit(")");
    } else {
      expr(n, 18);
    }
  }

  void args(const std::vector<Node*>& list) {
    bool saved = noIn_;
    noIn_ = false;
    emit("(");
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i) emit(",");
      expr(list[i], 1);
    }
    emit(")");
    noIn_ = saved;
  }

  void property(Node* p) {
    if (p->kind == K::Spread) {
      expr(p, 1);
      return;
    }
    if (p->s == "get" || p->s == "set" || p->has(Method)) {
      methodHead(p, p->b);
      params(p->b);
      body(p->b->b);
      return;
    }
    if (p->has(Shorthand) && !p->has(Computed) && p->a->kind == K::Ident) {
      const Node* v = p->b;
      if (v->kind == K::Ident && name(v) == p->a->s) {
        emit(name(v));
        return;
      }
      if (v->kind == K::AssignPattern && v->a->kind == K::Ident && name(v->a) == p->a->s) {
        expr(const_cast<Node*>(v), 1);
        return;
      }
    }
    key(p);
    emit(":");
    expr(p->b, 1);
  }

  void templ(Node* t, bool tagged) {
    std::string text = "`";
    for (std::size_t i = 0; i < t->list.size(); ++i) {
      Node* part = t->list[i];
      if (i % 2 == 0) {
        std::string_view raw = part->s;
        if (tagged) {
          text += raw;
        } else {
          for (std::size_t k = 0; k < raw.size(); ++k) {
            char c = raw[k];
            if (c == '\\' && k + 1 < raw.size()) {
              text += c;
              text += raw[++k];
            } else if (c == '\r') {
              if (k + 1 < raw.size() && raw[k + 1] == '\n') ++k;
              text += "\\n";
            } else if (c == '\n') {
              text += "\\n";
            } else {
              text += c;
            }
          }
        }
        if (i + 1 < t->list.size()) {
          text += "${";
          if (i == 0) emit(text);
          else out += text;
          text.clear();
        }
      } else {
        bool saved = noIn_;
        noIn_ = false;
        expr(part, 0);
        noIn_ = saved;
        text.assign(1, '}');
      }
    }
    text += '`';
    // A closing part starts with }, which never joins the previous token.
    if (t->list.size() == 1) emit(text);
    else out += text;
  }
};

}  // namespace

std::string formatNumber(double v) {
  if (v == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  std::string s(buf, res.ptr);
  // Normalise the exponent: "1e+21" -> "1e21", "1e-07" -> "1e-7".
  std::size_t e = s.find('e');
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e);
    std::string exp = s.substr(e + 1);
    bool neg = false;
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
      neg = exp[0] == '-';
      exp.erase(0, 1);
    }
    while (exp.size() > 1 && exp[0] == '0') exp.erase(0, 1);
    s = mant + "e" + (neg ? "-" : "") + exp;
  }
  if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
  std::string best = s;
  if (e == std::string::npos && s.find('.') == std::string::npos) {
    // Integer: trailing zeros as an exponent when shorter.
    std::size_t zeros = 0;
    while (zeros < s.size() && s[s.size() - 1 - zeros] == '0') ++zeros;
    if (zeros >= 3) {
      std::string alt = s.substr(0, s.size() - zeros) + "e" + std::to_string(zeros);
      if (alt.size() < best.size()) best = alt;
    }
    // Large integers in hexadecimal when shorter.
    if (v >= 1e12 && v < 9007199254740992.0) {
      char hb[32];
      std::snprintf(hb, sizeof hb, "0x%llx", static_cast<unsigned long long>(v));
      if (std::string(hb).size() < best.size()) best = hb;
    }
  } else if (e == std::string::npos && s[0] == '.') {
    // .00015 -> 15e-5
    std::size_t i = 1;
    while (i < s.size() && s[i] == '0') ++i;
    if (i > 3) {
      std::string digits = s.substr(i);
      std::string alt = digits + "e-" + std::to_string(s.size() - 1);
      if (alt.size() < best.size()) best = alt;
    }
  }
  return best;
}

std::string quoteString(std::string_view v) {
  std::size_t dq = 0, sq = 0;
  for (char c : v) {
    if (c == '"') ++dq;
    else if (c == '\'') ++sq;
  }
  const char q = dq > sq ? '\'' : '"';
  std::string out;
  out.reserve(v.size() + 2);
  out += q;
  for (std::size_t i = 0; i < v.size(); ++i) {
    auto c = static_cast<unsigned char>(v[i]);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\b': out += "\\b"; continue;
      case '\f': out += "\\f"; continue;
      case '\v': out += "\\v"; continue;
      case '\0':
        if (i + 1 < v.size() && v[i + 1] >= '0' && v[i + 1] <= '9') out += "\\x00";
        else out += "\\0";
        continue;
      default: break;
    }
    if (c == static_cast<unsigned char>(q)) {
      out += '\\';
      out += q;
      continue;
    }
    if (c < 0x20 && c != '\t') {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02x", c);
      out += b;
      continue;
    }
    if (c == 0xE2 && i + 2 < v.size() && static_cast<unsigned char>(v[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(v[i + 2]) == 0xA8 || static_cast<unsigned char>(v[i + 2]) == 0xA9)) {
      out += static_cast<unsigned char>(v[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
      continue;
    }
    if (c == 0xED && i + 2 < v.size() && static_cast<unsigned char>(v[i + 1]) >= 0xA0) {
      // A lone surrogate kept as WTF-8: write it as an escape.
      unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(v[i + 1]) & 0x3Fu) << 6) |
                    (static_cast<unsigned char>(v[i + 2]) & 0x3Fu);
      char b[8];
      std::snprintf(b, sizeof b, "\\u%04X", cp);
      out += b;
      i += 2;
      continue;
    }
    out += static_cast<char>(c);
  }
  out += q;
  return out;
}

std::string printProgram(Node* program) {
  Printer p;
  p.program(program);
  return std::move(p.out);
}

}  // namespace qb::jsmin
