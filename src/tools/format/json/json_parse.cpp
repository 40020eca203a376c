// Strict RFC 8259 parser into the flat tree of json_tree.h.
//
// One pass over the bytes with an explicit stack of open containers (no recursion, so nesting is
// bounded only by memory). Children of an open container wait on a pending stack and move into the
// tree's vectors in one piece when it closes; objects are put into member order at that moment:
// repeated keys collapse onto the first occurrence (later value wins), integer keys go first in
// ascending order. Strings without escapes stay views into the input; the rest are decoded into the
// arena. Error positions are turned into line and column only when an error happens.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "common/text/text.h"
#include "tools/format/json/json_bytes.h"
#include "tools/format/json/json_engine.h"
#include "tools/format/json/json_tree.h"

namespace qb::json::detail {
namespace {

// Byte classes inside a string: 0 plain ASCII, anything else needs a closer look.
struct StringClass {
  uchar table[256];
  constexpr StringClass() : table() {
    for (int i = 0; i < 256; ++i) table[i] = (i < 0x20 || i == '"' || i == '\\' || i >= 0x80) ? 1 : 0;
  }
};
constexpr StringClass kStringClass;

// Eight bytes at a time: true when one of them is a quote, a backslash, a control or non-ASCII byte.
inline bool wordNeedsLook(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ULL, high = 0x8080808080808080ULL;
  auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & high; };
  std::uint64_t control = (w - ones * 0x20) & ~w;  // bytes below 0x20 (given no high bit)
  return ((hasZero(w ^ (ones * '"')) | hasZero(w ^ (ones * '\\')) | control | w) & high) != 0;
}

// Surrogate code points are written as WTF-8 (three bytes), so lone surrogates survive.
inline void appendCodePoint(std::string& out, std::uint32_t cp) { qb::text::appendUtf8(out, char32_t(cp)); }

std::string hex4(std::uint32_t v) {
  static const char digits[] = "0123456789ABCDEF";
  std::string s = "U+";
  int width = v > 0xFFFF ? (v > 0xFFFFF ? 6 : 5) : 4;
  for (int i = width - 1; i >= 0; --i) s.push_back(digits[(v >> (4 * i)) & 0xF]);
  return s;
}

class Parser {
 public:
  Parser(std::string_view input, Tree& tree, ParseScratch& scratch, bool recordObjects)
      : begin_(reinterpret_cast<const uchar*>(input.data())), end_(begin_ + input.size()), tree_(tree),
        scratch_(scratch), recordObjects_(recordObjects) {}

  bool run(Failure& failure);

 private:
  // Error reporting: the message names what was found and where.
  void fail(const uchar* at, std::string what) {
    if (failed_) return;
    failed_ = true;
    errorAt_ = at;
    error_ = std::move(what);
  }
  void failDeep(const uchar* at) {
    fail(at, "Nested deeper than " + std::to_string(kMaxDepth) + " levels");
    tooDeep_ = true;
  }
  void unexpected(const uchar* at);
  std::string position(const uchar* at) const;

  const uchar* skipSpace(const uchar* p) const {
    while (p < end_ && isSpace(*p)) ++p;
    return p;
  }
  const uchar* parseString(const uchar* p, Node& out);  // p after the opening quote
  const uchar* decodeString(const uchar* start, const uchar* p, Node& out);
  const uchar* parseNumber(const uchar* p, Node& out);
  const uchar* parseLiteral(const uchar* p, const char* word, std::size_t length, Kind kind, Node& out);
  void closeArray(Node& out);
  void closeObject(Node& out);

