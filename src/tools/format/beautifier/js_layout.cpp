// JavaScript layout: the token stream (js_tokens.h) is walked once with a stack of nesting frames
// (block statement, statement, object literal, array literal, for-header, condition, expression).
// Each frame keeps its indent level, whether it became multi-line and the last token and word seen
// in it. Handlers per token kind decide the line break and space before the token; nothing is
// added or removed but white space. The frame stack is a vector: nesting costs memory, not stack.
// Tokens are pulled from the tokenizer as the walk (or a look-ahead) reaches them and dropped once
// behind the previous token, so only a small window of them is ever held; frames keep copies.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "tools/format/beautifier/beautifier.h"
#include "tools/format/beautifier/js_tokens.h"
#include "tools/format/beautifier/output.h"
#include "tools/format/beautifier/source.h"

namespace qb::beautify {

namespace {

using js::Tok;
using js::Token;

// Lays out JavaScript by sending the source's tokens one at a time to a handler for their kind,
// which writes them to out_. A handler first calls startOfStatement() or whitespaceAndComments(),
// which may open or close frames and write waiting comments and blank lines, then settles the
// break or space, then prints. setMode() and restoreMode() push and pop frames and leave a copy of
// the frame they left in previous_. After a handler returns, run() stores its token as the frame's
// last one. Later choices rest on f().last, previous_ and lastLastText_, so code that changes
// frames must read them again.
constexpr std::uint32_t kMaxPreservedBreaks = 32786;

enum class Mode { BlockStatement, Statement, ObjectLiteral, ArrayLiteral, ForInitializer, Conditional, Expression };

// Frames in which a word on a new source line does not begin a new statement. Array literals are
// not counted, so callers that mean them too test for them separately.
bool isExpression(Mode m) { return m == Mode::Expression || m == Mode::ForInitializer || m == Mode::Conditional; }

template <std::size_t N>
bool among(std::string_view w, const std::array<std::string_view, N>& list) {
  for (std::string_view x : list)
    if (x == w) return true;
  return false;
}

constexpr std::array<std::string_view, 17> kLineStarters = {"continue", "try", "throw", "return", "var", "let",
                                                            "const", "if", "switch", "case", "default", "for",
                                                            "while", "break", "function", "import", "export"};
// Words after which a line break changes the meaning: "return" followed by a break and "x" returns
// undefined. startOfStatement() therefore ties the next token to them only when it stood on the
// same source line.
constexpr std::array<std::string_view, 6> kNewlineRestricted = {"async", "break", "continue", "return", "throw", "yield"};
constexpr std::array<std::string_view, 10> kSpecialWords = {"case", "return", "do", "if", "throw", "else",
                                                            "await", "break", "continue", "async"};
constexpr std::array<std::string_view, 21> kPositionable = {"!=", "!==", "%", "&", "&&", "*", "**", "+", "-",
                                                            "/", ":", "<", "<<", "<=", "==", "===", ">", ">=",
                                                            ">>", ">>>", "?"};
// Adds four more operators to the list above. In op() these are written at the end of a line, so a
// source break next to one comes out after it.
bool positionable(std::string_view t) { return among(t, kPositionable) || t == "^" || t == "|" || t == "||" || t == "??"; }

// Stands in for the token before the first one. Being of kind StartBlock, it makes the first real
// token behave as if it followed an opening brace, and f().last needs no null case.
const Token kStartToken{"", "", 0, Tok::StartBlock};

// State of one nesting level. setMode() passes on only last, lastWord and level from the enclosing
// frame; the flags start out false, so what is set in an inner frame does not leak outwards.
struct Frame {
  Mode mode = Mode::BlockStatement;
  // Index into frames_, not a pointer, because the vector may move its elements when it grows; -1
  // marks the bottom frame.
  int parent = -1;
  Token last = kStartToken;
  // A view, like lastLastText_: the characters behind it have to outlive the token, which run()
  // soon drops from the window.
  std::string_view lastWord;
  // declStatement marks the frame opened after var, let or const, and declAssignment records that
  // an "=" has been seen in it; comma() needs both. multiline is set by printNewline() and decides
  // whether the frame keeps its extra indent.
  bool declStatement = false, declAssignment = false, multiline = false, inlineFrame = false;
  bool ifBlock = false, elseBlock = false, doBlock = false, doWhile = false, importBlock = false;
  // inCase holds from the word "case" or "default" up to its colon, caseBody from that colon up to
  // the next label. caseBlock says that the body began with a brace and so was not indented, which
  // means the next label must not take an indent back.
  bool inCaseStatement = false, inCase = false, caseBody = false, caseBlock = false;
  int level = 0, align = 0;
  // Output line on which the frame was opened, where removeRedundantIndent() starts to undo its
  // indent.
  std::size_t startLine = 0;
  // Number of "?" in this frame still waiting for their ":". For x ? y ? 1 : 2 : 3 it goes 1, 2,
  // 1, 0, and a colon met at 0 belongs to a property or a label.
  int ternaryDepth = 0;
};

bool reservedIs(const Token* t, std::string_view w) { return t && t->kind == Tok::Reserved && t->text == w; }
template <std::size_t N>
bool reservedAmong(const Token* t, const std::array<std::string_view, N>& list) {
  return t && t->kind == Tok::Reserved && among(t->text, list);
}

// Lays out one text: run() moves out_ away at the end, so an instance cannot be used for a second
// run.
class JsLayout {
 public:
  JsLayout(const Source& src, int indentSize)
      : tokenizer_(src.text), out_(src.baseIndent, indentSize, src.text.size()) {}
  qb::Result<Output> run(const std::string& eol);

