#pragma once
// The output model shared by the CSS, JavaScript and HTML layouts.
//
// The output is a list of lines; each line has an indent level, an alignment (extra columns) and its
// text, made of pieces appended one after another. All lines share one text buffer (a line is a
// stretch of it), so appending a piece is a string append and a new line is one small record; only
// the current (last) line is ever appended to. The indent is not materialised until `finish`, so
// deep nesting costs an integer per line, not spaces.
//
// The writer keeps the flag `spaceBefore`: when set and the current line is not empty, one space is
// put before the next piece; every piece clears it.
//
// Memory: a line record is 20 bytes (32-bit offsets; the text buffer is refused past 2 GB), and the
// finished text need not exist whole: `settle` applies the finishing rules and checks the size, then
// `write` produces the text in pieces (the CLI streams it to standard output) and `joined` builds it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"

namespace qb::beautify {

// Output larger than this is refused: indenting deeply nested input grows with depth x lines.
inline constexpr std::size_t kMaxOutputBytes = std::size_t{256} << 20;

// Inputs from this size on are refused before any layout: offsets into them and into the output
// buffer are 32-bit.
inline constexpr std::size_t kMaxInputBytes = std::size_t{1} << 31;
inline constexpr const char* kInputTooLarge = "The text is too large to format (2 GB or more).";

class Output {
 public:
  Output(std::string_view baseIndent, int indentSize, std::size_t expectedSize);

  bool spaceBefore = false;

  // Appends a piece to the current line (after one space when `spaceBefore` is set and the line is
  // not empty); clears `spaceBefore`.
  void add(std::string_view piece);
  // Appends a piece with no space handling and without clearing the flag (raw copies).
  void addRaw(std::string_view piece);

  // Starts a new line unless the current line is empty or nothing has been written yet.
  bool softBreak() { return newLine(false); }
  // Starts a new line even after an empty line, but never before anything has been written.
  bool forcedBreak() { return newLine(true); }

  // The level (and alignment) for the next line, and for the current line while it is empty. The
  // very first line always stays at level 0.
  void setIndent(int level, int align = 0);

  // Starts a new line whatever came before (raw copies keep every line break).
  void rawNewLine() {
    lines_.push_back(newLineRecord());
    setLevel(lines_.size() - 1, nextLevel_);
  }
  // The current line (while empty) is written without any indent, base indent included.
  void setRawLine() {
    if (justAddedNewline()) lines_.back().raw = true;
  }
  // Every line from `from` to the current one loses one level (none goes below 0). Kept as a range
  // adjustment (a Fenwick tree over the lines), so that closing many nested frames that each span
  // many lines stays O(log n) per frame; a level set later on a line replaces what came before.
  // Not to be mixed with ensureEmptyLineAbove, which shifts line numbers.
  void lowerIndent(std::size_t from);

  // Removes spaces at the end of the current line; `deep` also drops trailing empty lines.
  void trim(bool deep);
  // Removes the current line when it is empty (and not the only one).
  void dropEmptyCurrentLine();

  // Going up from the line before the current one over lines whose first piece starts with
  // `startsWith` or whose last piece is `endsWith`, inserts an empty line above the first other
  // line, unless an empty line is met first.
  void ensureEmptyLineAbove(char startsWith, char endsWith);

  bool isEmpty() const { return lines_.size() == 1 && lineEmpty(0); }
  bool justAddedNewline() const { return lineEmpty(lines_.size() - 1); }
  bool justAddedBlankLine() const {
    return isEmpty() || (justAddedNewline() && lines_.size() > 1 && lineEmpty(lines_.size() - 2));
  }
  std::size_t lineCount() const { return lines_.size(); }
  bool lineEmpty(std::size_t i) const { return lineBegin(i) == lineEnd(i); }
  std::string_view lineText(std::size_t i) const { return std::string_view(text_).substr(lineBegin(i), lineEnd(i) - lineBegin(i)); }
  std::string_view lastPiece(std::size_t i) const;
  std::string_view currentLine() const { return lineText(lines_.size() - 1); }
  // Last byte written to the current line, or 0 when it is empty.
  char lastChar() const { return justAddedNewline() ? '\0' : text_.back(); }
  int nextLevel() const { return nextLevel_; }
  int nextAlign() const { return nextAlign_; }

  // The finishing rules (trailing spaces and empty lines removed, line feeds ending the last piece
  // stripped, no final line break) and the size check of the text joined with `eol` (every line feed
  // inside a piece becomes `eol` too). Fails when that text would exceed kMaxOutputBytes.
  std::optional<qb::Failure> settle(std::string_view eol);
  // After settle: the size of the text, and the text in order, in pieces of at most some 64 KB.
  std::size_t size() const { return size_; }
  void write(const std::function<void(std::string_view)>& sink) const;
  std::string joined() const;
  // settle, then joined.
  qb::Result<std::string> finish(std::string_view eol);

 private:
  struct Line {
    std::uint32_t begin;      // offset of the line's text in text_
    std::uint32_t lastPiece;  // offset of its last piece (== begin when empty)
    std::uint32_t tokenEnd;   // end of its last piece that was not a lone space
    std::int32_t level;       // before the range adjustments of lowerIndent
    std::uint32_t align : 31;
    std::uint32_t raw : 1;
  };
  static std::uint32_t alignOf(int align) {
    // Past kMaxOutputBytes any alignment makes the text too large; the cap keeps the field exact below.
    return align <= 0 ? 0u : static_cast<std::uint32_t>(align) > kMaxOutputBytes ? std::uint32_t{kMaxOutputBytes} + 1u
                                                                                 : static_cast<std::uint32_t>(align);
  }
  std::uint32_t end32() const;  // text_.size() as an offset (throws past the offset range)
  Line newLineRecord() const {
    const std::uint32_t end = end32();
    return Line{end, end, end, 0, alignOf(nextAlign_), 0};
  }
  void setLevel(std::size_t i, int level) { lines_[i].level = level - adjustment(i); }
  int levelOf(std::size_t i) const {
    const int l = lines_[i].level + adjustment(i);
    return l > 0 ? l : 0;
  }
  int adjustment(std::size_t i) const;  // sum of the range adjustments covering line i
  void adjust(std::size_t i, int delta);
  std::vector<int> diff_;  // per line, the adjustment starting there (empty until lowerIndent)
  std::vector<int> tree_;  // Fenwick tree over diff_
  std::size_t lineBegin(std::size_t i) const { return lines_[i].begin; }
  std::size_t lineEnd(std::size_t i) const { return i + 1 < lines_.size() ? lines_[i + 1].begin : text_.size(); }
  bool newLine(bool force);

  std::string text_;
  std::vector<Line> lines_;
  std::string base_;
  std::string eol_ = "\n";
  std::size_t size_ = 0;  // the joined text's size, after settle
  int indentSize_;
  int nextLevel_ = 0;
  int nextAlign_ = 0;
};

}  // namespace qb::beautify
