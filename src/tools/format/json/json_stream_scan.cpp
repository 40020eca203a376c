// The check before printing without a tree (see json_stream.h): the parser's grammar, state for state,
// with nothing built but the keys of the open objects (to see repeated and integer keys) and a stack
// of open containers. Strings are scanned sixteen bytes at a time. The answer is a verdict only; the
// tree's parser produces every message.

#include <algorithm>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/text/text.h"
#include "tools/format/json/json_bytes.h"
#include "tools/format/json/json_stream.h"

namespace qb::json::detail {
namespace {

// Bytes that end a run of plain string content: quote, backslash, controls and non-ASCII.
constexpr bool endsPlainRun(uchar c) { return c < 0x20 || c == '"' || c == '\\' || c >= 0x80; }

const uchar* skipSpace(const uchar* p, const uchar* end) {
  while (p < end && isSpace(*p)) ++p;
  return p;
}

// The string body at p (after the opening quote): the byte after the closing quote, or null when
// the string is invalid or unterminated. `plain` turns false for an escape or an encoded surrogate,
// whose text is not its bytes.
const uchar* checkString(const uchar* p, const uchar* end, bool& plain) {
  plain = true;
  for (;;) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), space = _mm_set1_epi8(0x20);
    for (;;) {
      if (end - p < 16) {
        while (p < end && !endsPlainRun(*p)) ++p;
        break;
      }
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      // Signed compare: below 0x20 and from 0x80 (negative) in one test.
      const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                       _mm_cmplt_epi8(v, space));
      const int mask = _mm_movemask_epi8(hit);
      if (mask != 0) {
        p += __builtin_ctz(static_cast<unsigned>(mask));
        break;
      }
      p += 16;
    }
#else
    while (p < end && !endsPlainRun(*p)) ++p;
#endif
    if (p >= end) return nullptr;
    const uchar c = *p;
    if (c == '"') return p + 1;
    if (c == '\\') {
      plain = false;
      if (end - p < 2) return nullptr;
      switch (p[1]) {
        case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
          p += 2;
          continue;
        case 'u':
          if (end - p < 6) return nullptr;
          for (int i = 2; i < 6; ++i)
            if (hexValue(p[i]) < 0) return nullptr;
          p += 6;
          continue;
        default:
          return nullptr;
      }
    }
    if (c < 0x20) return nullptr;
    bool surrogate = false;
    const int length = sequenceLength(p, end, surrogate);
    if (length == 0) return nullptr;
    if (surrogate) plain = false;
    p += length;
  }
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? at p: the byte after it, or null.
const uchar* checkNumber(const uchar* p, const uchar* end) {
  if (*p == '-') ++p;
  if (p >= end || !isDigit(*p)) return nullptr;
  if (*p == '0') {
    ++p;
    if (p < end && isDigit(*p)) return nullptr;  // leading zero
  } else {
    while (p < end && isDigit(*p)) ++p;
  }
  if (p < end && *p == '.') {
    ++p;
    if (p >= end || !isDigit(*p)) return nullptr;
    while (p < end && isDigit(*p)) ++p;
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p < end && (*p == '+' || *p == '-')) ++p;
    if (p >= end || !isDigit(*p)) return nullptr;
    while (p < end && isDigit(*p)) ++p;
  }
  return p;
}

const uchar* checkLiteral(const uchar* p, const uchar* end, std::string_view word) {
  if (std::size_t(end - p) < word.size() || std::memcmp(p, word.data(), word.size()) != 0) return nullptr;
  return p + word.size();
}

class Checker {
 public:
  Checker(std::string_view input, StreamScratch& scratch)
      : begin_(reinterpret_cast<const uchar*>(input.data())), end_(begin_ + input.size()), s_(scratch),
        lastMark_(begin_) {}

  StreamCheck run();

 private:
  std::string_view text(const OpenKey& k) const {
    const char* base = k.decoded ? s_.arena.data() : reinterpret_cast<const char*>(begin_);
    return {base + k.offset, k.length};
  }
  // False when the object whose keys start at `first` has a key twice.
  bool keysDistinct(std::size_t first);

  // p is right after a value, `depth` containers open: a place where printing can start.
  void mark(const uchar* p, std::size_t depth) {
    if (std::size_t(p - lastMark_) < kMarkEvery) [[likely]]
      return;
    lastMark_ = p;
    s_.marks.push_back({std::size_t(p - begin_), depth});
  }
  static constexpr std::size_t kMarkEvery = 1 << 20;

