// The search itself: on many small random sequences the script must turn `a` into `b` and be as
// short as an LCS table says; a small budget must stop it on texts that differ everywhere; its step
// record must give the same script whether snakes are long or absent.
#include "tools/text/diff/myers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using namespace qb::diff;

std::size_t lcs(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  std::vector<std::vector<std::size_t>> t(a.size() + 1, std::vector<std::size_t>(b.size() + 1, 0));
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j)
      t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
  return t[a.size()][b.size()];
}

// Applies the script to `a`; returns false when it reads past an end or a common token differs.
bool apply(const std::vector<qb::diff::Run>& runs, const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
           std::size_t* edits) {
  std::size_t x = 0, y = 0;
  *edits = 0;
  for (const qb::diff::Run& r : runs) {
    if (r.count == 0) return false;
    for (std::size_t i = 0; i < r.count; ++i) {
      if (r.op == Op::Common) {
        if (x >= a.size() || y >= b.size() || a[x] != b[y]) return false;
        ++x, ++y;
      } else if (r.op == Op::Insert) {
        if (y >= b.size()) return false;
        ++y, ++*edits;
      } else {
        if (x >= a.size()) return false;
        ++x, ++*edits;
      }
    }
  }
  return x == a.size() && y == b.size();
}

TEST(Myers, RandomSequencesGetAShortestValidScript) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 3000; ++round) {
    const unsigned alphabet = 1 + rng() % 4;
    std::vector<std::uint32_t> a(rng() % 14), b(rng() % 14);
    for (auto& t : a) t = rng() % alphabet;
    for (auto& t : b) t = rng() % alphabet;
    const Search s = shortestEdit(a, b);
    ASSERT_EQ(s.status, SearchStatus::Done);
    std::size_t edits = 0;
    ASSERT_TRUE(apply(s.runs, a, b, &edits)) << "round " << round;
    EXPECT_EQ(edits, a.size() + b.size() - 2 * lcs(a, b)) << "round " << round;
    EXPECT_EQ(s.editLength, edits);
    for (std::size_t i = 1; i < s.runs.size(); ++i) EXPECT_NE(s.runs[i].op, s.runs[i - 1].op);
  }
}

TEST(Myers, LongSnakesSurviveTheCompactRecord) {
  // Long common stretches between scattered edits: snake lengths need several varint bytes.
  std::vector<std::uint32_t> a, b;
  for (std::uint32_t i = 0; i < 200000; ++i) {
    a.push_back(i);
    if (i % 20011 == 5) b.push_back(1000000 + i);
    else b.push_back(i);
  }
  const Search s = shortestEdit(a, b);
  ASSERT_EQ(s.status, SearchStatus::Done);
  std::size_t edits = 0;
  ASSERT_TRUE(apply(s.runs, a, b, &edits));
  EXPECT_EQ(edits, 20u);
}

TEST(Myers, TieTakesTheRemovalFirst) {
  const std::vector<std::uint32_t> a = {1}, b = {2};
  const Search s = shortestEdit(a, b);
  EXPECT_EQ(s.runs, (std::vector<qb::diff::Run>{{Op::Remove, 1}, {Op::Insert, 1}}));
}

TEST(Myers, EmptySides) {
  const std::vector<std::uint32_t> none, some = {1, 2};
  EXPECT_TRUE(shortestEdit(none, none).runs.empty());
  EXPECT_EQ(shortestEdit(none, some).runs, (std::vector<qb::diff::Run>{{Op::Insert, 2}}));
  EXPECT_EQ(shortestEdit(some, none).runs, (std::vector<qb::diff::Run>{{Op::Remove, 2}}));
  EXPECT_EQ(shortestEdit(some, some).runs, (std::vector<qb::diff::Run>{{Op::Common, 2}}));
}

TEST(Myers, BudgetStopsASearchThatWouldGrowPastIt) {
  std::vector<std::uint32_t> a(4000), b(4000);
  for (std::uint32_t i = 0; i < 4000; ++i) a[i] = i, b[i] = 10000 + i;
  const Search small = shortestEdit(a, b, std::size_t{2} << 20);
  EXPECT_EQ(small.status, SearchStatus::OverBudget);
  EXPECT_LE(small.recordBytes, std::size_t{2} << 20);
  const Search full = shortestEdit(a, b);
  EXPECT_EQ(full.status, SearchStatus::Done);
  EXPECT_EQ(full.editLength, 8000u);
}

}  // namespace
