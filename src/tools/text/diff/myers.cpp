// The forward search and its step record. Stages: follow the common prefix; for D = 1, 2, ... extend
// every searched diagonal from its neighbours and record how; stop at the first path that reaches both
// ends; walk the record back from there to the start, giving the script in reverse.
#include "tools/text/diff/myers.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <memory>

namespace qb::diff {

namespace {

// An append-only array in fixed chunks: it grows without the doubling (and copying) of a vector, so
// its size stays close to what it holds and the budget check sees the real figure.
constexpr std::size_t kRecordChunkBytes = std::size_t{256} << 10;

template <class T>
class ChunkedArray {
 public:
  static constexpr std::size_t kChunk = kRecordChunkBytes / sizeof(T);

  void push_back(T value) {
    if (size_ % kChunk == 0) chunks_.push_back(std::make_unique<T[]>(kChunk));
    chunks_.back()[size_ % kChunk] = value;
    ++size_;
  }
  T& back() { return chunks_.back()[(size_ - 1) % kChunk]; }
  T operator[](std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
  std::size_t size() const { return size_; }
  std::size_t bytes() const { return chunks_.size() * kChunk * sizeof(T) + chunks_.capacity() * sizeof(void*); }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

// Two-bit codes of one diagonal in one step.
enum : unsigned { kEmpty = 0, kInsert = 1, kRemove = 2, kSnake = 3 };

// The record of every step: rows of two-bit codes packed 32 to a word, and a byte stream of
// varints, one per kSnake entry, in entry order.
class StepRecord {
 public:
  struct Step {
    bool insertion;
    std::size_t snake;
  };

  void beginRow(std::int64_t lo) { rows_.push_back({lo, entries_, 0, snakeBytes_.size()}); }

  void push(unsigned code) {
    if ((entries_ & 31) == 0) codes_.push_back(0);
    codes_.back() |= static_cast<std::uint64_t>(code) << ((entries_ & 31) * 2);
    ++entries_;
    ++rows_.back().count;
  }

  void pushEdit(bool insertion, std::size_t snake) {
    if (snake == 0) {
      push(insertion ? kInsert : kRemove);
      return;
    }
    push(kSnake);
    std::uint64_t v = (static_cast<std::uint64_t>(snake) << 1) | (insertion ? 1u : 0u);
    while (v >= 0x80) {
      snakeBytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    snakeBytes_.push_back(static_cast<std::uint8_t>(v));
  }

  std::size_t bytes() const {
    return codes_.bytes() + snakeBytes_.bytes() + rows_.capacity() * sizeof(Row);
  }

  // How the path on diagonal k of step d was made.
  Step at(std::size_t d, std::int64_t k) const {
    const Row& row = rows_[d];
    const std::uint64_t entry = row.first + static_cast<std::uint64_t>((k - row.lo) / 2);
    const unsigned c = code(entry);
    if (c != kSnake) return {c == kInsert, 0};
    std::size_t skip = snakesBetween(row.first, entry);
    std::size_t pos = row.snakes;
    while (skip > 0) {
      if ((snakeBytes_[pos] & 0x80) == 0) --skip;
      ++pos;
    }
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      const std::uint8_t byte = snakeBytes_[pos++];
      v |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) break;
    }
    return {(v & 1) != 0, static_cast<std::size_t>(v >> 1)};
  }

 private:
  struct Row {
    std::int64_t lo;        // lowest diagonal of the row; entries are lo, lo+2, ...
    std::uint64_t first;    // index of the row's first entry
    std::uint64_t count;
    std::size_t snakes;     // offset of the row's first varint
  };

  unsigned code(std::uint64_t entry) const {
    return static_cast<unsigned>(codes_[entry >> 5] >> ((entry & 31) * 2)) & 3u;
  }

  // Number of kSnake entries in [from, to).
  std::size_t snakesBetween(std::uint64_t from, std::uint64_t to) const {
    std::size_t n = 0;
    while (from < to) {
      const std::uint64_t word = codes_[from >> 5];
      const unsigned lo = static_cast<unsigned>(from & 31);
      const unsigned hi = static_cast<unsigned>(std::min<std::uint64_t>(32, lo + (to - from)));
      std::uint64_t both = word & (word >> 1) & 0x5555555555555555ull;  // low bit of each kSnake pair
      const std::uint64_t mask = (hi == 32 ? ~0ull : ((1ull << (hi * 2)) - 1)) & ~((1ull << (lo * 2)) - 1);
      both &= mask;
      n += static_cast<std::size_t>(std::popcount(both));
      from += hi - lo;
    }
    return n;
  }

  ChunkedArray<std::uint64_t> codes_;
  ChunkedArray<std::uint8_t> snakeBytes_;
  std::vector<Row> rows_;
  std::uint64_t entries_ = 0;
};

void append(std::vector<Run>& runs, Op op, std::size_t count) {
  if (count == 0) return;
  if (!runs.empty() && runs.back().op == op) runs.back().count += count;
  else runs.push_back({op, count});
}

// Walks the record back from the end point on diagonal k of step d.
std::vector<Run> pathTo(const StepRecord& record, std::size_t d, std::int64_t k, std::size_t prefix) {
  std::vector<Run> reversed;
  for (; d > 0; --d) {
    const StepRecord::Step step = record.at(d, k);
    append(reversed, Op::Common, step.snake);
    append(reversed, step.insertion ? Op::Insert : Op::Remove, 1);
    k += step.insertion ? 1 : -1;
  }
  append(reversed, Op::Common, prefix);
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

}  // namespace

Search shortestEdit(std::span<const std::uint32_t> a, std::span<const std::uint32_t> b,
                    std::size_t memoryBudget, std::stop_token stop) {
  Search result;
  const std::int64_t n = static_cast<std::int64_t>(a.size());
  const std::int64_t m = static_cast<std::int64_t>(b.size());
  if (a.size() >= INT32_MAX / 4 || b.size() >= INT32_MAX / 4) {
    result.status = SearchStatus::OverBudget;
    return result;
  }

  std::int64_t prefix = 0;
  while (prefix < n && prefix < m && a[static_cast<std::size_t>(prefix)] == b[static_cast<std::size_t>(prefix)])
    ++prefix;
  if (prefix >= n && prefix >= m) {
    append(result.runs, Op::Common, static_cast<std::size_t>(prefix));
    return result;
  }

  // Furthest position in `a` of the path on each diagonal (-1: none), indexed k + offset.
  const std::int64_t offset = m + 2;
  std::vector<std::int32_t> frontier(static_cast<std::size_t>(n + m + 5), -1);
  auto at = [&](std::int64_t k) -> std::int32_t& { return frontier[static_cast<std::size_t>(k + offset)]; };
  at(0) = static_cast<std::int32_t>(prefix);

  StepRecord record;
  record.beginRow(0);
  record.pushEdit(false, 0);  // step 0 holds the prefix, which pathTo adds itself

  std::int64_t prevLo = 0, prevHi = 0;  // diagonals searched in the previous step
  std::int64_t minK = -m, maxK = n;     // narrowed as paths use up `b` (below) or `a` (above)
  for (std::int64_t d = 1;; ++d) {
    if (stop.stop_requested()) {
      result.status = SearchStatus::Stopped;
      result.editLength = static_cast<std::size_t>(d - 1);
      result.recordBytes = record.bytes();
      return result;
    }
    std::int64_t lo = std::max(-d, minK);
    if ((lo + d) & 1) ++lo;
    record.beginRow(lo);
    std::int64_t last = lo - 2;
    for (std::int64_t k = lo; k <= std::min(d, maxK); k += 2) {
      last = k;
      const std::int64_t removeX = (k - 1 >= prevLo && k - 1 <= prevHi) ? at(k - 1) : -1;
      const std::int64_t addX = (k + 1 >= prevLo && k + 1 <= prevHi) ? at(k + 1) : -1;
      const bool canRemove = removeX >= 0 && removeX < n;
      const bool canAdd = addX >= 0 && addX - (k + 1) < m;
      if (!canAdd && !canRemove) {
        at(k) = -1;
        record.push(kEmpty);
        continue;
      }
      const bool insertion = !canRemove || (canAdd && addX > removeX);
      std::int64_t x = insertion ? addX : removeX + 1;
      std::int64_t y = x - k;
      const std::int64_t start = x;
      while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) ++x, ++y;
      at(k) = static_cast<std::int32_t>(x);
      record.pushEdit(insertion, static_cast<std::size_t>(x - start));
      if (x >= n && y >= m) {
        result.runs = pathTo(record, static_cast<std::size_t>(d), k, static_cast<std::size_t>(prefix));
        result.editLength = static_cast<std::size_t>(d);
        result.recordBytes = record.bytes();
        return result;
      }
      if (x >= n) maxK = std::min(maxK, k - 1);
      if (y >= m) minK = std::max(minK, k + 1);
    }
    prevLo = lo;
    prevHi = last;
    // Leave room for the next row: it allocates at most a chunk of codes and one of snakes unless it
    // is extremely wide (over a million diagonals).
    if (record.bytes() + frontier.size() * sizeof(std::int32_t) + 2 * kRecordChunkBytes > memoryBudget) {
      result.status = SearchStatus::OverBudget;
      result.editLength = static_cast<std::size_t>(d);
      result.recordBytes = record.bytes();
      return result;
    }
  }
}

}  // namespace qb::diff
