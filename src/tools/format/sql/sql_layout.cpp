// The layout writer (see sql_layout.h).

#include "tools/format/sql/sql_layout.h"

#include <algorithm>

#include "tools/format/sql/sql_lexicon.h"

namespace qb::sql {

namespace {

bool isMultiLine(std::string_view s) { return s.find('\n') != std::string_view::npos; }

class Writer {
 public:
  Writer(std::string_view text, const std::vector<Token>& tokens, const LayoutOptions& options, const Sink& sink)
      : t_(text), toks_(tokens), opt_(options), lx_(lexicon(options.dialect)), sink_(sink) {
    out_.reserve(kPiece + kPiece / 4);
  }

  void run() {
    const std::size_t n = toks_.size();
    for (std::size_t i = 0; i < n; ++i) {
      const Token& tok = toks_[i];
      switch (tok.kind) {
        case TokenKind::LineComment: lineComment(i); break;
        case TokenKind::BlockComment: blockComment(i); break;
        case TokenKind::Disabled: disabled(i); break;
        case TokenKind::Select:
        case TokenKind::Clause:
          closeClauses();
          breakLine(level_);
          put(i);
          frames_.push_back({Frame::Clause, level_, false});
          ++level_;
          breakLine(level_);
          break;
        case TokenKind::OneLineClause:
          closeClauses();
          breakLine(level_);
          put(i);
          frames_.push_back({Frame::Clause, level_, false});
          break;
        case TokenKind::SetOperation:
          closeClauses();
          breakLine(level_);
          put(i);
          breakLine(level_);
          break;
        case TokenKind::Limit:
          closeClauses();
          breakLine(level_);
          put(i);
          frames_.push_back({Frame::Clause, level_, true});
          ++level_;
          breakLine(level_);
          break;
        case TokenKind::Join:
          breakLine(level_);
          put(i);
          break;
        case TokenKind::And:
        case TokenKind::Or:
        case TokenKind::Xor:
          if (!tok.betweenAnd) breakLine(level_);
          put(i);
          break;
        case TokenKind::Comma:
          attachToPrevious();
          put(i);
          if (!(frames_.size() && frames_.back().type == Frame::Clause && frames_.back().limit)) breakLine(level_);
          break;
        case TokenKind::Open:
          if (std::size_t end = inlineEnd(i)) {
            for (std::size_t k = i; k <= end; ++k) put(k);
            i = end;
          } else {
            put(i);
            frames_.push_back({Frame::Block, level_, false});
            ++level_;
            breakLine(level_);
          }
          break;
        case TokenKind::Close:
          closeClauses();
          if (!frames_.empty() && frames_.back().type == Frame::Block) {
            level_ = frames_.back().level;
            frames_.pop_back();
          }
          breakLine(level_);
          put(i);
          break;
        case TokenKind::Case:
          put(i);
          frames_.push_back({Frame::Case, level_, false});
          break;
        case TokenKind::When:
        case TokenKind::Else:
          if (!frames_.empty() && frames_.back().type == Frame::Case) {
            level_ = frames_.back().level + 1;
            breakLine(level_);
          }
          put(i);
          break;
        case TokenKind::End:
          if (!frames_.empty() && frames_.back().type == Frame::Case) {
            level_ = frames_.back().level;
            frames_.pop_back();
            breakLine(level_);
          }
          put(i);
          break;
        case TokenKind::Semicolon:
          attachToPrevious();
          put(i);
          frames_.clear();
          level_ = 0;
          pending_ = Pending::Blank;
          pendingLevel_ = 0;
          break;
        default:
          put(i);
          break;
      }
      if (out_.size() >= kPiece) handOn();
    }
    // The whole text ends without trailing white space.
    while (!out_.empty() && (out_.back() == ' ' || out_.back() == '\n')) out_.pop_back();
    if (!out_.empty()) sink_(out_);
    out_.clear();
  }

 private:
  struct Frame {
    enum Type { Clause, Block, Case } type;
    int level;
    bool limit;
  };
  enum class Pending { None, Line, Blank };

  // "," and ";" stay on the line of what precedes them, even after a block comment that took
  // lines of its own; only a line comment keeps its line break.
  void attachToPrevious() {
    if (pending_ == Pending::Line && last_ != kNone && toks_[last_].kind != TokenKind::LineComment)
      pending_ = Pending::None;
  }

