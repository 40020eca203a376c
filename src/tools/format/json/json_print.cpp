// Printer: walks the tree with an explicit stack and writes minified or indented text into one
// buffer reserved at the measured size, or hands it to a sink in 64 KiB pieces as it goes. Strings that came from the input unescaped are copied as they are; decoded strings
// are escaped again (quote, backslash, controls, lone surrogates). Numbers take the shortest form
// that reads back to the same double, laid out by the decimal-point and exponent rules below.

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "common/text/script_number.h"
#include "tools/format/json/json_engine.h"
#include "tools/format/json/json_stream.h"
#include "tools/format/json/json_tree.h"

namespace qb::json::detail {

std::size_t formatNumber(double value, char* out) { return qb::text::formatScriptNumber(value, out); }

namespace {
const char kHex[] = "0123456789abcdef";
}  // namespace

// Lone surrogates are three-byte ED A0..BF xx sequences.
char* escapeInto(const unsigned char* c, const unsigned char* end, char* p) {
  while (c < end) {
    unsigned char b = *c;
    if (b >= 0x20 && b != '"' && b != '\\' && b != 0xED) {
      *p++ = char(b);
      ++c;
      continue;
    }
    if (b == 0xED) {
      if (end - c >= 3 && c[1] >= 0xA0) {
        unsigned unit = 0xD000u | (unsigned(c[1] & 0x3F) << 6) | (c[2] & 0x3F);
        *p++ = '\\';
        *p++ = 'u';
        *p++ = kHex[(unit >> 12) & 0xF];
        *p++ = kHex[(unit >> 8) & 0xF];
        *p++ = kHex[(unit >> 4) & 0xF];
        *p++ = kHex[unit & 0xF];
        c += 3;
      } else {
        *p++ = char(b);
        ++c;
      }
      continue;
    }
    *p++ = '\\';
    switch (b) {
      case '"': *p++ = '"'; break;
      case '\\': *p++ = '\\'; break;
      case '\b': *p++ = 'b'; break;
      case '\f': *p++ = 'f'; break;
      case '\n': *p++ = 'n'; break;
      case '\r': *p++ = 'r'; break;
      case '\t': *p++ = 't'; break;
      default:
        *p++ = 'u';
        *p++ = '0';
        *p++ = '0';
        *p++ = kHex[b >> 4];
        *p++ = kHex[b & 0xF];
    }
    ++c;
  }
  return p;
}

namespace {

// Output goes through a small buffer that is appended to the result in large pieces: the result is
// reserved once and never zero-filled, and the hot path is a bounds check and a store.
class Writer {
 public:
  static constexpr std::size_t kChunk = 1 << 16;

  // `expected`: the measured size of the whole output, reserved once.
  Writer(std::string& out, std::uint64_t expected) : out_(&out) {
    out_->clear();
    out_->reserve(static_cast<std::size_t>(expected));
  }
  // Streaming: each full buffer goes to `sink` as it fills; nothing is kept.
  explicit Writer(const Sink& sink) : sink_(&sink) {}
  // Makes room for n more bytes (n <= kChunk).
  void reserve(std::size_t n) {
    if (used_ + n > kChunk) [[unlikely]]
      flush();
  }
  char* at() { return buffer_ + used_; }
  void advance(std::size_t n) { used_ += n; }
  void put(char c) { buffer_[used_++] = c; }
  void put(const char* s, std::size_t n) {
    std::memcpy(buffer_ + used_, s, n);
    used_ += n;
  }
  // Any length: large pieces go straight to the result.
  void putLarge(const char* s, std::size_t n) {
    if (n <= kChunk / 2) {
      reserve(n);
      put(s, n);
      return;
    }
    flush();
    if (sink_) (*sink_)(std::string_view(s, n));
    else out_->append(s, n);
  }
  void finish() { flush(); }

