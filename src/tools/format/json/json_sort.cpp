// Key sorting: the name keys of every object ordered by ICU collation, stable.
//
// Collating is the costly part, and documents repeat the same keys in many objects. So each distinct
// key is collated once: distinct keys get an ICU sort key, are ranked by comparing sort keys (keys
// that collate as equal share a rank), and every object then orders its members by rank with a
// stable sort. Integer keys stay first, in ascending order, as the parser put them. No recursion:
// the parser has listed every object that has two name keys or more.

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <unordered_map>

#include "tools/format/json/json_tree.h"

namespace qb::json::detail {
namespace {

// WTF-8 to UTF-16 code units (lone surrogates stay single units).
void toUtf16(std::string_view s, std::u16string& out) {
  out.clear();
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  while (p < end) {
    unsigned char c = *p;
    std::uint32_t cp;
    if (c < 0x80) {
      cp = c;
      p += 1;
    } else if (c < 0xE0) {
      cp = (std::uint32_t(c & 0x1F) << 6) | (p[1] & 0x3F);
      p += 2;
    } else if (c < 0xF0) {
      cp = (std::uint32_t(c & 0x0F) << 12) | (std::uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F);
      p += 3;
    } else {
      cp = (std::uint32_t(c & 0x07) << 18) | (std::uint32_t(p[1] & 0x3F) << 12) |
           (std::uint32_t(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
      p += 4;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
}

}  // namespace

bool sortKeys(Tree& tree, const std::string& locale, Failure& failure) {
  if (tree.objects.empty()) return true;

  UErrorCode status = U_ZERO_ERROR;
  icu::Locale where = (locale.empty() || locale == "root") ? icu::Locale::getRoot()
                                                            : icu::Locale::createCanonical(locale.c_str());
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(where, status));
  if (U_FAILURE(status) || !collator) {
    failure.message = "Key sorting is unavailable (no collation for \"" + locale + "\")";
    return false;
  }

  // Distinct name keys, and each member's key id (only members in the listed objects' name ranges).
  std::unordered_map<std::string_view, std::uint32_t> ids;
  std::vector<std::string_view> keys;
  std::vector<std::uint32_t> memberKey(tree.members.size());
  for (const ObjectRun& run : tree.objects) {
    for (std::uint32_t i = run.firstName; i < run.count; ++i) {
      std::size_t m = run.offset + i;
      auto [it, inserted] = ids.try_emplace(tree.text(tree.members[m].key), std::uint32_t(keys.size()));
      if (inserted) keys.push_back(it->first);
      memberKey[m] = it->second;
    }
  }

  // Sort keys of the distinct keys, then their ranks.
  std::vector<std::uint8_t> bytes;
  std::vector<std::pair<std::size_t, std::size_t>> spans(keys.size());  // offset, length in `bytes`
  std::u16string utf16;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    toUtf16(keys[k], utf16);
    std::size_t offset = bytes.size();
    std::size_t room = utf16.size() * 4 + 16;
    bytes.resize(offset + room);
    auto length = std::size_t(collator->getSortKey(reinterpret_cast<const UChar*>(utf16.data()),
                                                   std::int32_t(utf16.size()), bytes.data() + offset,
                                                   std::int32_t(room)));
    if (length > room) {
      bytes.resize(offset + length);
      collator->getSortKey(reinterpret_cast<const UChar*>(utf16.data()), std::int32_t(utf16.size()),
                           bytes.data() + offset, std::int32_t(length));
    }
    bytes.resize(offset + length);
    spans[k] = {offset, length};
  }
  auto compare = [&](std::uint32_t a, std::uint32_t b) {
    const auto& [ao, al] = spans[a];
    const auto& [bo, bl] = spans[b];
    int c = std::memcmp(bytes.data() + ao, bytes.data() + bo, std::min(al, bl));
    return c != 0 ? c : (al < bl ? -1 : al > bl ? 1 : 0);
  };
  std::vector<std::uint32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return compare(a, b) < 0; });
  std::vector<std::uint32_t> rank(keys.size());
  for (std::size_t i = 0, r = 0; i < order.size(); ++i) {
    if (i > 0 && compare(order[i - 1], order[i]) != 0) ++r;
    rank[order[i]] = std::uint32_t(r);
  }

  // Every object: its name members by rank, stable.
  std::vector<std::pair<std::uint32_t, Member>> scratch;
  for (const ObjectRun& run : tree.objects) {
    std::size_t first = run.offset + run.firstName, last = run.offset + run.count;
    bool sorted = true;
    for (std::size_t m = first + 1; m < last && sorted; ++m) sorted = rank[memberKey[m - 1]] <= rank[memberKey[m]];
    if (sorted) continue;
    scratch.clear();
    for (std::size_t m = first; m < last; ++m) scratch.emplace_back(rank[memberKey[m]], tree.members[m]);
    std::stable_sort(scratch.begin(), scratch.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t m = first; m < last; ++m) tree.members[m] = scratch[m - first].second;
  }
  return true;
}

}  // namespace qb::json::detail