  const uchar* begin_;
  const uchar* end_;
  Tree& tree_;
  ParseScratch& scratch_;
  const bool recordObjects_;  // list the objects for the key sort
  Stack<Node>& pendingElements_ = scratch_.elements;
  Stack<Member>& pendingMembers_ = scratch_.members;
  Stack<KeyInfo>& pendingKeys_ = scratch_.keys;  // parallel to pendingMembers_
  Stack<ParseFrame>& frames_ = scratch_.frames;
  std::vector<Pending>& unique_ = scratch_.unique;
  std::vector<Pending>& ordered_ = scratch_.ordered;
  std::unordered_map<std::string_view, std::size_t>& seen_ = scratch_.seen;
  bool failed_ = false;
  bool tooDeep_ = false;
  const uchar* errorAt_ = nullptr;
  std::string error_;
};

std::string Parser::position(const uchar* at) const {
  std::size_t line = 1, column = 1;
  for (const uchar* p = begin_; p < at; ++p) {
    if (*p == '\n' || (*p == '\r' && (p + 1 >= end_ || p[1] != '\n'))) {
      ++line;
      column = 1;
    } else if ((*p & 0xC0) != 0x80 && *p != '\r') {
      ++column;
    }
  }
  return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

void Parser::unexpected(const uchar* at) {
  if (at >= end_) return fail(at, "Unexpected end of input");
  uchar c = *at;
  if (c == '/' && at + 1 < end_ && (at[1] == '/' || at[1] == '*')) return fail(at, "Unexpected comment");
  if (c == '"') return fail(at, "Unexpected string");
  if (isDigit(c) || c == '-') return fail(at, "Unexpected number");
  if (c >= 0x21 && c < 0x7F) return fail(at, std::string("Unexpected character \"") + char(c) + "\"");
  if (c < 0x80) return fail(at, "Unexpected character " + hex4(c));
  bool surrogate = false;
  int len = sequenceLength(at, end_, surrogate);
  if (len == 0) {
    static const char digits[] = "0123456789ABCDEF";
    return fail(at, std::string("Invalid UTF-8 byte 0x") + digits[c >> 4] + digits[c & 0xF]);
  }
  std::uint32_t cp = decodeAt(at, len);
  if (cp == 0xFEFF) return fail(at, "Unexpected byte-order mark");
  fail(at, "Unexpected character " + hex4(cp));
}

const uchar* Parser::parseString(const uchar* p, Node& out) {
  const uchar* start = p;
  for (;;) {
    while (end_ - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if (wordNeedsLook(w)) break;
      p += 8;
    }
    while (p < end_ && !kStringClass.table[*p]) ++p;
    if (p >= end_) {
      fail(start - 1, "Unterminated string");
      return nullptr;
    }
    uchar c = *p;
    if (c == '"') {
      out.kind = Kind::InputString;
      out.offset = std::uint64_t(start - begin_);
      out.count = std::uint32_t(p - start);
      return p + 1;
    }
    if (c == '\\') return decodeString(start, p, out);
    if (c < 0x20) {
      fail(p, "Unexpected control character " + hex4(c) + " in string");
      return nullptr;
    }
    bool surrogate = false;
    int len = sequenceLength(p, end_, surrogate);
    if (len == 0) {
      unexpected(p);
      return nullptr;
    }
    if (surrogate) return decodeString(start, p, out);
    p += len;
  }
}

// The slow path: copies the string into the arena, decoding escapes and joining surrogate halves
// that meet (from escapes or from the input's own encoded surrogates) into one character.
const uchar* Parser::decodeString(const uchar* start, const uchar* p, Node& out) {
  std::string& a = tree_.arena;
  const std::size_t first = a.size();
  a.append(reinterpret_cast<const char*>(start), std::size_t(p - start));
  // Appends a UTF-16 code unit that is a surrogate, pairing a low half with a high half just before.
  auto appendSurrogate = [&](std::uint32_t unit) {
    if (unit >= 0xDC00 && a.size() - first >= 3) {
      const uchar* t = reinterpret_cast<const uchar*>(a.data() + a.size() - 3);
      if (t[0] == 0xED && t[1] >= 0xA0 && t[1] <= 0xAF) {
        std::uint32_t high = decodeAt(t, 3);
        a.resize(a.size() - 3);
        appendCodePoint(a, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        return;
      }
    }
    appendCodePoint(a, unit);
  };
  for (;;) {
    const uchar* run = p;
    while (p < end_ && !kStringClass.table[*p]) ++p;
    a.append(reinterpret_cast<const char*>(run), std::size_t(p - run));
    if (p >= end_) {
      fail(start - 1, "Unterminated string");
      return nullptr;
    }
    uchar c = *p;
    if (c == '"') {
      out.kind = Kind::ArenaString;
      out.offset = first;
      out.count = std::uint32_t(a.size() - first);
      return p + 1;
    }
    if (c < 0x20) {
      fail(p, "Unexpected control character " + hex4(c) + " in string");
      return nullptr;
    }
    if (c >= 0x80) {
      bool surrogate = false;
      int len = sequenceLength(p, end_, surrogate);
      if (len == 0) {
        unexpected(p);
        return nullptr;
      }
      if (surrogate) appendSurrogate(decodeAt(p, 3));
      else a.append(reinterpret_cast<const char*>(p), std::size_t(len));
      p += len;
      continue;
    }
    // A backslash.
    const uchar* escape = p;
    if (p + 1 >= end_) {
      fail(start - 1, "Unterminated string");
      return nullptr;
    }
    uchar e = p[1];
    p += 2;
    switch (e) {
      case '"': a.push_back('"'); break;
      case '\\': a.push_back('\\'); break;
      case '/': a.push_back('/'); break;
      case 'b': a.push_back('\b'); break;
      case 'f': a.push_back('\f'); break;
      case 'n': a.push_back('\n'); break;
      case 'r': a.push_back('\r'); break;
      case 't': a.push_back('\t'); break;
      case 'u': {
        std::uint32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
          int h = p + i < end_ ? hexValue(p[i]) : -1;
          if (h < 0) {
            if (p + i >= end_) fail(start - 1, "Unterminated string");
            else fail(escape, "Invalid Unicode escape");
            return nullptr;
          }
          unit = (unit << 4) | std::uint32_t(h);
        }
        p += 4;
        if (unit >= 0xD800 && unit <= 0xDFFF) appendSurrogate(unit);
        else appendCodePoint(a, unit);
        break;
      }
      default:
        if (e >= 0x21 && e < 0x7F) fail(escape, std::string("Invalid escape \"\\") + char(e) + "\" in string");
        else fail(escape, "Invalid escape in string");
        return nullptr;
    }
  }
}

const uchar* Parser::parseNumber(const uchar* p, Node& out) {
  const uchar* start = p;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  if (p >= end_ || !isDigit(*p)) {
    unexpected(p);
    return nullptr;
  }
  NumberDigits d;
  if (*p == '0') {
    ++p;
    if (p < end_ && isDigit(*p)) {
      fail(p - 1, "Unexpected leading zero");
      return nullptr;
    }
  } else {
    while (p < end_ && isDigit(*p)) d.integerDigit(*p++);
  }
  if (p < end_ && *p == '.') {
    ++p;
    if (p >= end_ || !isDigit(*p)) {
      unexpected(p);
      return nullptr;
    }
    while (p < end_ && isDigit(*p)) d.fractionDigit(*p++);
  }
  if (p < end_ && (*p == 'e' || *p == 'E')) {
    ++p;
    bool expNegative = false;
    if (p < end_ && (*p == '+' || *p == '-')) {
      expNegative = *p == '-';
      ++p;
    }
    if (p >= end_ || !isDigit(*p)) {
      unexpected(p);
      return nullptr;
    }
    p = d.readExponent(p, end_, expNegative);
  }
  const double value = composeNumber(d, start + (negative ? 1 : 0), p);
  out.kind = Kind::Number;
  out.number = negative ? -value : value;
  return p;
}

const uchar* Parser::parseLiteral(const uchar* p, const char* word, std::size_t length, Kind kind, Node& out) {
  for (std::size_t i = 0; i < length; ++i) {
    if (p + i >= end_ || p[i] != uchar(word[i])) {
      // The first letter matched already; report the first one that does not.
      if (p + i >= end_) fail(p + i, "Unexpected end of input");
      else unexpected(p + i);
      return nullptr;
    }
  }
  out.kind = kind;
  return p + length;
}

void Parser::closeArray(Node& out) {
  ParseFrame frame = frames_.back();
  frames_.pop();
  std::size_t n = pendingElements_.size() - frame.start;
  out.kind = Kind::Array;
  out.count = std::uint32_t(n);
  if (frame.start == 0 && frames_.empty() && tree_.elements.empty()) {
    // The outermost array holds no container (a long list of scalars): its elements move into the
    // tree as they are, so they are never held twice.
    out.offset = 0;
    pendingElements_.moveInto(tree_.elements);
    return;
  }
  out.offset = tree_.elements.size();
  appendAll(tree_.elements, pendingElements_.data() + frame.start, n);
  pendingElements_.shrink(frame.start);
}

void Parser::closeObject(Node& out) {
  ParseFrame frame = frames_.back();
  frames_.pop();
  Member* first = pendingMembers_.data() + frame.start;
  KeyInfo* info = pendingKeys_.data() + frame.start;
  std::size_t n = pendingMembers_.size() - frame.start;
  out.kind = Kind::Object;
  out.offset = tree_.members.size();

  // The common case, no repeated key and no integer key: the members move over as they are.
  // A 64-bit mask of fingerprint bits rules out repeats in one pass; only a clash in the mask costs
  // the pairwise check.
  bool plain = n <= 16;
  std::uint64_t mask = 0;
  bool clash = false;
  for (std::size_t i = 0; i < n && plain; ++i) {
    if (info[i].integer >= 0) plain = false;
    const std::uint64_t bit = std::uint64_t{1} << (info[i].fingerprint >> 58);
    clash |= (mask & bit) != 0;
    mask |= bit;
  }
  for (std::size_t i = 1; i < n && plain && clash; ++i)
    for (std::size_t j = 0; j < i && plain; ++j)
      if (info[j].fingerprint == info[i].fingerprint) plain = false;
  if (plain) {
    out.count = std::uint32_t(n);
    appendAll(tree_.members, first, n);
    if (n >= 2 && recordObjects_) tree_.objects.push_back({out.offset, out.count, 0});
    pendingMembers_.shrink(frame.start);
    pendingKeys_.shrink(frame.start);
    return;
  }

  // Repeated keys: the later value takes the place of the first occurrence.
  unique_.clear();
  if (n <= 16) {
    for (std::size_t i = 0; i < n; ++i) {
      std::string_view key = tree_.text(first[i].key);
      bool found = false;
      for (Pending& u : unique_) {
        if (u.info.fingerprint == info[i].fingerprint && tree_.text(u.member.key) == key) {
          u.member.value = first[i].value;
          found = true;
          break;
        }
      }
      if (!found) unique_.push_back({first[i], info[i]});
    }
  } else {
    seen_.clear();
    for (std::size_t i = 0; i < n; ++i) {
      auto [it, inserted] = seen_.try_emplace(tree_.text(first[i].key), unique_.size());
      if (inserted) unique_.push_back({first[i], info[i]});
      else unique_[it->second].member.value = first[i].value;
    }
  }

  // Integer keys first, ascending (they are distinct now); name keys keep their order.
  std::size_t integers = 0;
  for (const Pending& u : unique_) integers += u.info.integer >= 0;
  out.count = std::uint32_t(unique_.size());
  if (integers > 0) {
    ordered_.clear();
    for (const Pending& u : unique_)
      if (u.info.integer >= 0) ordered_.push_back(u);
    std::sort(ordered_.begin(), ordered_.end(),
              [](const Pending& x, const Pending& y) { return x.info.integer < y.info.integer; });
    for (const Pending& u : unique_)
      if (u.info.integer < 0) ordered_.push_back(u);
    for (const Pending& u : ordered_) tree_.members.push_back(u.member);
  } else {
    for (const Pending& u : unique_) tree_.members.push_back(u.member);
  }
  if (unique_.size() - integers >= 2 && recordObjects_)
    tree_.objects.push_back({out.offset, out.count, std::uint32_t(integers)});
  pendingMembers_.shrink(frame.start);
  pendingKeys_.shrink(frame.start);
}

bool Parser::run(Failure& failure) {
  const uchar* p = begin_;
  Node value;

  // States of the loop: expecting a value, or having finished one.
  for (;;) {
  expectValue:
    p = skipSpace(p);
    if (p >= end_) {
      unexpected(p);
      break;
    }
    switch (*p) {
      case '{':
        if (frames_.size() >= kMaxDepth) [[unlikely]] {
          failDeep(p);
          p = nullptr;
          break;
        }
        frames_.push({true, pendingMembers_.size()});
        p = skipSpace(p + 1);
        if (p < end_ && *p == '}') {
          ++p;
          closeObject(value);
          goto haveValue;
        }
        goto expectKey;
      case '[':
        if (frames_.size() >= kMaxDepth) [[unlikely]] {
          failDeep(p);
          p = nullptr;
          break;
        }
        frames_.push({false, pendingElements_.size()});
        p = skipSpace(p + 1);
        if (p < end_ && *p == ']') {
          ++p;
          closeArray(value);
          goto haveValue;
        }
        goto expectValue;
      case '"':
        p = parseString(p + 1, value);
        break;
      case 't': p = parseLiteral(p, "true", 4, Kind::True, value); break;
      case 'f': p = parseLiteral(p, "false", 5, Kind::False, value); break;
      case 'n': p = parseLiteral(p, "null", 4, Kind::Null, value); break;
      default:
        if (isDigit(*p) || *p == '-') {
          p = parseNumber(p, value);
        } else {
          unexpected(p);
          p = nullptr;
        }
    }
    if (!p) break;

  haveValue:
    if (frames_.empty()) {
      tree_.root = value;
      p = skipSpace(p);
      if (p < end_) unexpected(p);
      break;
    }
    {
      ParseFrame& frame = frames_.back();
      if (frame.object) pendingMembers_.back().value = value;
      else pendingElements_.push(value);
      p = skipSpace(p);
      if (p >= end_) {
        unexpected(p);
        break;
      }
      if (*p == ',') {
        frame.comma = std::size_t(p - begin_);
        p = skipSpace(p + 1);
        if (p < end_ && *p == (frame.object ? '}' : ']')) {
          fail(begin_ + frame.comma, "Unexpected trailing comma");
          break;
        }
        if (frame.object) goto expectKey;
        goto expectValue;
      }
      if (frame.object ? *p == '}' : *p == ']') {
        ++p;
        if (frame.object) closeObject(value);
        else closeArray(value);
        goto haveValue;
      }
      unexpected(p);
      break;
    }

  expectKey:
    // p is at the first byte after '{' or ',' and its white space.
    if (p >= end_ || *p != '"') {
      unexpected(p);
      break;
    }
    {
      Member member;
      p = parseString(p + 1, member.key);
      if (!p) break;
      std::string_view key = tree_.text(member.key);
      KeyInfo keyInfo;
      keyInfo.fingerprint = fingerprintOf(key);
      std::uint32_t index;
      if (!key.empty() && isDigit(uchar(key[0])) && integerKey(key, index)) keyInfo.integer = index;
      pendingMembers_.push(member);
      pendingKeys_.push(keyInfo);
      p = skipSpace(p);
      if (p >= end_ || *p != ':') {
        unexpected(p);
        break;
      }
      ++p;
    }
  }

  if (failed_) {
    failure.message = error_ + position(errorAt_);
    failure.tooDeep = tooDeep_;
    return false;
  }
  return true;
}

}  // namespace

bool parse(std::string_view input, Tree& tree, ParseScratch& scratch, bool forSorting, Failure& failure) {
  if (input.size() >= std::numeric_limits<std::uint32_t>::max()) {
    failure.message = "The text is too large (4 GiB or more)";
    return false;
  }
  // Clearing keeps the capacity of an earlier run: a workspace used again touches no fresh memory.
  tree.input = input;
  tree.arena.clear();
  tree.elements.clear();
  tree.members.clear();
  tree.objects.clear();
  tree.root = Node{};
  scratch.elements.shrink(0);
  scratch.members.shrink(0);
  scratch.keys.shrink(0);
  scratch.frames.shrink(0);
  // Generous reservations cost address space only; they spare the copies of growing step by step.
  tree.elements.reserve(input.size() / 16);
  tree.members.reserve(input.size() / 12);
  Parser parser(input, tree, scratch, forSorting);
  return parser.run(failure);
}

}  // namespace qb::json::detail