 private:
  void flush() {
    if (sink_) {
      if (used_ > 0) (*sink_)(std::string_view(buffer_, used_));
    } else {
      out_->append(buffer_, used_);
    }
    used_ = 0;
  }
  std::string* out_ = nullptr;
  const Sink* sink_ = nullptr;
  std::size_t used_ = 0;
  char buffer_[kChunk];
};

// A decoded string: escape what JSON requires, and lone surrogates (see escapeInto).
void putEscaped(Writer& w, std::string_view s) {
  w.reserve(1);
  w.put('"');
  const auto* c = reinterpret_cast<const unsigned char*>(s.data());
  const auto* const stop = c + s.size();
  // Slices of at most kChunk / 8 bytes (escaping grows a byte to at most six), never cut inside a
  // character.
  while (c < stop) {
    const auto* end = c + std::min<std::size_t>(std::size_t(stop - c), Writer::kChunk / 8);
    while (end < stop && (*end & 0xC0) == 0x80) ++end;
    w.reserve(std::size_t(end - c) * 6 + 8);
    char* const start = w.at();
    w.advance(std::size_t(escapeInto(c, end, start) - start));
    c = end;
  }
  w.reserve(1);
  w.put('"');
}

void putString(Writer& w, const Tree& tree, const Node& node) {
  std::string_view s = tree.text(node);
  if (node.kind == Kind::ArenaString) return putEscaped(w, s);
  if (s.size() + 2 <= Writer::kChunk / 2) [[likely]] {
    w.reserve(s.size() + 2);
    w.put('"');
    w.put(s.data(), s.size());
    w.put('"');
    return;
  }
  w.reserve(1);
  w.put('"');
  w.putLarge(s.data(), s.size());
  w.reserve(1);
  w.put('"');
}

// Scalars and empty containers.
void putLeaf(Writer& w, const Tree& tree, const Node& node) {
  w.reserve(40);
  switch (node.kind) {
    case Kind::Null: w.put("null", 4); return;
    case Kind::True: w.put("true", 4); return;
    case Kind::False: w.put("false", 5); return;
    case Kind::Number:
      if (std::isinf(node.number)) w.put("null", 4);
      else w.advance(formatNumber(node.number, w.at()));
      return;
    case Kind::Array: w.put("[]", 2); return;
    case Kind::Object: w.put("{}", 2); return;
    default: putString(w, tree, node);
  }
}

// The printed length of a decoded string: what putEscaped writes.
std::uint64_t escapedLength(std::string_view s) {
  std::uint64_t n = 2;
  const auto* c = reinterpret_cast<const unsigned char*>(s.data());
  const auto* const stop = c + s.size();
  while (c < stop) {
    const unsigned char b = *c;
    if (b >= 0x20 && b != '"' && b != '\\' && b != 0xED) {
      ++n;
      ++c;
    } else if (b == 0xED) {
      if (stop - c >= 3 && c[1] >= 0xA0) {
        n += 6;  // a lone surrogate as \uXXXX
        c += 3;
      } else {
        ++n;
        ++c;
      }
    } else {
      const bool shortForm = b == '"' || b == '\\' || b == '\b' || b == '\f' || b == '\n' || b == '\r' || b == '\t';
      n += shortForm ? 2 : 6;
      ++c;
    }
  }
  return n;
}

std::uint64_t leafLength(const Tree& tree, const Node& node) {
  switch (node.kind) {
    case Kind::Null:
    case Kind::True: return 4;
    case Kind::False: return 5;
    case Kind::Number: {
      if (std::isinf(node.number)) return 4;
      char digits[40];
      return formatNumber(node.number, digits);
    }
    case Kind::Array:
    case Kind::Object: return 2;
    case Kind::InputString: return std::uint64_t{node.count} + 2;
    case Kind::ArenaString: return escapedLength(tree.text(node));
  }
  return 0;
}

struct Frame {
  const Node* elements;    // array children
  const Member* members;   // object children
  std::uint32_t next;
  std::uint32_t count;
};

}  // namespace

std::uint64_t measure(const Tree& tree, const char* unit, std::size_t unitLength) {
  const bool indented = unit != nullptr;
  auto isOpenable = [](const Node& n) { return (n.kind == Kind::Array || n.kind == Kind::Object) && n.count > 0; };
  if (!isOpenable(tree.root)) return leafLength(tree, tree.root);
  // Each non-empty container at depth d (its children at d + 1) costs its brackets, a comma between
  // children and, indented, a line break and d + 1 units before each child and a line break and d
  // units before the closing bracket; a member adds its key and ":" (": " indented).
  std::uint64_t total = 0;
  std::vector<Frame> stack;
  auto open = [&](const Node& node) {
    const std::uint64_t depth = stack.size() + 1;  // of the children
    total += 2 + (node.count - 1);
    if (indented) total += std::uint64_t{node.count} * (1 + unitLength * depth) + 1 + unitLength * (depth - 1);
    if (node.kind == Kind::Array) stack.push_back({tree.elements.data() + node.offset, nullptr, 0, node.count});
    else stack.push_back({nullptr, tree.members.data() + node.offset, 0, node.count});
  };
  open(tree.root);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.count) {
      stack.pop_back();
      continue;
    }
    const Node* node;
    if (top.members) {
      const Member& m = top.members[top.next++];
      total += leafLength(tree, m.key) + (indented ? 2 : 1);
      node = &m.value;
    } else {
      node = &top.elements[top.next++];
    }
    if (isOpenable(*node)) open(*node);  // may reallocate the stack: `top` is not used after this
    else total += leafLength(tree, *node);
  }
  return total;
}

