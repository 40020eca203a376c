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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/failure.h"

namespace qb::beautify {

// Output larger than this is refused: indenting deeply nested input grows with depth x lines.
inline constexpr std::size_t kMaxOutputBytes = std::size_t{256} << 20;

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
    const std::size_t end = text_.size();
    lines_.push_back({end, end, end, 0, nextAlign_, false});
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

  // Joins the lines with `eol` (every line feed inside a piece becomes `eol` too) after the
  // finishing rules: trailing spaces and empty lines removed, line feeds ending the last piece
  // stripped, no final line break.
  qb::Result<std::string> finish(std::string_view eol);

 private:
  struct Line {
    std::size_t begin;      // offset of the line's text in text_
    std::size_t lastPiece;  // offset of its last piece (== begin when empty)
    std::size_t tokenEnd;   // end of its last piece that was not a lone space
    int level;  // before the range adjustments of lowerIndent
    int align;
    bool raw = false;
  };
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
  int indentSize_;
  int nextLevel_ = 0;
  int nextAlign_ = 0;
};

}  // namespace qb::beautify