 private:
  Frame& f() { return frames_.back(); }
  // The bottom frame has no parent; root_ takes that place so callers can test the mode without
  // checking for one.
  Frame& parent() { return f().parent >= 0 ? frames_[static_cast<std::size_t>(f().parent)] : root_; }
  // Whether the token with stream index `i` exists, pulling tokens up to it.
  bool has(std::size_t i) {
    // Stops for good once Eof has been pulled, so the tokenizer is not asked for anything after
    // it.
    while (!ended_ && i >= base_ + window_.size()) {
      window_.push_back(tokenizer_.next());
      ended_ = window_.back().kind == Tok::Eof;
    }
    return i < base_ + window_.size();
  }
  Token& at(std::size_t i) { return window_[i - base_]; }
  // Returns the token "ahead" places after the current one, not counting comments. Past the end it
  // returns Eof, which is then the last element of the window. The reference stays valid while
  // more tokens are appended, but not once run() drops that token.
  const Token& peek(std::size_t ahead = 0) {
    std::size_t i = next_;
    while (has(i)) {
      if (!at(i).isComment()) {
        if (ahead == 0) return at(i);
        --ahead;
      }
      ++i;
    }
    return window_.back();
  }
  bool peekHasComments() { return has(next_) && at(next_).isComment(); }
  // For the current token (the only one the handlers ask about): whether comments stand before it,
  // and the token before those.
  bool hasComments(const Token&) { return current_ > 0 && at(current_ - 1).isComment(); }
  const Token* previousOf(const Token*) { return commentsFrom_ > 0 ? &at(commentsFrom_ - 1) : nullptr; }

  void setMode(Mode m);
  void restoreMode();
  void removeRedundantIndent(const Frame& fr);
  void indent() {
    ++f().level;
    out_.setIndent(f().level, f().align);
  }
  void deindent() {
    // A frame cannot fall below the level of the frame around it, so a surplus call has no effect.
    if (f().level > 0 && (f().parent < 0 || f().level > parent().level)) {
      --f().level;
      out_.setIndent(f().level, f().align);
    }
  }
  void printNewline(bool force = false, bool keepStatements = false);
  // The indent is set again when the first text of a line is about to be written, so frames opened
  // or closed after the break still count.
  void lineIndent() {
    if (out_.justAddedNewline()) out_.setIndent(f().level, f().align);
  }
  void print(const Token& t) {
    lineIndent();
    out_.add(t.text);
  }
  // True where the value of an object property begins: directly inside a literal, after a ":" that
  // is not part of a ternary, or after get or set. Callers use it to keep the value on the line of
  // its key.
  bool startOfObjectProperty() {
    return parent().mode == Mode::ObjectLiteral && f().mode == Mode::Statement &&
           ((f().last.text == ":" && f().ternaryDepth == 0) || reservedIs(&f().last, "get") || reservedIs(&f().last, "set"));
  }
  bool startOfStatement(const Token& t);
  void allowWrap(const Token& t, bool force = false);
  void whitespaceAndComments(const Token& t, bool keepStatements = false);

  void handle(Token& t, bool keepStatements = false);
  void startExpr(Token& t);
  void endExpr(Token& t);
  void startBlock(Token& t);
  void endBlock(Token& t);
  void word(Token& t);
  void semicolon(Token& t);
  void string(Token& t);
  void equals(Token& t);
  void comma(Token& t);
  void op(Token& t);
  void blockComment(Token& t, bool keepStatements);
  void lineComment(Token& t, bool keepStatements);
  void dot(Token& t);

