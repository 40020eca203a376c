#pragma once
// The value tree between parsing and printing: flat vectors instead of a node per heap allocation.
//
// A Node is 16 bytes. Strings either point into the input (`InputString`: no escape and nothing that
// needs escaping on output, printed by copying) or into the tree's arena (`ArenaString`: decoded
// escapes, possibly holding characters the printer must escape again). Arrays point to a run of
// `elements`, objects to a run of `members`; a container's children are contiguous, so printing and
// sorting walk them with an explicit stack.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <new>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "tools/format/json/json_engine.h"

namespace qb::json::detail {

enum class Kind : std::uint8_t { Null, False, True, Number, InputString, ArenaString, Array, Object };

struct Node {
  Kind kind = Kind::Null;
  std::uint32_t count = 0;  // string: byte length; array: elements; object: members
  union {
    std::uint64_t offset;   // string: into the input or the arena; container: into elements/members
    double number;
  };
  Node() : offset(0) {}
};

struct Member {
  Node key;  // always a string
  Node value;
};

// One object's members as laid out after parsing: integer keys [offset, offset + names),
// name keys [offset + names, offset + count). Kept for the key sort, which touches only the names.
struct ObjectRun {
  std::uint64_t offset;
  std::uint32_t count;
  std::uint32_t firstName;  // index (within the object) of the first name key
};

// A growable array of trivially copyable values in malloc'd storage. Growing by realloc moves no
// bytes for a large block (the kernel remaps its pages) and touches no memory beyond what is used,
// where std::vector copies on growth and value-initialises on resize: for an array of millions of
// small values that is the difference between one and three times the nodes' size.
template <typename T>
class Buffer {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  Buffer() = default;
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  Buffer(Buffer&& other) noexcept { swap(other); }
  Buffer& operator=(Buffer&& other) noexcept {
    swap(other);
    return *this;
  }
  ~Buffer() { std::free(items_); }

  void swap(Buffer& other) noexcept {
    std::swap(items_, other.items_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return items_; }
  const T* data() const { return items_; }
  T& operator[](std::size_t i) { return items_[i]; }
  const T& operator[](std::size_t i) const { return items_[i]; }
  void clear() { size_ = 0; }
  void shrink(std::size_t size) { size_ = size; }
  void reserve(std::size_t n) {
    if (n > capacity_) regrow(n);
  }
  void push_back(const T& item) {
    if (size_ == capacity_) [[unlikely]]
      regrow(std::max<std::size_t>(64, capacity_ * 2));
    items_[size_++] = item;
  }
  void append(const T* from, std::size_t n) {
    if (n == 0) return;
    if (size_ + n > capacity_) regrow(std::max(size_ + n, capacity_ * 2));
    std::memcpy(static_cast<void*>(items_ + size_), from, n * sizeof(T));
    size_ += n;
  }

 private:
  [[gnu::noinline]] void regrow(std::size_t n) {
    void* grown = std::realloc(static_cast<void*>(items_), n * sizeof(T));
    if (!grown) throw std::bad_alloc();
    items_ = static_cast<T*>(grown);
    capacity_ = n;
  }
  T* items_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

struct Tree {
  std::string_view input;
  std::string arena;
  Buffer<Node> elements;
  std::vector<Member> members;
  std::vector<ObjectRun> objects;
  Node root;

  std::string_view text(const Node& s) const {
    const char* base = s.kind == Kind::InputString ? input.data() : arena.data();
    return {base + s.offset, s.count};
  }
};

struct Failure {
  std::string message;
  bool tooDeep = false;  // the nesting limit, not a syntax error
};

// A stack of trivially copyable values with an inlined push (the growth path stays out of line).
template <typename T>
class Stack {
 public:
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  T* data() { return items_.data(); }
  T& back() { return items_[items_.size() - 1]; }
  T& operator[](std::size_t i) { return items_[i]; }
  void push(const T& item) { items_.push_back(item); }
  void pop() { items_.shrink(items_.size() - 1); }
  void shrink(std::size_t size) { items_.shrink(size); }
  // Hands all items to an empty buffer without copying them; the stack takes the buffer's storage.
  void moveInto(Buffer<T>& to) {
    to.clear();
    to.swap(items_);
  }

 private:
  Buffer<T> items_;
};

// Appends n items in one step (a single copy, no value-initialisation first).
template <typename T>
void appendAll(std::vector<T>& to, const T* from, std::size_t n) {
  to.insert(to.end(), from, from + n);
}
template <typename T>
void appendAll(Buffer<T>& to, const T* from, std::size_t n) {
  to.append(from, n);
}

struct ParseFrame {
  bool object;
  std::size_t start;     // first pending child of this container
  std::size_t comma = 0;  // position of the last comma, for the trailing-comma message
};

struct KeyInfo {
  std::uint64_t fingerprint = 0;  // length and outer bytes of the key: equal keys, equal prints
  std::int64_t integer = -1;      // the key's integer value, or -1 for a name key
};

struct Pending {
  Member member;
  KeyInfo info;
};

// The parser's working stacks, kept between runs by a workspace.
struct ParseScratch {
  Stack<Node> elements;
  Stack<Member> members;
  Stack<KeyInfo> keys;
  Stack<ParseFrame> frames;
  std::vector<Pending> unique;
  std::vector<Pending> ordered;
  std::unordered_map<std::string_view, std::size_t> seen;
};

// Parses `input` into `tree`; on failure returns false and sets `failure` (message with line and
// column). `forSorting` fills tree.objects for sortKeys().
bool parse(std::string_view input, Tree& tree, ParseScratch& scratch, bool forSorting, Failure& failure);

// Sorts the name keys of every object by the collation of `locale` (ICU id, "" = root).
bool sortKeys(Tree& tree, const std::string& locale, Failure& failure);

// The exact length in bytes of what print() writes for the tree.
std::uint64_t measure(const Tree& tree, const char* unit, std::size_t unitLength);

// Prints the tree (`expected`: its measured size); `unit` is the indent unit, or null for minified
// output.
void print(const Tree& tree, const char* unit, std::size_t unitLength, std::uint64_t expected, std::string& out);

// The same, handing the text to `sink` in pieces of up to 64 KiB as it is produced.
void print(const Tree& tree, const char* unit, std::size_t unitLength, const Sink& sink);

// Shortest round-trip form of a double with the exponent rules of the tool (no NaN: callers print
// infinities as null). Writes at most 32 bytes; returns the length.
std::size_t formatNumber(double value, char* out);

}  // namespace qb::json::detail