  void closeClauses() {
    while (!frames_.empty() && frames_.back().type == Frame::Clause) {
      level_ = frames_.back().level;
      frames_.pop_back();
    }
  }

  // The next token starts a new line at `level` (a pending empty line between statements stays).
  void breakLine(int level) {
    if (pending_ != Pending::Blank) pending_ = Pending::Line;
    pendingLevel_ = level;
  }

  // Nothing written yet (neither held nor handed on).
  bool nothingWritten() const { return out_.empty() && !handedOn_; }

  // Hands on all but the end of the text: the last character that is no space or line feed and
  // the white space after it stay, which is all that trimming, the checks of the last character
  // and the final trim ever look at. The cut falls on a code point boundary.
  void handOn() {
    std::size_t keep = out_.size();
    while (keep > 0 && (out_[keep - 1] == ' ' || out_[keep - 1] == '\n')) --keep;
    if (keep == 0) return;
    --keep;  // the last character's first byte
    for (int back = 0; back < 3 && keep > 0 && (static_cast<unsigned char>(out_[keep]) & 0xC0) == 0x80; ++back) --keep;
    if (keep == 0) return;
    sink_(std::string_view(out_).substr(0, keep));
    out_.erase(0, keep);
    handedOn_ = true;
  }

  bool atLineStart() const { return nothingWritten() || pending_ != Pending::None; }

  void trimLineEnd() {
    while (!out_.empty() && out_.back() == ' ') out_.pop_back();
  }

  void writeIndent(int level) {
    const int l = std::min(level, kMaxIndentLevel);
    for (int k = 0; k < l; ++k) out_.append(opt_.indent);
  }

  // Starts the pending line, if any; returns true when the token now opens a line.
  bool flushPending() {
    if (pending_ == Pending::None) return nothingWritten();
    if (!nothingWritten()) {
      trimLineEnd();
      out_.push_back('\n');
      if (pending_ == Pending::Blank) out_.push_back('\n');
    }
    writeIndent(pendingLevel_);
    pending_ = Pending::None;
    return true;
  }

  bool isDigitName(const Token& tok) const {
    if (tok.kind != TokenKind::Identifier || tok.length == 0) return false;
    for (const char c : tok.text(t_))
      if (c < '0' || c > '9') return false;
    return true;
  }

  // Whether a space separates the previous token from this one on a line.
  bool spaced(std::size_t prev, std::size_t cur, int squareDepth) const {
    const Token& a = toks_[prev];
    const Token& b = toks_[cur];
    bool space = true;
    switch (b.kind) {
      case TokenKind::Comma: case TokenKind::Semicolon: case TokenKind::Close: case TokenKind::PropertyAccess:
        space = false;
        break;
      case TokenKind::Open: {
        const char c = t_[b.begin];
        if (c == '(' && (a.kind == TokenKind::FunctionName || a.kind == TokenKind::ParamDataType)) space = false;
        if (c == '[' && (a.kind == TokenKind::Identifier || a.kind == TokenKind::QuotedIdentifier ||
                         a.kind == TokenKind::DataType || a.kind == TokenKind::Close ||
                         a.kind == TokenKind::Parameter || a.kind == TokenKind::Variable || a.upperSubscript))
          space = false;
        break;
      }
      default:
        break;
    }
    if (a.kind == TokenKind::Open || a.kind == TokenKind::PropertyAccess) space = false;
    // A name after a dot that starts with a digit (where a dialect allows one) keeps its space:
    // "E. 0.D" written as "E.0.D" would read back as a number.
    // Unless the dot follows a name of digits only (where a number with letters after its fraction,
    // "0.0e", was read as the name 0, a dot and 0e): "0. 0e" would read back as the number "0.",
    // while "0.0e" reads as the same three tokens again.
    if (a.kind == TokenKind::PropertyAccess && b.length > 0 && t_[a.begin] == '.' && t_[b.begin] >= '0' &&
        t_[b.begin] <= '9')
      space = !(prev > 0 && isDigitName(toks_[prev - 1]));
    if (space && b.kind == TokenKind::Operator) {
      const std::string_view op = b.text(t_);
      if (lx_.isTight(op) || op == ":") space = false;  // ":" has a space after it only
    }
    if (space && a.kind == TokenKind::Operator) {
      const std::string_view op = a.text(t_);
      if (lx_.isTight(op) || (op == ":" && squareDepth > 0)) space = false;
    }
    // Two operators side by side keep a space, so that they read back as the same two tokens
    // (":" then "::" would otherwise join into ":::").
    if ((a.kind == TokenKind::Operator || a.kind == TokenKind::Asterisk) &&
        (b.kind == TokenKind::Operator || b.kind == TokenKind::Asterisk))
      space = true;
    if (!space && a.kind != TokenKind::Open && a.length > 0 && b.length > 0 && t_[a.begin + a.length - 1] == '-' &&
        t_[b.begin] == '-')
      space = true;  // never join two tokens into "--"
    return space;
  }

