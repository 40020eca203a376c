#pragma once
// Making a large result string fast. `makeString(size, fill)` hands `fill(char*)` the string's
// storage, not zeroed first where the standard library allows it (C++23's resize_and_overwrite:
// compile the caller's file with -std=c++2b to get it), and `fill` returns how many bytes it wrote.
// On Linux a large buffer is asked for huge pages before it is first touched: a 100 MB result then
// takes some fifty page faults instead of twenty-five thousand, and is freed as fast. The string
// type and its layout are the same in every language mode.

#include <cstddef>
#include <cstdint>
#include <string>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qb::text {

inline void preferHugePages([[maybe_unused]] char* p, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::size_t kHuge = std::size_t{1} << 21;
  if (size < 4 * kHuge) return;
  const auto begin = (reinterpret_cast<std::uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(p) + size) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

template <class Fill>
std::string makeString(std::size_t size, Fill fill) {
  std::string out;
#if defined(__cpp_lib_string_resize_and_overwrite)
  out.resize_and_overwrite(size, [&](char* p, std::size_t n) {
    preferHugePages(p, n);
    return fill(p);
  });
#else
  out.resize(size);
  out.resize(fill(out.data()));
#endif
  return out;
}

}  // namespace qb::text
