// The output model: one text buffer, line records pointing into it, the indent applied at the end.

#include "tools/format/beautifier/output.h"

namespace qb::beautify {

Output::Output(std::string_view baseIndent, int indentSize, std::size_t expectedSize)
    : base_(baseIndent), indentSize_(indentSize) {
  text_.reserve(expectedSize + expectedSize / 4 + 16);
  lines_.reserve(expectedSize / 24 + 4);
  lines_.push_back({0, 0, 0, 0, 0});
}

void Output::add(std::string_view piece) {
  Line& line = lines_.back();
  if (spaceBefore && text_.size() != line.begin) text_.push_back(' ');
  line.lastPiece = text_.size();
  text_.append(piece);
  if (piece != " ") line.tokenEnd = text_.size();
  spaceBefore = false;
}

void Output::addRaw(std::string_view piece) {
  Line& line = lines_.back();
  line.lastPiece = text_.size();
  text_.append(piece);
  line.tokenEnd = text_.size();
}

bool Output::newLine(bool force) {
  if (isEmpty() || (!force && justAddedNewline())) return false;
  const std::size_t end = text_.size();
  lines_.push_back({end, end, end, nextLevel_, nextAlign_});
  return true;
}

void Output::setIndent(int level, int align) {
  nextLevel_ = level;
  nextAlign_ = align;
  Line& line = lines_.back();
  if (text_.size() != line.begin) return;
  if (lines_.size() > 1) {
    line.level = level;
    line.align = align;
  } else {
    line.level = 0;
    line.align = 0;
  }
}

void Output::trim(bool deep) {
  auto trimLast = [this] {
    Line& line = lines_.back();
    std::size_t keep = line.tokenEnd > line.begin ? line.tokenEnd : line.begin;
    while (text_.size() > keep && text_.back() == ' ') text_.pop_back();
    if (line.lastPiece > text_.size()) line.lastPiece = text_.size();
  };
  trimLast();
  while (deep && lines_.size() > 1 && justAddedNewline()) {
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
  for (std::size_t index = lines_.size() - 1; index-- > 0;) {
    if (lineEmpty(index)) return;
    const bool startsMatch = text_[lineBegin(index)] == startsWith;
    const std::string_view last = lastPiece(index);
    const bool endsMatch = last.size() == 1 && last[0] == endsWith;
    if (!startsMatch && !endsMatch) {
      const std::size_t at = lineBegin(index + 1);
      lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index + 1), Line{at, at, at, 0, 0});
      return;
    }
  }
}

qb::Result<std::string> Output::finish(std::string_view eol) {
  trim(true);
  // Line feeds at the end of the last piece (a comment or raw block that ended with one).
  while (text_.size() > lines_.back().begin && text_.back() == '\n') text_.pop_back();
  trim(false);

  std::size_t size = 0, feeds = 0;
  for (char c : text_) feeds += c == '\n';
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lineEmpty(i) || lines_[i].level < 0) continue;
    size += base_.size() + static_cast<std::size_t>(indentSize_) * static_cast<std::size_t>(lines_[i].level) +
            static_cast<std::size_t>(lines_[i].align);
    if (size > kMaxOutputBytes) break;
  }
  size += text_.size() + (lines_.size() - 1 + feeds) * eol.size();
  if (size > kMaxOutputBytes) return qb::Failure::plain("The formatted text would be larger than 256 MB.");

  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i) out.append(eol);
    if (lineEmpty(i)) continue;
    if (lines_[i].level >= 0) {
      out.append(base_);
    out.append(static_cast<std::size_t>(indentSize_) * static_cast<std::size_t>(lines_[i].level) +
                   static_cast<std::size_t>(lines_[i].align),
               ' ');
    }
    const std::string_view t = lineText(i);
    if (eol == "\n") {
      out.append(t);
    } else {
      for (std::size_t p = 0; p < t.size();) {
        const std::size_t nl = t.find('\n', p);
        if (nl == std::string_view::npos) {
          out.append(t.substr(p));
          break;
        }
        out.append(t.substr(p, nl - p));
        out.append(eol);
        p = nl + 1;
      }
    }
  }
  return out;
}

}  // namespace qb::beautify
