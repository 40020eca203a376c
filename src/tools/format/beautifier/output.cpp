// The output model: one text buffer, line records pointing into it, the indent applied at the end.

#include "tools/format/beautifier/output.h"

#include <stdexcept>

namespace qb::beautify {

// Collects the formatted text in one buffer, with line records that hold offsets into it. A line
// ends where the next one begins, so text is appended to the last line alone. newLine() and
// setIndent() give lines their levels, while lowerIndent() records a change over a range of lines
// in a Fenwick tree instead of visiting each one. settle() has to run before write() or joined():
// it trims the end, stores the line ending, checks the size and folds the tree into the levels.
Output::Output(std::string_view baseIndent, int indentSize, std::size_t expectedSize)
    : base_(baseIndent), indentSize_(indentSize) {
  text_.reserve(expectedSize + expectedSize / 4 + 16);
  // Generous: reserved pages that are never written are never made resident, and a vector that
  // has to grow holds its old and new blocks at once.
  lines_.reserve(expectedSize / 4 + 4);
  // There is at least one line record from here on, which the uses of lines_.back() rely on.
  lines_.push_back({0, 0, 0, 0, 0, 0});
}

std::uint32_t Output::end32() const {
  if (text_.size() >= (std::size_t{1} << 31)) throw std::length_error("The formatted text would be larger than 256 MB.");
  return static_cast<std::uint32_t>(text_.size());
}

void Output::add(std::string_view piece) {
  Line& line = lines_.back();
  // The space goes in before lastPiece is recorded, so lastPiece() returns the piece without it.
  if (spaceBefore && text_.size() != line.begin) text_.push_back(' ');
  line.lastPiece = end32();
  text_.append(piece);
  // A lone space does not move tokenEnd, so trim() can remove it later; spaces at the end of a
  // longer piece are kept.
  if (piece != " ") line.tokenEnd = end32();
  spaceBefore = false;
}

void Output::addRaw(std::string_view piece) {
  Line& line = lines_.back();
  line.lastPiece = end32();
  text_.append(piece);
  // Unlike add(), this moves tokenEnd even for a lone space, so trim() leaves raw text as it is.
  line.tokenEnd = end32();
}

bool Output::newLine(bool force) {
  if (isEmpty() || (!force && justAddedNewline())) return false;
  lines_.push_back(newLineRecord());
  // setLevel() subtracts the adjustment already covering this line, so that levelOf() gives back
  // the level asked for.
  setLevel(lines_.size() - 1, nextLevel_);
  return true;
}

int Output::adjustment(std::size_t i) const {
  if (tree_.empty()) return 0;
  int sum = 0;
  // Each step drops the lowest set bit of k. For i = 5, k runs 6, 4, 0, adding tree_[5] (entries 4
  // and 5) and tree_[3] (entries 0 to 3).
  for (std::size_t k = (i < diff_.size() ? i : diff_.size() - 1) + 1; k > 0; k -= k & (~k + 1)) sum += tree_[k - 1];
  return sum;
}

void Output::adjust(std::size_t i, int delta) {
  if (i >= diff_.size()) {
    // Grow (doubling) and rebuild the tree from the plain array.
    std::size_t n = diff_.empty() ? 1024 : diff_.size();
    while (n <= i) n *= 2;
    diff_.resize(n, 0);
    tree_.assign(n, 0);
    // Each node hands its finished sum to its parent, so the rebuild takes one pass.
    for (std::size_t k = 1; k <= n; ++k) {
      tree_[k - 1] += diff_[k - 1];
      const std::size_t parent = k + (k & (~k + 1));
      if (parent <= n) tree_[parent - 1] += tree_[k - 1];
    }
  }
  diff_[i] += delta;
  // Adding the lowest set bit visits the nodes that cover entry i: for i = 4, k runs 5, 6, 8 and
  // so on.
  for (std::size_t k = i + 1; k <= tree_.size(); k += k & (~k + 1)) tree_[k - 1] += delta;
}

void Output::lowerIndent(std::size_t from) {
  const std::size_t n = lines_.size();
  if (from >= n) return;
  adjust(from, -1);
  adjust(n, +1);
}

void Output::setIndent(int level, int align) {
  nextLevel_ = level;
  nextAlign_ = align;
  Line& line = lines_.back();
  // A line that already holds text keeps its indent; the new values wait for the next line.
  if (text_.size() != line.begin) return;
  if (lines_.size() > 1) {
    setLevel(lines_.size() - 1, level);
    line.align = alignOf(align);
  } else {
    setLevel(0, 0);
    line.align = 0;
  }
}

void Output::trim(bool deep) {
  auto trimLast = [this] {
    Line& line = lines_.back();
    std::size_t keep = line.tokenEnd > line.begin ? line.tokenEnd : line.begin;
    while (text_.size() > keep && text_.back() == ' ') text_.pop_back();
    // lastPiece may have pointed at a space just removed, and must not lie past the end of the
    // text.
    if (line.lastPiece > text_.size()) line.lastPiece = static_cast<std::uint32_t>(text_.size());
  };
  trimLast();
  while (deep && lines_.size() > 1 && justAddedNewline()) {
    // An empty line owns no text, so dropping its record is enough. The line before it becomes the
    // last one and is trimmed in turn.
    lines_.pop_back();
    trimLast();
  }
}

void Output::dropEmptyCurrentLine() {
  if (lines_.size() > 1 && justAddedNewline()) lines_.pop_back();
}

std::string_view Output::lastPiece(std::size_t i) const {
  const std::size_t end = lineEnd(i);
  const std::size_t from = lines_[i].lastPiece < end ? lines_[i].lastPiece : end;
  return std::string_view(text_).substr(from, end - from);
}

void Output::ensureEmptyLineAbove(char startsWith, char endsWith) {
  if (lines_.size() < 2) return;
  // The decrement in the test makes the first index examined the line before the current one.
  for (std::size_t index = lines_.size() - 1; index-- > 0;) {
    if (lineEmpty(index)) return;
    const bool startsMatch = text_[lineBegin(index)] == startsWith;
    const std::string_view last = lastPiece(index);
    const bool endsMatch = last.size() == 1 && last[0] == endsWith;
    if (!startsMatch && !endsMatch) {
      const std::uint32_t at = static_cast<std::uint32_t>(lineBegin(index + 1));
      // The new record begins where the following line begins, so it is empty and no text has to
      // move.
      lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index + 1), Line{at, at, at, 0, 0, 0});
      return;
    }
  }
}