  const uchar* begin_;
  const uchar* end_;
  StreamScratch& s_;
  const uchar* lastMark_;
};

bool Checker::keysDistinct(std::size_t first) {
  const std::size_t n = s_.keys.size() - first;
  if (n < 2) return true;
  const OpenKey* keys = s_.keys.data() + first;
  if (n <= 16) {
    // A 64-bit mask of fingerprint bits rules out repeats in one pass; a clash costs the pairwise look.
    std::uint64_t mask = 0;
    bool clash = false;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t bit = std::uint64_t{1} << (keys[i].fingerprint >> 58);
      clash |= (mask & bit) != 0;
      mask |= bit;
    }
    if (!clash) return true;
    for (std::size_t i = 1; i < n; ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (keys[j].fingerprint == keys[i].fingerprint && text(keys[j]) == text(keys[i])) return false;
    return true;
  }
  std::vector<OpenKey>& sorted = s_.sorted;
  sorted.assign(keys, keys + n);
  std::sort(sorted.begin(), sorted.end(),
            [](const OpenKey& a, const OpenKey& b) { return a.fingerprint < b.fingerprint; });
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    while (j < n && sorted[j].fingerprint == sorted[i].fingerprint) ++j;
    for (std::size_t a = i; a + 1 < j; ++a)
      for (std::size_t b = a + 1; b < j; ++b)
        if (text(sorted[a]) == text(sorted[b])) return false;
    i = j;
  }
  return true;
}

StreamCheck Checker::run() {
  const uchar* p = begin_;
  Stack<OpenContainer>& open = s_.open;
  Stack<OpenKey>& keys = s_.keys;
  std::string& arena = s_.arena;
  bool plain = true;

  for (;;) {
  expectValue:
    p = skipSpace(p, end_);
    if (p >= end_) return StreamCheck::Invalid;
    switch (*p) {
      case '{':
      case '[': {
        if (open.size() >= kMaxDepth) return StreamCheck::Invalid;
        const bool object = *p == '{';
        p = skipSpace(p + 1, end_);
        if (p < end_ && *p == (object ? '}' : ']')) {
          ++p;
          goto haveValue;
        }
        open.push({std::uint32_t(keys.size()), std::uint32_t(arena.size()), object});
        if (object) goto expectKey;
        goto expectValue;
      }
      case '"': p = checkString(p + 1, end_, plain); break;
      case 't': p = checkLiteral(p, end_, "true"); break;
      case 'f': p = checkLiteral(p, end_, "false"); break;
      case 'n': p = checkLiteral(p, end_, "null"); break;
      default: p = (isDigit(*p) || *p == '-') ? checkNumber(p, end_) : nullptr;
    }
    if (!p) return StreamCheck::Invalid;

  haveValue:
    mark(p, open.size());
    if (open.empty()) return skipSpace(p, end_) == end_ ? StreamCheck::Printable : StreamCheck::Invalid;
    {
      const OpenContainer& top = open.back();
      const uchar close = top.object ? '}' : ']';
      p = skipSpace(p, end_);
      if (p >= end_) return StreamCheck::Invalid;
      if (*p == ',') {
        p = skipSpace(p + 1, end_);
        if (p < end_ && *p == close) return StreamCheck::Invalid;  // trailing comma
        if (top.object) goto expectKey;
        goto expectValue;
      }
      if (*p != close) return StreamCheck::Invalid;
      ++p;
      if (top.object) {
        if (!keysDistinct(top.firstKey)) return StreamCheck::NeedsTree;
        keys.shrink(top.firstKey);
        arena.resize(top.arenaStart);
      }
      open.pop();
      goto haveValue;
    }

  expectKey:
    // p is at the first byte after '{' or ',' and its white space.
    if (p >= end_ || *p != '"') return StreamCheck::Invalid;
    {
      const uchar* body = p + 1;
      p = checkString(body, end_, plain);
      if (!p) return StreamCheck::Invalid;
      OpenKey key;
      key.decoded = !plain;
      if (plain) {
        key.offset = std::uint32_t(body - begin_);
        key.length = std::uint32_t(p - 1 - body);
      } else {
        // Decoding never lengthens a string: the body's length is room enough.
        const std::size_t at = arena.size();
        arena.resize(at + std::size_t(p - 1 - body));
        const uchar* from = body;
        char* const to = decodeCheckedString(from, arena.data() + at);
        arena.resize(std::size_t(to - arena.data()));
        key.offset = std::uint32_t(at);
        key.length = std::uint32_t(arena.size() - at);
      }
      const std::string_view name = text(key);
      std::uint32_t index;
      if (!name.empty() && isDigit(uchar(name[0])) && integerKey(name, index)) return StreamCheck::NeedsTree;
      key.fingerprint = fingerprintOf(name);
      keys.push(key);
      p = skipSpace(p, end_);
      if (p >= end_ || *p != ':') return StreamCheck::Invalid;
      ++p;
    }
  }
}

