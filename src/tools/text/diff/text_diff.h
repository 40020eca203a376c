#pragma once
// The text diff tool's engine: two texts and a mode in, the rows of the diff panel (or one of its
// notices) out. Stages: tokenize both texts (diff_tokens.h); give every distinct token a number, so
// the search compares integers; search the shortest edit script (myers.h); turn its runs into changes
// (a kind and the text of its tokens, taken from the modified text for common runs); cut the changes
// into rows by the mode's rule.
//
// Rows, line mode: one trailing line break ("\n" or "\r\n") is dropped from a change's text and the
// rest is split at line breaks; empty pieces are no rows, so blank lines are never shown or counted.
// Word mode: each change is one row.

#include <cstddef>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "tools/text/diff/diff_tokens.h"
#include "tools/text/diff/myers.h"

namespace qb::diff {

enum class Kind { Add, Del, Ctx };

struct Change {
  Kind kind;
  std::string_view text;  // a view into the original (Del) or the modified text (Add, Ctx)
  bool operator==(const Change&) const = default;
};

struct Row {
  Kind kind;
  std::string text;
  bool operator==(const Row&) const = default;
};

enum class Outcome {
  Rows,          // the diff panel with `rows`
  Identical,     // both texts non-empty, nothing added or removed: "The two texts are identical"
  Empty,         // nothing to show: "Type here…"
  TooDifferent,  // the search would need more memory than its budget: our own notice
  Stopped,       // a stop request ended the search (the view has a newer input)
};

struct Diff {
  Outcome outcome = Outcome::Empty;
  std::vector<Row> rows;
  std::size_t added = 0;    // Add rows
  std::size_t removed = 0;  // Del rows
};

// The changes between two texts, or the search's reason for having none (status not Done).
struct Changes {
  SearchStatus status = SearchStatus::Done;
  std::vector<Change> changes;
};
Changes changes(std::string_view original, std::string_view modified, Mode mode,
                std::size_t memoryBudget = kDefaultMemoryBudget, std::stop_token stop = {});

std::vector<Row> rowsOf(const std::vector<Change>& changes, Mode mode);

Diff diffTexts(std::string_view original, std::string_view modified, Mode mode,
               std::size_t memoryBudget = kDefaultMemoryBudget, std::stop_token stop = {});

// "add", "del", "ctx".
const char* kindId(Kind kind);

}  // namespace qb::diff
