#pragma once
// A shortest edit script between two token sequences by the forward greedy O(ND) search, with the
// tie rules that fix which of several shortest scripts comes out:
//   - k = position in `a` minus position in `b`; step D looks at k = -D, -D+2, ..., D;
//   - a diagonal takes an insertion from k+1 when the path on k-1 cannot remove (it has used up `a`)
//     or when the path on k+1 has gone strictly further through `a`; otherwise a removal from k-1;
//     a diagonal whose neighbours cannot move stays empty;
//   - after the edit the path follows equal tokens; the first path to reach both ends wins;
//   - once a path on k has used up `a`, diagonals above k are no longer searched (below k, `b`).
//
// Memory. The search keeps the current frontier (one position per diagonal) and, for the way back,
// a compact record of every step: two bits per diagonal (empty, insertion, removal, or "see the
// snake list") and, only for diagonals that followed equal tokens, a varint of the snake's length and
// direction. The record grows about as D^2 / 4 bytes; `memoryBudget` caps it, and the search gives up
// with OverBudget rather than take the machine's memory. A stop request ends it between steps.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stop_token>
#include <vector>

namespace qb::diff {

enum class Op : std::uint8_t { Common, Insert, Remove };

struct Run {
  Op op;
  std::size_t count;
  bool operator==(const Run&) const = default;
};

enum class SearchStatus { Done, OverBudget, Stopped };

struct Search {
  SearchStatus status = SearchStatus::Done;
  std::vector<Run> runs;        // path order; neighbouring runs of one op merged
  std::size_t editLength = 0;   // D of the script (or the last step reached)
  std::size_t recordBytes = 0;  // size of the step record at the end
};

// 64 MiB: a script of about 16,000 edits.
inline constexpr std::size_t kDefaultMemoryBudget = std::size_t{64} << 20;

Search shortestEdit(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                    std::size_t memoryBudget = kDefaultMemoryBudget, std::stop_token stop = {});

}  // namespace qb::diff