  js::Tokenizer tokenizer_;
  std::deque<Token> window_;  // the tokens still looked at; window_[0] has stream index base_
  std::size_t base_ = 0;
  bool ended_ = false;    // the Eof token has been pulled
  std::size_t current_ = 0, commentsFrom_ = 0;  // the current token, and the comments before it
  std::size_t next_ = 0;  // index of the token after the current one
  Output out_;
  std::vector<Frame> frames_;
  Frame root_;
  Frame previous_;
  std::string_view lastLastText_;
  // Comments waiting to be laid out before the current token: [pendingFrom_, pendingTo_).
  std::size_t pendingFrom_ = 0, pendingTo_ = 0;
};

// The new frame starts at the level of the enclosing one; callers add indent() if its content
// should go deeper. Right after this call previous_ is a copy of the enclosing frame, whereas
// after restoreMode() it is the frame just closed.
void JsLayout::setMode(Mode m) {
  // Copied, because push_back() below may reallocate frames_ and leave a reference dangling.
  Frame base = frames_.empty() ? root_ : f();
  Frame next;
  next.mode = m;
  next.parent = static_cast<int>(frames_.size()) - 1;
  next.last = base.last;
  next.lastWord = base.lastWord;
  next.level = base.level;
  next.startLine = out_.lineCount();
  if (!frames_.empty()) previous_ = f();
  frames_.push_back(next);
  out_.setIndent(f().level, f().align);
}

void JsLayout::restoreMode() {
  // The bottom frame stays. It is a BlockStatement, so the loops that call this while the mode is
  // Statement are sure to end.
  if (frames_.size() <= 1) return;
  previous_ = f();
  frames_.pop_back();
  if (previous_.mode == Mode::Statement) removeRedundantIndent(previous_);
  out_.setIndent(f().level, f().align);
}

// A frame that never broke a line itself should not push its content further in. With foo({a: 1})
// the break after the brace marks the object frame, not the parenthesis frame, so the parenthesis
// gives up its indent and the property is indented once for the object.
void JsLayout::removeRedundantIndent(const Frame& fr) {
  if (fr.multiline || fr.mode == Mode::ForInitializer || fr.mode == Mode::Conditional) return;
  out_.lowerIndent(fr.startLine);
}

// Breaks the line and, unless keepStatements is set, first closes the open Statement frames, since
// a new line normally ends them. They stay open if the last token shows that the statement goes on
// ("=", "," or an operator other than ++ and --). After ";" there is nothing to do, as semicolon()
// has closed them.
void JsLayout::printNewline(bool force, bool keepStatements) {
  if (!keepStatements) {
    // A copy, because restoreMode() below removes the frame it came from.
    Token lastSeen = f().last;
  const Token* l = &lastSeen;
    if (l->text != ";" && l->text != "," && l->text != "=" &&
        (l->kind != Tok::Operator || l->text == "--" || l->text == "++")) {
      const Token& nt = peek();
      while (f().mode == Mode::Statement && !(f().ifBlock && reservedIs(&nt, "else")) && !f().doBlock) restoreMode();
    }
  }
  // Marks the frame on top now, after the closing above, so a break between two statements counts
  // for the frame around them.
  if (force ? out_.forcedBreak() : out_.softBreak()) f().multiline = true;
}

// Decides whether t begins a nested statement or a property value and, if so, opens a Statement
// frame one level deeper and writes the waiting comments. When it returns false it has changed
// nothing, and the caller has to call whitespaceAndComments() itself.
bool JsLayout::startOfStatement(const Token& t) {
  Token lastSeen = f().last;
  const Token* l = &lastSeen;
  bool start = false;
  start = start || ((reservedIs(l, "var") || reservedIs(l, "let") || reservedIs(l, "const")) && t.kind == Tok::Word);
  start = start || reservedIs(l, "do");
  start = start || (!(parent().mode == Mode::ObjectLiteral && f().mode == Mode::Statement) &&
                    reservedAmong(l, kNewlineRestricted) && !t.newlines);
  // "else if" opens no frame, so a long chain stays at one level; a comment between the two words
  // makes the "if" a nested statement after all.
  start = start || (reservedIs(l, "else") && !(reservedIs(&t, "if") && !hasComments(t)));
  // The body of if, while, switch or for. previous_ is the header frame that endExpr() has just
  // closed, which is why endExpr() relabels it after do ... while (x).
  start = start || (l->kind == Tok::EndExpr && (previous_.mode == Mode::ForInitializer || previous_.mode == Mode::Conditional));
  // A plain word followed by something else begins an expression statement: in foo(1) the frame is
  // opened at "(". After "case" this is held back, because op() looks for inCase in the current
  // frame when the colon arrives.
  start = start || (l->kind == Tok::Word && f().mode == Mode::BlockStatement && !f().inCase &&
                    !(t.text == "--" || t.text == "++") && lastLastText_ != "function" && t.kind != Tok::Word &&
                    t.kind != Tok::Reserved);
  start = start || (f().mode == Mode::ObjectLiteral &&
                    ((l->text == ":" && f().ternaryDepth == 0) || reservedIs(l, "get") || reservedIs(l, "set")));
  if (!start) return false;
  // The new frame inherits last, so the tests on f().last below still see the token before t.
  setMode(Mode::Statement);
  indent();
  whitespaceAndComments(t, true);
  // A loop or condition used as an unbraced body is forced onto its own line: in "if (a) for
  // (...)" the break comes before "for". Other tokens keep just the break they had in the source.
  if (!startOfObjectProperty())
    allowWrap(t, reservedIs(&t, "do") || reservedIs(&t, "for") || reservedIs(&t, "if") || reservedIs(&t, "while"));
  return true;
}

// Does not measure line width: it breaks where the source did or where force is set, and not if
// the line is still empty. The statement is kept open, so the continuation line gets its indent.
void JsLayout::allowWrap(const Token& t, bool force) {
  if (out_.justAddedNewline()) return;
  bool preserveOrForce = t.newlines > 0 || force;
  if (positionable(f().last.text) || positionable(t.text)) {
    // Operators stay at the end of the line: a break before one is written after it.
    preserveOrForce = preserveOrForce && (positionable(f().last.text) || positionable(t.text));
  }
  if (preserveOrForce) printNewline(false, true);
}

void JsLayout::whitespaceAndComments(const Token& t, bool keepStatements) {
  // Waiting comments belong to the current token alone, hence the comparison by address.
  // pendingFrom_ moves on before a comment is handled, so a second call for the same token writes
  // none of them twice.
  if (!t.isComment() && pendingFrom_ < pendingTo_ && &t == &at(pendingTo_)) {
    while (pendingFrom_ < pendingTo_) {
      Token& c = at(pendingFrom_++);
      whitespaceAndComments(c, keepStatements);
      handle(c, keepStatements);
    }
  }
  std::uint32_t newlines = t.newlines;
  if (newlines > kMaxPreservedBreaks) newlines = kMaxPreservedBreaks;
  // A single source break is left to the handlers; this keeps blank lines. With newlines = 3 there
  // is one soft break, then two forced ones.
  if (newlines > 1) {
    printNewline(false, keepStatements);
    for (std::uint32_t j = 1; j < newlines; ++j) printNewline(true, keepStatements);
  }
}

void JsLayout::handle(Token& t, bool keepStatements) {
  switch (t.kind) {
    case Tok::StartExpr: startExpr(t); break;
    case Tok::EndExpr: endExpr(t); break;
    case Tok::StartBlock: startBlock(t); break;
    case Tok::EndBlock: endBlock(t); break;
    case Tok::Word: case Tok::Reserved: word(t); break;
    case Tok::Semicolon: semicolon(t); break;
    case Tok::String: case Tok::Regex: string(t); break;
    case Tok::Equals: equals(t); break;
    case Tok::Comma: comma(t); break;
    case Tok::Operator: op(t); break;
    case Tok::BlockComment: blockComment(t, keepStatements); break;
    case Tok::LineComment: lineComment(t, keepStatements); break;
    case Tok::Dot: dot(t); break;
    case Tok::Unknown:
      whitespaceAndComments(t);
      if (t.newlines && !out_.justAddedNewline()) printNewline();
      print(t);
      if (t.text.size() > 1 && (t.text[0] == '#')) printNewline();
      break;
    case Tok::Eof:
      while (f().mode == Mode::Statement) restoreMode();
      whitespaceAndComments(t);
      break;
  }
}

void JsLayout::startExpr(Token& t) {
  if (!startOfStatement(t)) whitespaceAndComments(t);
  // Copied after startOfStatement(), since setMode() may move the frames and would leave a pointer
  // into them dangling.
  Token lastSeen = f().last;
  const Token* l = &lastSeen;
  Mode next = Mode::Expression;
  if (t.text == "[") {
    if (l->kind == Tok::Word || l->text == ")") {
      // An index: a[x], f()[x].
      if (reservedAmong(l, kLineStarters)) out_.spaceBefore = true;
      print(t);
      setMode(next);
      indent();
      return;
    }
    next = Mode::ArrayLiteral;
    // Rows of a nested array get their own lines: a break comes before the second "[" of "[[" and
    // before a "[" that follows "]," or "},".
    if (f().mode == Mode::ArrayLiteral) {
      if (l->text == "[" || (l->text == "," && (lastLastText_ == "]" || lastLastText_ == "}"))) printNewline();
    }
    if (l->kind != Tok::StartExpr && l->kind != Tok::EndExpr && l->kind != Tok::Word && l->kind != Tok::Operator &&
        l->kind != Tok::Dot)
      out_.spaceBefore = true;
  } else {
    if (l->kind == Tok::Reserved) {
      // "for" and the condition words give the frame the mode by which startOfStatement() later
      // recognises the body behind the closing parenthesis.
      if (l->text == "for") {
        out_.spaceBefore = true;
        next = Mode::ForInitializer;
      } else if (l->text == "if" || l->text == "while" || l->text == "switch") {
        out_.spaceBefore = true;
        next = Mode::Conditional;
      } else if (f().lastWord == "await" || f().lastWord == "async") {
        out_.spaceBefore = true;
      } else if (l->text == "import" && t.spaceBefore.empty()) {
        out_.spaceBefore = false;
      } else if (among(l->text, kLineStarters) || l->text == "catch") {
        out_.spaceBefore = true;
      }
    } else if (l->kind == Tok::Equals || l->kind == Tok::Operator) {
      if (!startOfObjectProperty()) allowWrap(t);
    } else if (l->kind == Tok::Word) {
      out_.spaceBefore = false;
    } else {
      allowWrap(t);
    }
    // Overrides the space set above. "function" is also a line starter, so without this
    // function(a) would come out as function (a).
    if ((l->kind == Tok::Reserved && (f().lastWord == "function" || f().lastWord == "typeof")) ||
        (l->text == "*" && (lastLastText_ == "function" || lastLastText_ == "yield" ||
                            (f().mode == Mode::ObjectLiteral && (lastLastText_ == "{" || lastLastText_ == ",")))))
      out_.spaceBefore = false;
  }
  if (l->text == ";" || l->kind == Tok::StartBlock) {
    printNewline();
  } else if (l->kind == Tok::EndExpr || l->kind == Tok::StartExpr || l->kind == Tok::EndBlock || l->text == "." ||
             l->kind == Tok::Comma) {
    allowWrap(t, t.newlines > 0);
  }
  print(t);
  // Opened after printing, so startLine is the line the bracket really stands on, even if a break
  // was written before it.
  setMode(next);
  indent();
}

// Statements opened inside the brackets end here without a semicolon, so they are closed before
// the bracket's own frame.
void JsLayout::endExpr(Token& t) {
  while (f().mode == Mode::Statement) restoreMode();
  whitespaceAndComments(t);
  if (f().multiline) allowWrap(t, t.text == "]" && f().mode == Mode::ArrayLiteral);
  // Before print(), so that a closing bracket at the start of a line stands at the level the
  // bracket was opened on.
  deindent();
  print(t);
  restoreMode();
  removeRedundantIndent(previous_);
  // The condition of do ... while has no body. Renaming the mode in previous_ keeps
  // startOfStatement() from treating the next token as one, and the do statement is then finished.
  if (f().doWhile && previous_.mode == Mode::Conditional) {
    previous_.mode = Mode::Expression;
    f().doBlock = false;
    f().doWhile = false;
  }
}

// Chooses between block and object literal from the next two tokens and, if they do not settle it,
// from the token before the brace. So "{a: 1" and "{a, b" are objects, "= {}" is an object and "=>
// {}" is a block.
void JsLayout::startBlock(Token& t) {
  whitespaceAndComments(t);
  const Token& nt = peek();
  // This look-ahead may append to window_ while nt is still in use; a deque keeps references to
  // its elements valid when it grows at the end.
  const Token& second = peek(1);
  Token lastSeen = f().last;
  const Token* l = &lastSeen;
  // lastWord is still "switch" here although words may have stood in the condition, because those
  // were recorded in the condition's own frame.
  if (f().lastWord == "switch" && l->kind == Tok::EndExpr) {
    setMode(Mode::BlockStatement);
    f().inCaseStatement = true;
  } else if (f().caseBody) {
    setMode(Mode::BlockStatement);
  } else if (second.kind != Tok::Eof &&
             (((second.text == ":" || second.text == ",") &&
               (nt.kind == Tok::String || nt.kind == Tok::Word || nt.kind == Tok::Reserved)) ||
              ((nt.text == "get" || nt.text == "set" || nt.text == "...") &&
               (second.kind == Tok::Word || second.kind == Tok::Reserved)))) {
    // In "class A { get x() {} }" the token before the brace is A and the one before that is
    // "class", so an accessor does not turn the class body into an object literal.
    if ((lastLastText_ == "class" || lastLastText_ == "interface") && second.text != ":" && second.text != ",")
      setMode(Mode::BlockStatement);
    else
      setMode(Mode::ObjectLiteral);
  } else if (l->kind == Tok::Operator && l->text == "=>") {
    setMode(Mode::BlockStatement);
  } else if (l->kind == Tok::Equals || l->kind == Tok::StartExpr || l->kind == Tok::Comma || l->kind == Tok::Operator ||
             reservedIs(l, "return") || reservedIs(l, "throw") || reservedIs(l, "import") || reservedIs(l, "default")) {
    setMode(Mode::ObjectLiteral);
  } else {
    setMode(Mode::BlockStatement);
  }
  const bool emptyBraces = !peekHasComments() && nt.text == "}";
  lastSeen = f().last;
  if (previous_.mode == Mode::ArrayLiteral && (l->kind == Tok::StartExpr || l->kind == Tok::Comma)) {
    if (l->kind == Tok::Comma) out_.spaceBefore = true;
    if (l->kind == Tok::Comma || (l->kind == Tok::StartExpr && f().inlineFrame)) {
      allowWrap(t);
      previous_.multiline = previous_.multiline || f().multiline;
      f().multiline = false;
    }
  } else if (l->kind != Tok::Operator && l->kind != Tok::StartExpr) {
    if ((l->kind == Tok::StartBlock || l->kind == Tok::Semicolon) && !f().inlineFrame)
      printNewline();
    else
      out_.spaceBefore = true;
  }
  print(t);
  indent();
  // Empty braces get no break here and none in endBlock(), so they come out as {}.
  if (!emptyBraces) printNewline();
}

void JsLayout::endBlock(Token& t) {
  whitespaceAndComments(t);
  while (f().mode == Mode::Statement) restoreMode();
  const bool emptyBraces = f().last.kind == Tok::StartBlock;
  if (f().inlineFrame && !emptyBraces)
    out_.spaceBefore = true;
  else if (!emptyBraces)
    printNewline();
  // The frame is closed before printing, so the brace takes the outer level.
  restoreMode();
  print(t);
}

void JsLayout::word(Token& t) {
  // Some reserved words are plain names in certain places, such as "get" outside an object literal
  // or a key before ":". The kind is changed in the token itself, so run() stores the new kind in
  // f().last and the following tokens see it too.
  if (t.kind == Tok::Reserved) {
    if ((t.text == "set" || t.text == "get") && f().mode != Mode::ObjectLiteral) {
      t.kind = Tok::Word;
    } else if (t.text == "import" && (peek().text == "(" || peek().text == ".")) {
      t.kind = Tok::Word;
    } else if ((t.text == "as" || t.text == "from") && !f().importBlock) {
      t.kind = Tok::Word;
    } else if (f().mode == Mode::ObjectLiteral && peek().text == ":") {
      t.kind = Tok::Word;
    }
  }
  if (startOfStatement(t)) {
    Token lastSeen = f().last;
  const Token* l = &lastSeen;
    if ((reservedIs(l, "var") || reservedIs(l, "let") || reservedIs(l, "const")) && t.kind == Tok::Word)
      f().declStatement = true;
  } else if (t.newlines && !isExpression(f().mode) &&
             (f().last.kind != Tok::Operator || f().last.text == "--" || f().last.text == "++") &&
             f().last.kind != Tok::Equals) {
    whitespaceAndComments(t);
    // A word on a new source line ends the statement before it, as in "a = b" followed by "c()" on
    // the next line. It does not if the last token was "=" or a binary operator, which need an
    // operand.
    printNewline();
  } else {
    whitespaceAndComments(t);
  }

  // Once the body of a do is complete, "while" is written on the current line and doWhile is set
  // for endExpr(). Any other word ends the do.
  if (f().doBlock && !f().doWhile) {
    if (reservedIs(&t, "while")) {
      out_.spaceBefore = true;
      print(t);
      out_.spaceBefore = true;
      f().doWhile = true;
      return;
    }
    printNewline();
    f().doBlock = false;
  }
  if (f().ifBlock) {
    if (!f().elseBlock && reservedIs(&t, "else")) {
      f().elseBlock = true;
    } else {
      while (f().mode == Mode::Statement) restoreMode();
      f().ifBlock = false;
      f().elseBlock = false;
    }
  }
  if (f().inCaseStatement && (reservedIs(&t, "case") || reservedIs(&t, "default"))) {
    printNewline();
    // Takes back the indent that op() added after the previous label's colon. For "case 1: a();
    // case 2:" the level goes up by one after the first colon and down again here, so both labels
    // line up.
    if (!f().caseBlock && f().caseBody) deindent();
    f().caseBody = false;
    print(t);
    f().inCase = true;
    return;
  }
  Token lastSeen = f().last;
  const Token* l = &lastSeen;
  if (l->kind == Tok::Comma || l->kind == Tok::StartExpr || l->kind == Tok::Equals || l->kind == Tok::Operator) {
    if (!startOfObjectProperty() &&
        !((l->text == "+" || l->text == "-") && lastLastText_ == ":" && parent().mode == Mode::ObjectLiteral))
      allowWrap(t);
  }
  lastSeen = f().last;
  if (reservedIs(&t, "function")) {
    const std::string_view lt = l->text;
    // A function in statement position gets a blank line before it, unless there is one already or
    // a comment stands directly above, which should stay attached.
    if (lt == "}" || lt == ";" ||
        (out_.justAddedNewline() &&
         !(lt == "(" || lt == "[" || lt == "{" || lt == ":" || lt == "=" || lt == "," || l->kind == Tok::Operator))) {
      if (!out_.justAddedBlankLine() && !hasComments(t)) {
        printNewline();
        printNewline(true);
      }
    }
    lastSeen = f().last;
    // After a word that takes the function as its operand or modifier, as in "return function", it
    // stays on the line; after other words it starts a new one.
    if (l->kind == Tok::Reserved || l->kind == Tok::Word) {
      if (reservedIs(l, "get") || reservedIs(l, "set") || reservedIs(l, "new") || reservedIs(l, "export") ||
          reservedAmong(l, kNewlineRestricted))
        out_.spaceBefore = true;
      else if (reservedIs(l, "default") && lastLastText_ == "export")
        out_.spaceBefore = true;
      else if (l->text == "declare")
        out_.spaceBefore = true;
      else
        printNewline();
    } else if (l->kind == Tok::Operator || l->text == "=") {
      out_.spaceBefore = true;
    } else if (!f().multiline && (isExpression(f().mode) || f().mode == Mode::ArrayLiteral)) {
      // (function
    } else {
      printNewline();
    }
    print(t);
    // startExpr() reads this to leave out the space in function(a).
    f().lastWord = t.text;
    return;
  }

  enum { None, Space, Newline } prefix = None;
  lastSeen = f().last;
  if (l->kind == Tok::EndBlock) {
    if (previous_.inlineFrame) {
      prefix = Space;
    } else if (!(reservedIs(&t, "else") || reservedIs(&t, "catch") || reservedIs(&t, "finally") || reservedIs(&t, "from"))) {
      prefix = Newline;
    } else {
      prefix = Space;
      out_.spaceBefore = true;
    }
  } else if (l->kind == Tok::Semicolon && f().mode == Mode::BlockStatement) {
    prefix = Newline;
  } else if (l->kind == Tok::Semicolon && isExpression(f().mode)) {
    prefix = Space;
  } else if (l->kind == Tok::String) {
    prefix = Newline;
  } else if (l->kind == Tok::Reserved || l->kind == Tok::Word ||
             (l->text == "*" && (lastLastText_ == "function" || lastLastText_ == "yield" ||
                                 (f().mode == Mode::ObjectLiteral && (lastLastText_ == "{" || lastLastText_ == ","))))) {
    prefix = Space;
  } else if (l->kind == Tok::StartBlock) {
    prefix = f().inlineFrame ? Space : Newline;
  } else if (l->kind == Tok::EndExpr) {
    // Despite the Newline prefix, a word after ")" stays on its line with this space, as in "if
    // (a) return": the break further down excludes ")".
    out_.spaceBefore = true;
    prefix = Newline;
  }
  // Line starters replace the prefix chosen above, except after ")", where they are the body of a
  // header. After "else" and "export" a space is enough.
  if (reservedAmong(&t, kLineStarters) && l->text != ")") {
    prefix = (f().inlineFrame || l->text == "else" || l->text == "export") ? Space : Newline;
  }

  if (reservedIs(&t, "else") || reservedIs(&t, "catch") || reservedIs(&t, "finally")) {
    if (!(l->kind == Tok::EndBlock && previous_.mode == Mode::BlockStatement) && !f().inlineFrame) {
      printNewline();
    } else {
      // endBlock() leaves the brace as the last thing written, but a break may have followed it;
      // trimming that gives "} else". Without a block before it, as in "if (a) b; else c", the
      // word goes on its own line.
      out_.trim(true);
      // After `} // comment` the word needs its own line again.
      if (out_.lastPiece(out_.lineCount() - 1) != "}") printNewline();
      out_.spaceBefore = true;
    }
  } else if (prefix == Newline) {
    if (reservedAmong(l, kSpecialWords)) {
      out_.spaceBefore = true;
    } else if (l->text == "declare" && (reservedIs(&t, "var") || reservedIs(&t, "let") || reservedIs(&t, "const"))) {
      out_.spaceBefore = true;
    } else if (l->kind != Tok::EndExpr) {
      if ((l->kind != Tok::StartExpr || !(reservedIs(&t, "var") || reservedIs(&t, "let") || reservedIs(&t, "const"))) &&
          l->text != ":") {
        if (reservedIs(&t, "if") && reservedIs(previousOf(&t), "else"))
          out_.spaceBefore = true;
        else
          printNewline();
      }
    } else if (reservedAmong(&t, kLineStarters) && l->text != ")") {
      printNewline();
    }
  } else if (f().multiline && f().mode == Mode::ArrayLiteral && l->text == "," && lastLastText_ == "}") {
    printNewline();
  } else if (prefix == Space) {
    out_.spaceBefore = true;
  }
  // Looks at the neighbour in the token stream, not at f().last, which can be an older token if
  // frames were closed above. Two words without a space between them would merge into one.
  const Token* prevTok = previousOf(&t);
  if (prevTok && (prevTok->kind == Tok::Word || prevTok->kind == Tok::Reserved)) out_.spaceBefore = true;
  print(t);
  f().lastWord = t.text;
  // Recorded in the frame that holds the word, after the body checks above, so they act on the
  // words that follow and not on this one.
  if (t.kind == Tok::Reserved) {
    if (t.text == "do")
      f().doBlock = true;
    else if (t.text == "if")
      f().ifBlock = true;
    else if (t.text == "import")
      f().importBlock = true;
    else if (f().importBlock && t.text == "from")
      f().importBlock = false;
  }
}

void JsLayout::semicolon(Token& t) {
  if (startOfStatement(t))
    out_.spaceBefore = false;
  else
    whitespaceAndComments(t);
  const Token& nt = peek();
  while (f().mode == Mode::Statement && !(f().ifBlock && reservedIs(&nt, "else")) && !f().doBlock) restoreMode();
  if (f().importBlock) f().importBlock = false;
  print(t);
}

void JsLayout::string(Token& t) {
  const Token* prevTok = previousOf(&t);
  // A template literal directly after a name or ")" is an argument to that tag.
  const bool tagged = !t.text.empty() && t.text[0] == '`' && t.newlines == 0 && t.spaceBefore.empty() &&
                      ((prevTok && prevTok->text == ")") || f().last.kind == Tok::Word);
  if (tagged) {
    // A tagged template stays on its tag.
    whitespaceAndComments(t);
  } else if (startOfStatement(t)) {
    out_.spaceBefore = true;
  } else {
    whitespaceAndComments(t);
    Token lastSeen = f().last;
  const Token* l = &lastSeen;
    if (l->kind == Tok::Reserved || l->kind == Tok::Word || f().inlineFrame) {
      out_.spaceBefore = true;
    } else if (l->kind == Tok::Comma || l->kind == Tok::StartExpr || l->kind == Tok::Equals || l->kind == Tok::Operator) {
      if (!startOfObjectProperty()) allowWrap(t);
    } else if (!t.text.empty() && t.text[0] == '`' && l->kind == Tok::EndExpr && prevTok &&
               (prevTok->text == "]" || prevTok->text == ")") && t.newlines == 0) {
      out_.spaceBefore = true;
    } else {
      // A string after a brace or semicolon begins a line, as 'use strict' does.
      printNewline();
    }
  }
  print(t);
}

void JsLayout::equals(Token& t) {
  if (!startOfStatement(t)) whitespaceAndComments(t);
  if (f().declStatement) f().declAssignment = true;
  out_.spaceBefore = true;
  print(t);
  out_.spaceBefore = true;
}

void JsLayout::comma(Token& t) {
  whitespaceAndComments(t, true);
  print(t);
  out_.spaceBefore = true;
  if (f().declStatement) {
    // Declarations in a for header stay on one line: for (var i = 0, n = 5; ...) gets no break
    // after the comma.
    if (isExpression(parent().mode)) f().declAssignment = false;
    // Breaks only after a declaration that had a value: "var a = 1, b" breaks after the comma,
    // "var a, b" does not. The flag is cleared so the next name is judged by itself.
    if (f().declAssignment) {
      f().declAssignment = false;
      printNewline(false, true);
    }
  } else if (f().mode == Mode::ObjectLiteral || (f().mode == Mode::Statement && parent().mode == Mode::ObjectLiteral)) {
    // The comma ends the property's value, so its frame is closed before the break and the next
    // key returns to the literal's level.
    if (f().mode == Mode::Statement) restoreMode();
    if (!f().inlineFrame) printNewline();
  }
}

void JsLayout::op(Token& t) {
  Token lastSeen = f().last;
  const Token* l = &lastSeen;
  // `function*`, `yield*`, and a generator method (`*gen()`, `async *gen()`) at the start of a member.
  const bool generatorStar = t.text == "*" && (reservedIs(l, "function") || reservedIs(l, "yield") ||
                                               reservedIs(l, "async") ||
                                               l->kind == Tok::StartBlock || l->kind == Tok::Comma ||
                                               l->kind == Tok::EndBlock || l->kind == Tok::Semicolon);
  // A sign is unary if no operand stands before it: "return -1" and "a = -1", but not "a - 1". It
  // is worked out before the call below, which may close frames and change f().last.
  const bool unary = (t.text == "-" || t.text == "+") &&
                     (l->kind == Tok::StartBlock || l->kind == Tok::StartExpr || l->kind == Tok::Equals ||
                      l->kind == Tok::Operator || among(l->text, kLineStarters) || l->text == ",");
  // An ordinary operator continues the statement even after a blank line, so the statement must
  // stay open. A generator star may begin a new class member, so it may be closed.
  if (!startOfStatement(t)) whitespaceAndComments(t, !generatorStar);
  lastSeen = f().last;
  if (t.text == "*" && l->kind == Tok::Dot) {
    print(t);
    return;
  }
  if (t.text == "::") {
    print(t);
    return;
  }
  // For {a: -1} the space left by the colon stands before the sign, and nothing is written after
  // it.
  if ((t.text == "-" || t.text == "+") && startOfObjectProperty()) {
    print(t);
    return;
  }
  if (l->kind == Tok::Operator) allowWrap(t);
  if (t.text == ":" && f().inCase) {
    print(t);
    f().inCase = false;
    f().caseBody = true;
    // An unbraced case body is indented one level, to be undone at the next label. A brace brings
    // its own indent, so nothing is added for it.
    if (peek().kind != Tok::StartBlock) {
      indent();
      printNewline();
      f().caseBlock = false;
    } else {
      f().caseBlock = true;
      out_.spaceBefore = true;
    }
    return;
  }
  bool spaceBefore = true, spaceAfter = true, inTernary = false;
  if (t.text == ":") {
    if (f().ternaryDepth == 0)
      spaceBefore = false;
    else {
      --f().ternaryDepth;
      inTernary = true;
    }
  } else if (t.text == "?") {
    ++f().ternaryDepth;
  }
  // Binary operators, "?" and colons. A break that stood before the operator is written after it:
  // "x = a" with "+ b" on the next line gives "x = a +" and then "b". A colon outside a ternary
  // gets no space before it.
  if (!unary && !generatorStar && positionable(t.text)) {
    const bool isColon = t.text == ":";
    out_.spaceBefore = !(isColon && !inTernary);
    print(t);
    if (!isColon || inTernary) allowWrap(t);
    out_.spaceBefore = true;
    return;
  }
  if (generatorStar) {
    allowWrap(t);
    spaceBefore = false;
    const Token& nt = peek();
    spaceAfter = nt.kind == Tok::Word || nt.kind == Tok::Reserved;
  } else if (t.text == "...") {
    allowWrap(t);
    spaceBefore = l->kind == Tok::StartBlock;
    spaceAfter = false;
  } else if (t.text == "--" || t.text == "++" || t.text == "!" || t.text == "~" || unary) {
    if (l->kind == Tok::Comma || l->kind == Tok::StartExpr) allowWrap(t);
    spaceBefore = false;
    spaceAfter = false;
    // The break has to stay: "a" followed by "++b" on the next line is two statements, while on
    // one line the ++ would attach to a.
    if (t.newlines && (t.text == "--" || t.text == "++" || t.text == "~")) printNewline(false, true);
    lastSeen = f().last;
    if (l->text == ";" && isExpression(f().mode)) spaceBefore = true;
    if (l->kind == Tok::Reserved) {
      spaceBefore = true;
    } else if (l->kind == Tok::EndExpr) {
      spaceBefore = !(l->text == "]" && (t.text == "--" || t.text == "++"));
    } else if (l->kind == Tok::Operator) {
      const bool a = t.text == "--" || t.text == "-" || t.text == "++" || t.text == "+";
      const bool b = l->text == "--" || l->text == "-" || l->text == "++" || l->text == "+";
      // Keeps a space between signs that would otherwise join: a - -b must not become a --b.
      spaceBefore = a && b;
      // In a++ + b the plus counts as unary because an operator precedes it, yet it is binary, so
      // it gets a space after it as well.
      if ((t.text == "+" || t.text == "-") && (l->text == "--" || l->text == "++")) spaceAfter = true;
    }
    if (((f().mode == Mode::BlockStatement && !f().inlineFrame) || f().mode == Mode::Statement) &&
        (l->text == "{" || l->text == ";"))
      printNewline();
  }
  // Adds to a space that is already due and does not cancel it; the value after print() is set
  // outright.
  out_.spaceBefore = out_.spaceBefore || spaceBefore;
  print(t);
  out_.spaceBefore = spaceAfter;
}

namespace {

// Yields at least one element, even for empty text, so blockComment() can use lines[0] unchecked.
// A final line break gives an empty last line. The views point into s.
std::vector<std::string_view> splitLines(std::string_view s) {
  std::vector<std::string_view> lines;
  std::size_t p = 0;
  while (true) {
    const std::size_t nl = s.find('\n', p);
    if (nl == std::string_view::npos) {
      lines.push_back(s.substr(p));
      return lines;
    }
    lines.push_back(s.substr(p, nl - p));
    p = nl + 1;
  }
}

std::string_view trimLeft(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // The length of the white-space character at i in bytes, with 0 for none, so characters longer
    // than one byte are skipped whole.
    const std::size_t len = spaceAt(s, i);
    if (!len) break;
    i += len;
  }
  return s.substr(i);
}

}  // namespace

// A comment without line breaks in or before it stays in the line with a space on both sides.
// Otherwise it gets its own lines, and the later ones are laid out in one of three ways, depending
// on how they begin.
void JsLayout::blockComment(Token& t, bool keepStatements) {
  if (t.text.find('\n') == std::string_view::npos && !t.newlines) {
    out_.spaceBefore = true;
    print(t);
    out_.spaceBefore = true;
    return;
  }
  std::vector<std::string_view> lines = splitLines(t.text);
  const std::string_view lead = t.spaceBefore;
  printNewline(false, keepStatements);
  lineIndent();
  out_.add(lines[0]);
  printNewline(false, keepStatements);
  if (lines.size() > 1) {
    // If each later line begins with "*", the stars are aligned under the first one. If the
    // non-empty ones begin with the comment's own lead, that lead is replaced by the new indent:
    // four spaces of lead and a line with six leave two. Anything else is written unchanged as raw
    // lines.
    bool javadoc = true, starless = true;
    for (std::size_t j = 1; j < lines.size(); ++j) {
      const std::string_view tl = trimLeft(lines[j]);
      if (tl.empty() || tl[0] != '*') javadoc = false;
      if (!lines[j].empty() && lines[j].substr(0, lead.size()) != lead) starless = false;
    }
    // One extra column puts the stars below the star of the opening line; it is reset below so
    // that code after the comment is not shifted.
    if (javadoc) f().align = 1;
    for (std::size_t j = 1; j < lines.size(); ++j) {
      if (javadoc) {
        lineIndent();
        out_.add(trimLeft(lines[j]));
      } else if (starless && !lines[j].empty()) {
        lineIndent();
        out_.add(lines[j].substr(lead.size()));
      } else {
        out_.setRawLine();
        out_.add(lines[j]);
      }
      printNewline(false, keepStatements);
    }
    f().align = 0;
  }
}

void JsLayout::lineComment(Token& t, bool keepStatements) {
  if (t.newlines)
    printNewline(false, keepStatements);
  else
    out_.trim(true);
  out_.spaceBefore = true;
  print(t);
  // Required: anything printed on the same line would become part of the comment.
  printNewline(false, keepStatements);
}

void JsLayout::dot(Token& t) {
  if (!startOfStatement(t)) whitespaceAndComments(t, true);
  Token lastSeen = f().last;
  const Token* l = &lastSeen;
  if (reservedAmong(l, kSpecialWords)) {
    out_.spaceBefore = false;
  } else {
    allowWrap(t, false);
  }
  // In "1 .toString()" the space is needed, since the dot would otherwise be read as part of the
  // number. A literal such as 1.5, 1e3, 0xF or 10n cannot take another dot, so it gets none.
  if (l->kind == Tok::Word && !l->text.empty() && l->text[0] >= '0' && l->text[0] <= '9' &&
      l->text.find_first_of(".eExXn") == std::string_view::npos && t.text == ".")
    out_.spaceBefore = true;
  print(t);
}

qb::Result<Output> JsLayout::run(const std::string& eol) {
  frames_.reserve(64);
  root_.mode = Mode::BlockStatement;
  setMode(Mode::BlockStatement);
  std::size_t i = 0;
  while (true) {
    // Nothing before the previous token is looked at again.
    while (base_ + 1 < i) {
      window_.pop_front();
      ++base_;
    }
    const std::size_t commentsFrom = i;
    while (has(i) && at(i).isComment()) ++i;
    if (!has(i)) break;
    // Set before handle(), since whitespaceAndComments() and peek() work from these indexes.
    pendingFrom_ = commentsFrom;
    pendingTo_ = i;
    commentsFrom_ = commentsFrom;
    current_ = i;
    next_ = i + 1;
    Token& t = at(i);
    handle(t);
    // Every handler lays out the comments before its token; none may be lost if one did not.
    while (pendingFrom_ < pendingTo_) handle(at(pendingFrom_++));
    // Read before last is overwritten. After a closing bracket f() is the outer frame, whose last
    // token is the one before the opening bracket: after foo(a) this holds "foo" and last becomes
    // ")".
    lastLastText_ = f().last.text;
    f().last = t;
    if (t.kind == Tok::Eof) break;
    ++i;
  }
  if (std::optional<qb::Failure> failed = out_.settle(eol)) return std::move(*failed);
  return std::move(out_);
}

}  // namespace

qb::Result<Output> layOutJs(std::string_view text, int indentSize) {
  if (text.size() >= kMaxInputBytes) return qb::Failure::plain(kInputTooLarge);
  Source src;
  // Must come before JsLayout is built, whose constructor reads the text and the base indent from
  // src. src also has to outlive layout, which is why it is declared first.
  prepareSource(text, true, src);
  JsLayout layout(src, indentSize);
  return layout.run(src.eol);
}

qb::Result<std::string> beautifyJs(std::string_view text, int indentSize) { return joined(layOutJs(text, indentSize)); }

}  // namespace qb::beautify
