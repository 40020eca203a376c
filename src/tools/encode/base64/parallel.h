#pragma once
// Splits a large job over a few threads: `run(count, fn)` calls fn(begin, end) on consecutive slices
// of [0, count) and returns when all are done. Below kMinSlice per thread, or with one core, it calls
// fn once on the calling thread. Slices never overlap, so workers share nothing but read-only input
// and their own part of the output.
#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace qb::base64::parallel {

inline constexpr std::size_t kMinSlice = 1u << 21;  // units per thread worth a thread's start-up
inline constexpr unsigned kMaxThreads = 8;           // memory bandwidth is spent well before this

template <class Fn>
void run(std::size_t count, std::size_t unitBytes, Fn fn) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t byBytes = count * unitBytes / kMinSlice;
  const auto threads = static_cast<unsigned>(std::min<std::size_t>({cores, kMaxThreads, std::max<std::size_t>(1, byBytes)}));
  if (threads <= 1) {
    fn(std::size_t{0}, count);
    return;
  }
  const std::size_t slice = (count + threads - 1) / threads;
  std::vector<std::thread> workers;
  workers.reserve(threads - 1);
  for (unsigned t = 1; t < threads; ++t) {
    const std::size_t begin = std::min(count, t * slice), end = std::min(count, begin + slice);
    if (begin >= end) continue;
    try {
      workers.emplace_back(fn, begin, end);
    } catch (const std::system_error&) {
      fn(begin, end);  // no thread to be had: this slice runs here
    }
  }
  fn(std::size_t{0}, std::min(count, slice));
  for (std::thread& w : workers) w.join();
}

}  // namespace qb::base64::parallel
