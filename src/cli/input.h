#pragma once
// Standard input as one block of bytes, read the cheapest way the descriptor allows, and the UTF-8
// check of large inputs.
//
// A regular file is mapped read-only (no copy; its pages come straight from the page cache); a pipe,
// a terminal or a file whose size says nothing (/proc) is read in large blocks into one buffer that
// grows by realloc, which moves no bytes for a large block (the kernel remaps it). Either way the
// tool sees a view of the bytes that stays valid while the InputBytes lives.

#include <cstddef>
#include <string>
#include <string_view>

namespace qb::cli {

class InputBytes {
 public:
  InputBytes() = default;
  InputBytes(InputBytes&& other) noexcept;
  InputBytes& operator=(InputBytes&& other) noexcept;
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;
  ~InputBytes();

  // Reads all of `fd` from its current offset and leaves the offset at the end, as a reader that
  // consumed it would. False with the system's reason in `reason` (a directory, a read error).
  bool readAll(int fd, std::string* reason);

  std::string_view view() const { return {data_, size_}; }

 private:
  void clear();
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  void* mapping_ = nullptr;      // the mapped region (page-aligned), when mapped
  std::size_t mappedBytes_ = 0;
  char* buffer_ = nullptr;       // the read buffer (malloc), when read
};

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF), checked with SIMD; a large
// input is split at character boundaries and checked on several threads.
bool validUtf8(std::string_view bytes);

}  // namespace qb::cli
