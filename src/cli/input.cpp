// Reading standard input (mapped or read in large blocks) and the SIMD UTF-8 check (see input.h).
#include "cli/input.h"

#include <simdjson.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace qb::cli {

namespace {

// The first block read from a descriptor of unknown size; the buffer doubles from there.
constexpr std::size_t kFirstBlock = 1u << 20;

// From this size on the UTF-8 check is split over threads; below it one thread finishes before
// another would have started.
constexpr std::size_t kParallelCheckFrom = 8u << 20;
constexpr unsigned kMaxCheckThreads = 8;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

InputBytes::InputBytes(InputBytes&& other) noexcept { *this = std::move(other); }

InputBytes& InputBytes::operator=(InputBytes&& other) noexcept {
  if (this != &other) {
    clear();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapping_ = std::exchange(other.mapping_, nullptr);
    mappedBytes_ = std::exchange(other.mappedBytes_, 0);
    buffer_ = std::exchange(other.buffer_, nullptr);
  }
  return *this;
}

InputBytes::~InputBytes() { clear(); }

void InputBytes::clear() {
  if (mapping_) munmap(mapping_, mappedBytes_);
  std::free(buffer_);
  data_ = nullptr;
  size_ = 0;
  mapping_ = nullptr;
  mappedBytes_ = 0;
  buffer_ = nullptr;
}

bool InputBytes::readAll(int fd, std::string* reason) {
  clear();
  struct stat st{};
  if (fstat(fd, &st) != 0) {
    *reason = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    *reason = std::strerror(EISDIR);
    return false;
  }

  // A regular file with a size: map it from the current offset to its end.
  const off_t at = S_ISREG(st.st_mode) ? lseek(fd, 0, SEEK_CUR) : -1;
  if (at >= 0 && st.st_size > at) {
    const long page = sysconf(_SC_PAGESIZE);
    const off_t start = at - at % page;
    const std::size_t length = static_cast<std::size_t>(st.st_size - start);
    void* region = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, start);
    if (region != MAP_FAILED) {
      madvise(region, length, MADV_SEQUENTIAL);
      mapping_ = region;
      mappedBytes_ = length;
      data_ = static_cast<const char*>(region) + (at - start);
      size_ = static_cast<std::size_t>(st.st_size - at);
      lseek(fd, st.st_size, SEEK_SET);
      return true;
    }
    // Not mappable (some file systems): read it like a pipe below.
  }

  std::size_t capacity = kFirstBlock, used = 0;
  if (at >= 0 && st.st_size > at) capacity = static_cast<std::size_t>(st.st_size - at) + 1;
  buffer_ = static_cast<char*>(std::malloc(capacity));
  if (!buffer_) {
    *reason = std::strerror(ENOMEM);
    return false;
  }
  for (;;) {
    if (used == capacity) {
      char* grown = static_cast<char*>(std::realloc(buffer_, capacity * 2));
      if (!grown) {
        *reason = std::strerror(ENOMEM);
        return false;
      }
      buffer_ = grown;
      capacity *= 2;
    }
    const ssize_t n = read(fd, buffer_ + used, capacity - used);
    if (n > 0) {
      used += static_cast<std::size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      *reason = std::strerror(errno);
      return false;
    }
  }
  data_ = buffer_;
  size_ = used;
  return true;
}

bool validUtf8(std::string_view bytes) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = std::min({cores, kMaxCheckThreads, static_cast<unsigned>(bytes.size() / kParallelCheckFrom + 1)});
  if (threads <= 1) return simdjson::validate_utf8(bytes.data(), bytes.size());

  // Slice ends move forward past continuation bytes, so every slice starts at the first byte of a
  // character; a sequence cut short or too long still fails in the slice that holds it.
  std::vector<std::size_t> cuts = {0};
  for (unsigned t = 1; t < threads; ++t) {
    std::size_t cut = std::max(cuts.back(), bytes.size() / threads * t);
    while (cut < bytes.size() && isContinuation(bytes[cut])) ++cut;
    cuts.push_back(cut);
  }
  cuts.push_back(bytes.size());

  std::atomic<bool> valid{true};
  auto check = [&](std::size_t from, std::size_t to) {
    if (!simdjson::validate_utf8(bytes.data() + from, to - from)) valid.store(false, std::memory_order_relaxed);
  };
  std::vector<std::thread> workers;
  for (std::size_t i = 1; i + 1 < cuts.size(); ++i) {
    try {
      workers.emplace_back(check, cuts[i], cuts[i + 1]);
    } catch (const std::system_error&) {
      check(cuts[i], cuts[i + 1]);  // no thread to be had: this slice on the calling thread
    }
  }
  check(cuts[0], cuts[1]);
  for (std::thread& w : workers) w.join();
  return valid.load();
}

}  // namespace qb::cli