// Writes a code point as UTF-8; surrogate code points as WTF-8 (three bytes), so lone surrogates
// survive.
inline char* putCodePoint(char* o, std::uint32_t cp) {
  if (cp < 0x80) {
    *o++ = char(cp);
  } else if (cp < 0x800) {
    *o++ = char(0xC0 | (cp >> 6));
    *o++ = char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *o++ = char(0xE0 | (cp >> 12));
    *o++ = char(0x80 | ((cp >> 6) & 0x3F));
    *o++ = char(0x80 | (cp & 0x3F));
  } else {
    *o++ = char(0xF0 | (cp >> 18));
    *o++ = char(0x80 | ((cp >> 12) & 0x3F));
    *o++ = char(0x80 | ((cp >> 6) & 0x3F));
    *o++ = char(0x80 | (cp & 0x3F));
  }
  return o;
}

// Bytes where a checked string body needs a closer look while decoding: quote, backslash, and the
// lead byte of a possible encoded surrogate.
struct DecodeStops {
  bool stop[256];
  constexpr DecodeStops() : stop() {
    stop[uchar('"')] = stop[uchar('\\')] = stop[0xED] = true;
  }
};
constexpr DecodeStops kDecodeStops;

}  // namespace

char* decodeCheckedString(const unsigned char*& from, char* out) {
  const uchar* p = from;
  char* o = out;
  // A UTF-16 code unit that is a surrogate, a low half joining a high half just before it.
  auto putSurrogate = [&](std::uint32_t unit) {
    if (unit >= 0xDC00 && o - out >= 3) {
      const auto* t = reinterpret_cast<const uchar*>(o - 3);
      if (t[0] == 0xED && t[1] >= 0xA0 && t[1] <= 0xAF) {
        const std::uint32_t high = decodeAt(t, 3);
        o = putCodePoint(o - 3, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        return;
      }
    }
    o = putCodePoint(o, unit);
  };
  for (;;) {
    while (!kDecodeStops.stop[*p]) *o++ = char(*p++);
    const uchar c = *p;
    if (c == '"') {
      from = p + 1;
      return o;
    }
    if (c == 0xED) {  // a valid three-byte sequence: a surrogate from A0 on
      if (p[1] >= 0xA0) {
        putSurrogate(decodeAt(p, 3));
      } else {
        std::memcpy(o, p, 3);
        o += 3;
      }
      p += 3;
      continue;
    }
    const uchar e = p[1];
    p += 2;
    switch (e) {
      case 'b': *o++ = '\b'; break;
      case 'f': *o++ = '\f'; break;
      case 'n': *o++ = '\n'; break;
      case 'r': *o++ = '\r'; break;
      case 't': *o++ = '\t'; break;
      case 'u': {
        std::uint32_t unit = 0;
        for (int i = 0; i < 4; ++i) unit = (unit << 4) | std::uint32_t(hexValue(p[i]));
        p += 4;
        if (unit >= 0xD800 && unit <= 0xDFFF) putSurrogate(unit);
        else o = putCodePoint(o, unit);
        break;
      }
      default: *o++ = char(e);  // " \ /
    }
  }
}

StreamCheck checkForStreaming(std::string_view input, StreamScratch& scratch) {
  // Offsets are 32-bit, as in the tree, whose parser reports the size.
  if (input.size() >= std::numeric_limits<std::uint32_t>::max()) return StreamCheck::Invalid;
  scratch.keys.shrink(0);
  scratch.open.shrink(0);
  scratch.arena.clear();
  scratch.marks.clear();
  return Checker(input, scratch).run();
}

}  // namespace qb::json::detail
