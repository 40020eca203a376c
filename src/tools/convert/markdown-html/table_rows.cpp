// See table_rows.h. One pass over the lines, keeping the previous line and whether a fence is open.

#include "tools/convert/markdown-html/table_rows.h"

#include <algorithm>


namespace qb::markdown {

namespace {

std::string_view stripIndent(std::string_view line, std::size_t maxSpaces) {
  std::size_t i = 0;
  while (i < line.size() && i < maxSpaces && line[i] == ' ') ++i;
  return line.substr(i);
}

// The fence character and length when the line opens or closes a fence, else 0.
std::size_t fenceOf(std::string_view line, char& ch) {
  line = stripIndent(line, 3);
  if (line.empty() || (line[0] != '`' && line[0] != '~')) return 0;
  std::size_t n = 0;
  while (n < line.size() && line[n] == line[0]) ++n;
  if (n < 3) return 0;
  ch = line[0];
  return n;
}

// The row without its outer white space and outer pipes (a last pipe escaped by a backslash stays).
std::string_view rowBody(std::string_view row) {
  std::size_t b = 0, e = row.size();
  while (b < e && (row[b] == ' ' || row[b] == '\t')) ++b;
  while (e > b && (row[e - 1] == ' ' || row[e - 1] == '\t' || row[e - 1] == '\r')) --e;
  row = row.substr(b, e - b);
  if (!row.empty() && row.front() == '|') row.remove_prefix(1);
  if (!row.empty() && row.back() == '|' && (row.size() < 2 || row[row.size() - 2] != '\\')) row.remove_suffix(1);
  return row;
}

// Calls `cell` with each cell of a row, split at pipes that are not backslash-escaped; stops early
// when it returns false. Returns the number of cells seen.
template <class Cell>
std::size_t eachCell(std::string_view row, Cell&& cell) {
  row = rowBody(row);
  std::size_t count = 0, start = 0;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (row[i] == '\\') {
      ++i;
      continue;
    }
    if (row[i] == '|') {
      ++count;
      if (!cell(row.substr(start, i - start))) return count;
      start = i + 1;
    }
  }
  ++count;
  cell(row.substr(start));
  return count;
}

std::size_t cellCount(std::string_view row) {
  return eachCell(row, [](std::string_view) { return true; });
}

// A delimiter row: up to three spaces, then cells of hyphens with optional colons, and at least one
// pipe or more than one cell. Sets `narrow` when a cell has fewer than three hyphens-and-colons.
bool isDelimiterRow(std::string_view line, std::size_t& cellCountOut, bool& narrow) {
  const std::string_view body = stripIndent(line, 3);
  if (body.empty() || (body[0] != '|' && body[0] != '-' && body[0] != ':' && body[0] != '\t')) return false;
  if (body.find('|') == std::string_view::npos) return false;
  narrow = false;
  bool valid = true;
  const std::size_t cells = eachCell(body, [&](std::string_view c) {
    std::size_t b = 0, e = c.size();
    while (b < e && (c[b] == ' ' || c[b] == '\t')) ++b;
    while (e > b && (c[e - 1] == ' ' || c[e - 1] == '\t')) --e;
    c = c.substr(b, e - b);
    if (!c.empty() && c.front() == ':') c.remove_prefix(1);
    if (!c.empty() && c.back() == ':') c.remove_suffix(1);
    valid = !c.empty() && c.find_first_not_of('-') == std::string_view::npos;
    if (valid && c.size() < 3) narrow = true;
    return valid;
  });
  if (!valid) return false;
  cellCountOut = cells;
  return true;
}

void widen(std::string& out, std::string_view line) {
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] != '-') {
      out += line[i++];
      continue;
    }
    std::size_t n = 0;
    while (i + n < line.size() && line[i + n] == '-') ++n;
    out.append(n < 3 ? 3 : n, '-');
    i += n;
  }
}

}  // namespace

std::optional<std::string> widenTableDelimiterRows(std::string_view text) {
  // Quick exit: no row with a short run of hyphens next to a pipe can need widening.
  if (text.find('|') == std::string_view::npos || text.find('-') == std::string_view::npos) return std::nullopt;
  std::optional<std::string> out;
  std::string_view previous;
  bool previousBlank = true;
  char fenceChar = 0;
  std::size_t fenceLength = 0;  // open fence, or 0
  std::size_t copied = 0;       // bytes of `text` already in `out`
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(pos, end - pos);
    char ch = 0;
    const std::size_t fence = fenceOf(line, ch);
    if (fenceLength > 0) {
      if (fence >= fenceLength && ch == fenceChar) fenceLength = 0;
    } else if (fence > 0) {
      fenceChar = ch;
      fenceLength = fence;
    } else {
      std::size_t cells = 0;
      bool narrow = false;
      if (!previousBlank && previous.find('|') != std::string_view::npos && isDelimiterRow(line, cells, narrow) &&
          narrow && cellCount(stripIndent(previous, 3)) == cells) {
        if (!out) out.emplace().reserve(text.size() + 64);
        out->append(text.substr(copied, pos - copied));
        widen(*out, line);
        copied = end;
      }
    }
    previousBlank = std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; });
    previous = line;
    pos = next;
  }
  if (out) out->append(text.substr(copied));
  return out;
}

}  // namespace qb::markdown
