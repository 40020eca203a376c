// Layout. A chunk starts with a 32-byte record (the next chunk, its size, whether it was mapped),
// then blocks back to back. A block is its class's size in bytes: an 8-byte header holding the class
// index, then the body handed to gumbo. Chunks are 16-byte aligned, the first block starts at chunk +
// 40 (8 bytes short of a 16-byte boundary) and every class is a multiple of 16, so every body is
// 16-byte aligned. A free body's first word links the class's free list. A large block is a malloc'd
// Large record (32 bytes, ending in the header word kLargeTag) followed by the body.
//
// Chunks. The first few come from malloc, doubling from 64 KB, so a small parse stays small. Once a
// parse has taken 2 MB, chunks are 2 MB mappings of their own, populated when mapped: a big parse
// takes fresh memory fast (tag-heavy markup makes 16 to 35 bytes of tree per byte), and one fault
// per 4 KB page, taken as gumbo first writes there, costs more than the kernel filling the mapping
// in one call. (Transparent huge pages were faster on average but stalled the first parse of a run
// by up to 2x while the kernel compacted memory.)

#include "common/html/gumbo_arena.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define QB_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QB_ARENA_ASAN 1
#endif
#endif
#ifdef QB_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace qb::html {

namespace {

void poison([[maybe_unused]] const void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef QB_ARENA_ASAN
  ASAN_POISON_MEMORY_REGION(at, bytes);
#endif
}

void unpoison([[maybe_unused]] const void* at, [[maybe_unused]] std::size_t bytes) {
#ifdef QB_ARENA_ASAN
  ASAN_UNPOISON_MEMORY_REGION(at, bytes);
#endif
}

constexpr std::size_t kUnit = 16;
constexpr std::size_t kHeader = 8;
constexpr std::size_t kChunkRecord = 32;
constexpr std::size_t kFirstChunk = 64 * 1024;
constexpr std::size_t kMaxChunk = 1024 * 1024;
constexpr std::size_t kMappedFrom = 2 * 1024 * 1024;
constexpr std::size_t kMappedChunk = 2 * 1024 * 1024;

struct ChunkRecord {
  void* next;
  std::size_t size;
  bool mapped;
};
static_assert(sizeof(ChunkRecord) <= kChunkRecord);

// A kMappedChunk-sized mapping with its pages already in place, or nullptr.
char* mapChunk() {
  void* region = mmap(nullptr, kMappedChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  return region == MAP_FAILED ? nullptr : static_cast<char*>(region);
}
constexpr std::uint64_t kLargeTag = ~std::uint64_t{0};

// Size classes in units of 16 bytes: every size up to 16 units (gumbo's nodes, 128 bytes with an
// 8-byte header, take 144 as with malloc), then four steps per doubling: 20, 24, 28, 32, 40, 48 ...
// up to 1024 units, so rounding wastes at most a fifth.
constexpr std::size_t kFineClasses = 16;

constexpr std::size_t classUnits(std::size_t index) {
  if (index < kFineClasses) return index + 1;
  const std::size_t step = index - kFineClasses;
  const std::size_t width = 5 + step / 4;
  return (std::size_t{1} << (width - 1)) + (step % 4 + 1) * (std::size_t{1} << (width - 3));
}

// The smallest class of at least `units` units.
constexpr std::size_t classOf(std::size_t units) {
  if (units <= kFineClasses) return units - 1;
  const auto width = static_cast<std::size_t>(std::bit_width(units - 1));  // 2^(width-1) < units <= 2^width
  const std::size_t quarter = std::size_t{1} << (width - 3);
  const std::size_t steps = (units - (std::size_t{1} << (width - 1)) + quarter - 1) / quarter;  // 1 to 4
  return kFineClasses + (width - 5) * 4 + steps - 1;
}

constexpr bool classesAreConsistent() {
  for (std::size_t units = 1; units <= 1024; ++units) {
    const std::size_t index = classOf(units);
    if (classUnits(index) < units || (index > 0 && classUnits(index - 1) >= units)) return false;
  }
  return classOf(1024) == 39;
}
static_assert(classesAreConsistent());

std::uint64_t readHeader(const char* body) {
  std::uint64_t tag;
  unpoison(body - kHeader, kHeader);
  std::memcpy(&tag, body - kHeader, kHeader);
  return tag;
}

}  // namespace

struct GumboArena::Large {
  Large* prev;
  Large* next;
  std::size_t size;
  std::uint64_t tag;  // kLargeTag: the header word just before the body
};
GumboArena::~GumboArena() {
  for (void* chunk = chunks_; chunk;) {
    ChunkRecord record;
    unpoison(chunk, kChunkRecord);
    std::memcpy(&record, chunk, sizeof record);
    // Cleared before the memory goes back, or the next user of these addresses would find them poisoned.
    unpoison(chunk, record.size);
    if (record.mapped)
      munmap(chunk, record.size);
    else
      std::free(chunk);
    chunk = record.next;
  }
  for (Large* block = large_; block;) {
    Large* next = block->next;
    std::free(block);
    block = next;
  }
}

void GumboArena::install(GumboOptions& options) {
  options.allocator = [](void* arena, std::size_t size) { return static_cast<GumboArena*>(arena)->allocate(size); };
  options.deallocator = [](void* arena, void* block) { static_cast<GumboArena*>(arena)->release(block); };
  options.userdata = this;
}

void* GumboArena::allocate(std::size_t size) {
  if (size > kLargeLimit - kHeader) return allocateLarge(size);
  const std::size_t index = classOf((std::max<std::size_t>(size, 1) + kHeader + kUnit - 1) / kUnit);
  char* body = static_cast<char*>(free_[index]);
  if (body) {
    unpoison(body, sizeof(void*));
    std::memcpy(&free_[index], body, sizeof(void*));
  } else {
    body = static_cast<char*>(carve(index));
  }
  unpoison(body, std::max<std::size_t>(size, 1));
  return body;
}

void GumboArena::release(void* block) {
  if (!block) return;
  char* body = static_cast<char*>(block);
  const std::uint64_t tag = readHeader(body);
  if (tag == kLargeTag) {
    releaseLarge(block);
    return;
  }
  poison(body - kHeader, kHeader);
  unpoison(body, sizeof(void*));  // a body may have been handed out shorter than the link
  std::memcpy(body, &free_[tag], sizeof(void*));
  free_[tag] = body;
  poison(body, classUnits(tag) * kUnit - kHeader);
}

void* GumboArena::carve(std::size_t index) {
  const std::size_t bytes = classUnits(index) * kUnit;
  if (static_cast<std::size_t>(end_ - next_) < bytes) newChunk(bytes);
  char* block = next_;
  next_ += bytes;
  const std::uint64_t tag = index;
  unpoison(block, kHeader);
  std::memcpy(block, &tag, kHeader);
  poison(block, kHeader);
  return block + kHeader;
}

void GumboArena::newChunk(std::size_t atLeast) {
  chunkSize_ = chunkSize_ ? std::min(chunkSize_ * 2, kMaxChunk) : kFirstChunk;
  ChunkRecord record{chunks_, std::max(chunkSize_, atLeast + kChunkRecord), false};
  char* chunk = nullptr;
  if (reserved_ >= kMappedFrom && record.size <= kMappedChunk) {
    chunk = mapChunk();
    if (chunk) record = {chunks_, kMappedChunk, true};
  }
  if (!chunk) chunk = static_cast<char*>(std::malloc(record.size));
  if (!chunk) throw std::bad_alloc();
  reserved_ += record.size;
  std::memcpy(chunk, &record, sizeof record);
  chunks_ = chunk;
  poison(chunk, record.size);
  next_ = chunk + kChunkRecord + kHeader;  // the first body sits at chunk + 48
  end_ = chunk + record.size;
}

void* GumboArena::allocateLarge(std::size_t size) {
  static_assert(sizeof(Large) % kUnit == 0, "the body after a Large record must stay aligned");
  if (size > SIZE_MAX - sizeof(Large)) throw std::bad_alloc();
  auto* block = static_cast<Large*>(std::malloc(sizeof(Large) + size));
  if (!block) throw std::bad_alloc();
  reserved_ += sizeof(Large) + size;
  *block = Large{nullptr, large_, size, kLargeTag};
  if (large_) large_->prev = block;
  large_ = block;
  return block + 1;
}

void GumboArena::releaseLarge(void* body) {
  Large* block = static_cast<Large*>(body) - 1;
  (block->prev ? block->prev->next : large_) = block->next;
  if (block->next) block->next->prev = block->prev;
  reserved_ -= sizeof(Large) + block->size;
  std::free(block);
}

}  // namespace qb::html