  // Appends token `i` with its spacing and case.
  void put(std::size_t i) {
    const Token& tok = toks_[i];
    const bool lineStart = flushPending();
    if (!lineStart && last_ != kNone && spaced(last_, i, squareDepth_)) out_.push_back(' ');
    appendText(tok, out_);
    if (tok.kind == TokenKind::Open && t_[tok.begin] == '[') ++squareDepth_;
    if (tok.kind == TokenKind::Close && t_[tok.begin] == ']' && squareDepth_ > 0) --squareDepth_;
    last_ = i;
  }

  void appendText(const Token& tok, std::string& to) const {
    const std::string_view s = tok.text(t_);
    const bool keyword = isKeywordKind(tok.kind) || tok.upperSubscript;
    const bool collapse = keyword || tok.kind == TokenKind::FunctionName || tok.kind == TokenKind::DataType ||
                          tok.kind == TokenKind::ParamDataType;
    if (!collapse) {
      to.append(s);
      return;
    }
    const bool upper = keyword && opt_.keywordCase == KeywordCase::Upper;
    bool space = false;
    for (std::size_t k = 0; k < s.size();) {
      if (std::size_t l = spaceLengthAt(s, k)) {
        space = true;
        k += l;
        continue;
      }
      if (space) to.push_back(' ');
      space = false;
      const char c = s[k++];
      to.push_back(upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
    }
  }

  // The index of the group's closing bracket when the group opened at `open` stays on one line,
  // else 0. Reads at most the group's first kInlineWidth characters.
  std::size_t inlineEnd(std::size_t open) const {
    const std::size_t close = toks_[open].partner;
    if (close <= open) return 0;
    std::size_t width = 0;
    int square = 0;
    std::size_t prev = open;
    for (std::size_t k = open + 1; k < close; ++k) {
      const Token& tok = toks_[k];
      switch (tok.kind) {
        case TokenKind::Select: case TokenKind::Clause: case TokenKind::OneLineClause:
        case TokenKind::SetOperation: case TokenKind::Limit: case TokenKind::Join: case TokenKind::Case:
        case TokenKind::Or: case TokenKind::Xor: case TokenKind::LineComment: case TokenKind::Disabled:
          return 0;
        case TokenKind::And:
          if (!tok.betweenAnd) return 0;
          break;
        case TokenKind::BlockComment:
          if (tok.lineBefore || isMultiLine(tok.text(t_))) return 0;
          break;
        default:
          break;
      }
      if (k > open + 1 && spaced(prev, k, square)) ++width;
      width += displayLength(tok);
      if (width + 1 > kInlineWidth) return 0;
      if (tok.kind == TokenKind::Open && t_[tok.begin] == '[') ++square;
      if (tok.kind == TokenKind::Close && t_[tok.begin] == ']' && square > 0) --square;
      prev = k;
    }
    return close;
  }

  std::size_t displayLength(const Token& tok) const {
    // Characters as written: code points, with white space inside a keyword phrase made one space.
    const std::string_view s = tok.text(t_);
    const bool collapse = isKeywordKind(tok.kind) || tok.kind == TokenKind::FunctionName ||
                          tok.kind == TokenKind::DataType || tok.kind == TokenKind::ParamDataType;
    std::size_t n = 0;
    bool space = false;
    for (std::size_t k = 0; k < s.size();) {
      if (std::size_t l = collapse ? spaceLengthAt(s, k) : 0) {
        space = true;
        k += l;
        continue;
      }
      if (space) ++n;
      space = false;
      if ((static_cast<unsigned char>(s[k++]) & 0xC0) != 0x80) ++n;
    }
    return n;
  }

  void lineComment(std::size_t i) {
    const Token& tok = toks_[i];
    if (tok.lineBefore || last_ == kNone) {
      breakLine(level_);
      put(i);
    } else {
      // Follows the preceding token on its line, even where the layout had broken the line.
      const Pending was = pending_;
      const int wasLevel = pendingLevel_;
      pending_ = Pending::None;
      trimLineEnd();
      out_.push_back(' ');
      appendText(tok, out_);
      last_ = i;
      pending_ = was;
      pendingLevel_ = wasLevel;
    }
    // A line break always follows a line comment.
    if (pending_ == Pending::None) {
      pending_ = Pending::Line;
      pendingLevel_ = level_;
    }
  }

  void blockComment(std::size_t i) {
    const Token& tok = toks_[i];
    const std::string_view s = tok.text(t_);
    if (!(isMultiLine(s) || tok.lineBefore || atLineStart())) {
      put(i);
      return;
    }
    breakLine(level_);
    flushPending();
    writeReindented(s);
    last_ = i;
    breakLine(level_);
  }

  // A block comment on lines of its own: each line indented afresh; in a comment of the form
  // "/*" or "/**", lines starting with "*", "*/", the starred lines get one space before the star.
  void writeReindented(std::string_view s) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (true) {
      const std::size_t nl = s.find('\n', start);
      lines.push_back(s.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
      if (nl == std::string_view::npos) break;
      start = nl + 1;
    }
    auto strip = [](std::string_view l) {
      std::size_t a = 0;
      while (a < l.size() && isAsciiSpace(l[a])) ++a;
      std::size_t b = l.size();
      while (b > a && isAsciiSpace(l[b - 1])) --b;
      return l.substr(a, b - a);
    };
    bool starred = lines.size() >= 2;
    if (starred) {
      const std::string_view first = strip(lines.front());
      starred = (first == "/*" || first == "/**") && strip(lines.back()) == "*/";
      for (std::size_t k = 1; starred && k + 1 < lines.size(); ++k) {
        const std::string_view l = strip(lines[k]);
        if (l.empty() || l.front() != '*') starred = false;
      }
    }
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string_view l = strip(lines[k]);
      if (k > 0) {
        trimLineEnd();
        out_.push_back('\n');
        writeIndent(level_);
        if (starred && !l.empty() && l.front() == '*') out_.push_back(' ');
      }
      out_.append(l);
    }
  }