std::optional<qb::Failure> Output::settle(std::string_view eol) {
  eol_ = std::string(eol);
  trim(true);
  // Line feeds at the end of the last piece (a comment or raw block that ended with one).
  while (text_.size() > lines_.back().begin && text_.back() == '\n') text_.pop_back();
  // Cutting line feeds can leave lastPiece past the end of the text; this pulls it back.
  trim(false);

  std::size_t size = 0, feeds = 0;
  for (char c : text_) feeds += c == '\n';
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // write() gives these lines no indent, so none is counted.
    if (lineEmpty(i) || lines_[i].raw) continue;
    size += base_.size() + static_cast<std::size_t>(indentSize_) * static_cast<std::size_t>(levelOf(i)) + lines_[i].align;
    if (size > kMaxOutputBytes) break;
  }
  size += text_.size() + (lines_.size() - 1 + feeds) * eol.size();
  if (size > kMaxOutputBytes) return qb::Failure::plain("The formatted text would be larger than 256 MB.");
  size_ = size;
  // The range adjustments are folded into the levels once, so that writing reads each line alone.
  if (!tree_.empty()) {
    for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i].level = levelOf(i);
    // With the tree empty adjustment() returns 0, so the folded levels are not lowered a second
    // time.
    diff_ = {};
    tree_ = {};
  }
  return std::nullopt;
}

void Output::write(const std::function<void(std::string_view)>& sink) const {
  // Pieces are gathered into one block before each call: lines are short, and indents are made here.
  constexpr std::size_t kBlock = 64 * 1024;
  std::string block;
  block.reserve(kBlock);
  auto put = [&](std::string_view piece) {
    if (block.size() + piece.size() > kBlock) {
      // The block is cleared after this call, so the sink has to use or copy the view before it
      // returns.
      if (!block.empty()) sink(block);
      block.clear();
      // A piece this large bypasses the block, which was flushed just above, so the order of the
      // text holds.
      if (piece.size() >= kBlock) {
        sink(piece);
        return;
      }
    }
    block.append(piece);
  };
  auto spaces = [&](std::size_t n) {
    static constexpr char kSpaces[] = "                                                                ";
    while (n) {
      const std::size_t k = n < sizeof kSpaces - 1 ? n : sizeof kSpaces - 1;
      put(std::string_view(kSpaces, k));
      n -= k;
    }
  };
  const std::string_view eol = eol_;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The line ending goes between lines, so none follows the last.
    if (i) put(eol);
    if (lineEmpty(i)) continue;
    if (!lines_[i].raw) {
      put(base_);
      spaces(static_cast<std::size_t>(indentSize_) * static_cast<std::size_t>(levelOf(i)) + lines_[i].align);
    }
    const std::string_view t = lineText(i);
    if (eol == "\n") {
      put(t);
    } else {
      // A piece such as a block comment can contain line feeds. With "\r\n" as the ending, "a\nb"
      // goes out as "a", "\r\n", "b".
      for (std::size_t p = 0; p < t.size();) {
        const std::size_t nl = t.find('\n', p);
        if (nl == std::string_view::npos) {
          put(t.substr(p));
          break;
        }
        put(t.substr(p, nl - p));
        put(eol);
        p = nl + 1;
      }
    }
  }
  if (!block.empty()) sink(block);
}

std::string Output::joined() const {
  std::string out;
  out.reserve(size_);
  write([&out](std::string_view piece) { out.append(piece); });
  return out;
}

qb::Result<std::string> Output::finish(std::string_view eol) {
  if (std::optional<qb::Failure> failed = settle(eol)) return std::move(*failed);
  return joined();
}

}  // namespace qb::beautify
