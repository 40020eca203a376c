// Tokens are numbered through one hash table over both texts (equal tokens, equal numbers); the
// changes are cut from the texts by token offsets, so no token text is copied before the rows.
#include "tools/text/diff/text_diff.h"

#include <unordered_map>

namespace qb::diff {

namespace {

struct Numbered {
  std::vector<std::uint32_t> a, b;
};

// Numbers run from 0 in order of first appearance, `a` before `b`: with tokens x, y, x against y,
// z the result is 0, 1, 0 and 1, 2. The map's keys are views, so the texts behind both token lists
// must outlive the call.
Numbered number(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  std::unordered_map<std::string_view, std::uint32_t> ids;
  ids.reserve(a.size() + b.size());
  Numbered out;
  auto idOf = [&](std::string_view token) {
    // `ids.size()` is read before the insertion, so a new token gets the next free number; for a
    // known token `try_emplace` inserts nothing and returns the entry with its first number.
    return ids.try_emplace(token, static_cast<std::uint32_t>(ids.size())).first->second;
  };
  out.a.reserve(a.size());
  out.b.reserve(b.size());
  for (std::string_view t : a) out.a.push_back(idOf(t));
  for (std::string_view t : b) out.b.push_back(idOf(t));
  return out;
}

// The text of tokens [from, from + count) of a tokenized text: they are adjacent in it.
std::string_view span(const std::vector<std::string_view>& tokens, std::size_t from, std::size_t count) {
  // `count` must be at least 1, since the end is found through the last token of the run.
  const char* begin = tokens[from].data();
  const std::string_view& lastToken = tokens[from + count - 1];
  return {begin, static_cast<std::size_t>(lastToken.data() + lastToken.size() - begin)};
}

void addLinePieces(std::vector<Row>& rows, Kind kind, std::string_view text) {
  // "\r\n" is tested first: removing only the LF would leave a CR that the loop keeps, as it
  // strips a CR only in front of an LF. For example "a\r\n\r\nb\n" becomes "a\r\n\r\nb" and gives
  // the rows "a" and "b".
  if (text.ends_with("\r\n")) text.remove_suffix(2);
  else if (text.ends_with('\n')) text.remove_suffix(1);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t lf = text.find('\n', start);
    std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    // After the last piece `start` must pass `text.size()`, because the loop still runs when the
    // two are equal.
    std::size_t next = lf == std::string_view::npos ? text.size() + 1 : lf + 1;
    if (end > start && text[end - 1] == '\r' && lf != std::string_view::npos) --end;  // CR LF
    if (end > start) rows.push_back({kind, std::string(text.substr(start, end - start))});
    start = next;
  }
}

}  // namespace

const char* kindId(Kind kind) {
  switch (kind) {
    case Kind::Add: return "add";
    case Kind::Del: return "del";
    case Kind::Ctx: return "ctx";
  }
  return "ctx";
}

Changes changes(std::string_view original, std::string_view modified, Mode mode, std::size_t memoryBudget,
                std::stop_token stop) {
  // Tokens are never empty, so there is nothing to drop before the search.
  const std::vector<std::string_view> a = tokenize(original, mode);
  const std::vector<std::string_view> b = tokenize(modified, mode);
  const Numbered ids = number(a, b);
  const Search search = shortestEdit(ids.a, ids.b, memoryBudget, std::move(stop));
  Changes out;
  out.status = search.status;
  if (search.status != SearchStatus::Done) return out;
  // `x` and `y` are the next unread tokens of `a` and `b`. Runs arrive in path order, so a removal
  // moves only `x`, an insertion only `y`, and a common run both.
  std::size_t x = 0, y = 0;
  for (const Run& run : search.runs) {
    switch (run.op) {
      case Op::Common:
        out.changes.push_back({Kind::Ctx, span(b, y, run.count)});
        x += run.count;
        y += run.count;
        break;
      case Op::Insert:
        out.changes.push_back({Kind::Add, span(b, y, run.count)});
        y += run.count;
        break;
      case Op::Remove:
        out.changes.push_back({Kind::Del, span(a, x, run.count)});
        x += run.count;
        break;
    }
  }
  return out;
}

std::vector<Row> rowsOf(const std::vector<Change>& changes, Mode mode) {
  std::vector<Row> rows;
  for (const Change& change : changes) {
    if (mode == Mode::Line) addLinePieces(rows, change.kind, change.text);
    else if (!change.text.empty()) rows.push_back({change.kind, std::string(change.text)});
  }
  return rows;
}

Diff diffTexts(std::string_view original, std::string_view modified, Mode mode, std::size_t memoryBudget,
               std::stop_token stop) {
  Diff diff;
  // `outcome` starts as Empty, so the default result already fits two empty texts.
  if (original.empty() && modified.empty()) return diff;  // Empty
  Changes found = changes(original, modified, mode, memoryBudget, std::move(stop));
  if (found.status == SearchStatus::OverBudget) {
    diff.outcome = Outcome::TooDifferent;
    return diff;
  }
  if (found.status == SearchStatus::Stopped) {
    diff.outcome = Outcome::Stopped;
    return diff;
  }
  diff.rows = rowsOf(found.changes, mode);
  for (const Row& row : diff.rows) {
    if (row.kind == Kind::Add) ++diff.added;
    if (row.kind == Kind::Del) ++diff.removed;
  }
  // Identical is tested before Rows because equal texts usually have Ctx rows too. Empty remains
  // for cases such as "" against "\n" in line mode, where the change yields no row.
  if (!original.empty() && !modified.empty() && diff.added == 0 && diff.removed == 0)
    diff.outcome = Outcome::Identical;
  else if (!diff.rows.empty())
    diff.outcome = Outcome::Rows;
  else
    diff.outcome = Outcome::Empty;
  return diff;
}

}  // namespace qb::diff