  // A formatting-off region is copied unchanged, on lines of its own when it spans lines.
  void disabled(std::size_t i) {
    const Token& tok = toks_[i];
    const std::string_view s = tok.text(t_);
    if (isMultiLine(s) || tok.lineBefore) {
      breakLine(level_);
      flushPending();
    } else {
      flushPending();
      if (last_ != kNone && !out_.empty() && out_.back() != '\n' && out_.back() != ' ') out_.push_back(' ');
    }
    out_.append(s);
    last_ = i;
    if (isMultiLine(s)) breakLine(level_);
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  static constexpr std::size_t kPiece = 64 * 1024;

  std::string_view t_;
  const std::vector<Token>& toks_;
  const LayoutOptions& opt_;
  const Lexicon& lx_;
  const Sink& sink_;
  std::string out_;        // the text not yet handed on
  bool handedOn_ = false;  // some text went to the sink already
  std::vector<Frame> frames_;
  int level_ = 0;
  Pending pending_ = Pending::None;
  int pendingLevel_ = 0;
  std::size_t last_ = kNone;
  int squareDepth_ = 0;
};

}  // namespace

void layout(std::string_view text, const std::vector<Token>& tokens, const LayoutOptions& options, const Sink& sink) {
  Writer(text, tokens, options, sink).run();
}

void layout(std::string_view text, const std::vector<Token>& tokens, const LayoutOptions& options, std::string& out) {
  out.clear();
  layout(text, tokens, options, [&out](std::string_view piece) { out.append(piece); });
}

}  // namespace qb::sql