namespace {

void printWith(Writer& w, const Tree& tree, const char* unit, std::size_t unitLength) {
  const bool indented = unit != nullptr;
  std::string pad;  // the indent unit repeated once per open level, plus a leading line feed
  pad.push_back('\n');
  std::vector<Frame> stack;

  auto open = [&](const Node& node) {
    w.reserve(1);
    if (node.kind == Kind::Array) {
      w.put('[');
      stack.push_back({tree.elements.data() + node.offset, nullptr, 0, node.count});
    } else {
      w.put('{');
      stack.push_back({nullptr, tree.members.data() + node.offset, 0, node.count});
    }
    if (indented) pad.append(unit, unitLength);
  };
  auto isOpenable = [](const Node& n) { return (n.kind == Kind::Array || n.kind == Kind::Object) && n.count > 0; };

  if (isOpenable(tree.root)) open(tree.root);
  else putLeaf(w, tree, tree.root);

  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next == top.count) {
      const bool object = top.members != nullptr;
      stack.pop_back();
      if (indented) {
        pad.resize(pad.size() - unitLength);
        w.putLarge(pad.data(), pad.size());
      }
      w.reserve(1);
      w.put(object ? '}' : ']');
      continue;
    }
    w.reserve(1);
    if (top.next > 0) w.put(',');
    if (indented) w.putLarge(pad.data(), pad.size());
    const Node* node;
    if (top.members) {
      const Member& m = top.members[top.next++];
      putString(w, tree, m.key);
      w.reserve(2);
      w.put(':');
      if (indented) w.put(' ');
      node = &m.value;
    } else {
      node = &top.elements[top.next++];
    }
    if (isOpenable(*node)) open(*node);  // may reallocate the stack: `top` is not used after this
    else putLeaf(w, tree, *node);
  }
  w.finish();
}

}  // namespace

// The writer's buffer is 64 KiB: on the heap, since the caller's stack may be a small one.
void print(const Tree& tree, const char* unit, std::size_t unitLength, std::uint64_t expected, std::string& out) {
  auto writer = std::make_unique<Writer>(out, expected);
  printWith(*writer, tree, unit, unitLength);
}

void print(const Tree& tree, const char* unit, std::size_t unitLength, const Sink& sink) {
  auto writer = std::make_unique<Writer>(sink);
  printWith(*writer, tree, unit, unitLength);
}

}  // namespace qb::json::detail
