// GumboArena: the memory of one gumbo parse. gumbo makes a great many small allocations and grows its
// vectors and string buffers by allocate-copy-free, and freeing its tree afterwards walks every node;
// through malloc that is a fifth of the parse. Here small blocks are bumped out of large chunks, each
// with an 8-byte header naming its size class; a freed block goes onto its class's free list and is
// handed out again, so growing buffers do not pile up. Classes step by 16 bytes up to 256, then by
// quarters of a power of two, which keeps rounding waste under a fifth. Blocks above
// kLargeLimit come from malloc and go back to it at once (a long text's buffer doubling through the
// megabytes must not stay reserved). Dropping the arena frees everything, so the tree needs no
// gumbo_destroy_output. Every block is 16-byte aligned.
//
// One arena per parse, used by one thread; it must outlive every use of the parse's output:
//
//     qb::html::GumboArena arena;
//     GumboOptions options = kGumboDefaultOptions;
//     arena.install(options);
//     GumboOutput* out = gumbo_parse_with_options(&options, data, size);
//     ... read out ...            // no gumbo_destroy_output: the arena's destructor frees it all
//
// Built with the address sanitizer, free blocks, headers and unused chunk space are poisoned, so a
// use after free or an overrun inside a chunk is still reported.
#pragma once

#include <gumbo.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace qb::html {

class GumboArena {
 public:
  // Requests above this many bytes (with the header) bypass the chunks.
  static constexpr std::size_t kLargeLimit = 16 * 1024;

  GumboArena() = default;
  ~GumboArena();
  GumboArena(const GumboArena&) = delete;
  GumboArena& operator=(const GumboArena&) = delete;

  // Points the options' allocator, deallocator and userdata at this arena.
  void install(GumboOptions& options);

  // As malloc (a size of 0 gives a unique block); throws std::bad_alloc when memory runs out.
  void* allocate(std::size_t size);
  // As free: nullptr is ignored; the block must come from this arena.
  void release(void* block);

  // Bytes taken from the system for chunks and large blocks now (for tests and benchmarks).
  std::size_t reservedBytes() const { return reserved_; }

 private:
  static constexpr std::size_t kClassCount = 40;  // up to 1024 units of 16 bytes = kLargeLimit
  struct Large;

  void* carve(std::size_t classIndex);
  void* allocateLarge(std::size_t size);
  void releaseLarge(void* block);
  void newChunk(std::size_t atLeast);

  std::array<void*, kClassCount> free_{};  // per class: the last freed block, linked through its body
  char* next_ = nullptr;                   // bump pointer into the current chunk
  char* end_ = nullptr;
  void* chunks_ = nullptr;  // singly linked through each chunk's first word
  std::size_t chunkSize_ = 0;
  Large* large_ = nullptr;  // doubly linked, so a large block is freed at once
  std::size_t reserved_ = 0;
};

}  // namespace qb::html
