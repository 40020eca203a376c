// The printer without a tree (see json_stream.h). The text has passed the check, so every token is
// well formed and every object prints in input order: each token maps straight to its printed form
// (a comma to a comma, a line break and the indent; a colon to ": "; brackets to brackets and an
// indent change; an empty container to its two brackets). Strings without escapes and numbers
// already in their shortest form are copied; the rest are decoded and printed as the tree's printer
// prints them (json_print.cpp). Output goes through one 64 KiB buffer to the sink.

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tools/format/json/json_bytes.h"
#include "tools/format/json/json_stream.h"

namespace qb::json::detail {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// The value of a checked number token [p, end), computed as the tree's parser computes it: an exact
// mantissa and power of ten in one correctly rounded step where it can, from_chars otherwise.
double numberValue(const uchar* p, const uchar* end) {
  const uchar* start = p;
  const bool negative = *p == '-';
  if (negative) ++p;
  NumberDigits d;
  if (*p == '0') {
    ++p;
  } else {
    while (p < end && isDigit(*p)) d.integerDigit(*p++);
  }
  if (p < end && *p == '.') {
    ++p;
    while (p < end && isDigit(*p)) d.fractionDigit(*p++);
  }
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool expNegative = false;
    if (*p == '+' || *p == '-') {
      expNegative = *p == '-';
      ++p;
    }
    p = d.readExponent(p, end, expNegative);
  }
  const double value = composeNumber(d, start + (negative ? 1 : 0), p);
  return negative ? -value : value;
}

// Whether the number token [p, end) is printed exactly as written. With at most 15 significant
// digits a decimal is the shortest text that reads back to its double (doubles keep 15 digits), so
// the printer's shortest form is these digits again, laid out the same way when the number is an
// integer, or a fraction with no trailing zero whose point the layout keeps in place (a leading
// "0." with at most five zeros after it). Negative zero prints as "0" and is not copied.
bool printsAsWritten(const uchar* p, const uchar* end) {
  const bool negative = *p == '-';
  if (negative) ++p;
  const uchar* digits = p;
  while (p < end && isDigit(*p)) ++p;
  const std::size_t integerDigits = std::size_t(p - digits);
  const bool zero = *digits == '0';  // then the only integer digit
  if (p == end) return integerDigits <= 15 && !(zero && negative);
  if (*p != '.') return false;  // an exponent
  const uchar* fraction = ++p;
  while (p < end && isDigit(*p)) ++p;
  if (p != end || p[-1] == '0') return false;
  const std::size_t fractionDigits = std::size_t(p - fraction);
  if (!zero) return integerDigits + fractionDigits <= 15;
  std::size_t zeros = 0;
  while (fraction[zeros] == '0') ++zeros;
  return zeros <= 5 && fractionDigits - zeros <= 15;
}

// The byte after the checked string whose body starts at p: past escapes, to the closing quote.
const uchar* stringEnd(const uchar* p, const uchar* end) {
  for (;;) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\');
    while (end - p >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)));
      if (mask != 0) {
        p += __builtin_ctz(static_cast<unsigned>(mask));
        break;
      }
      p += 16;
    }
#endif
    while (*p != '"' && *p != '\\') ++p;
    if (*p == '"') return p + 1;
    p += 2;
  }
}

// The first quote, backslash or encoded surrogate of the checked string body at p.
const uchar* plainRunEnd(const uchar* p, const uchar* end) {
  for (;;) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'), lead = _mm_set1_epi8(char(0xED));
    while (end - p >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                       _mm_cmpeq_epi8(v, lead));
      const int mask = _mm_movemask_epi8(hit);
      if (mask != 0) {
        p += __builtin_ctz(static_cast<unsigned>(mask));
        break;
      }
      p += 16;
    }
#endif
    while (*p != '"' && *p != '\\' && *p != 0xED) ++p;  // checked: the closing quote comes
    if (*p == 0xED && p[1] < 0xA0) {  // a character from U+D000 to U+D7FF, no surrogate
      p += 3;
      continue;
    }
    return p;
  }
}

// Copies n <= 32 bytes with fixed-size moves that may overlap (most tokens and indents are short,
// and a call to memcpy costs more than the copy).
inline void copySmall(char* to, const char* from, std::size_t n) {
  auto move = [&](std::size_t at, auto word) {
    std::memcpy(&word, from + at, sizeof word);
    std::memcpy(to + at, &word, sizeof word);
  };
  if (n >= 16) {
    struct Block { std::uint64_t a, b; };
    move(0, Block{});
    move(n - 16, Block{});
  } else if (n >= 8) {
    move(0, std::uint64_t{});
    move(n - 8, std::uint64_t{});
  } else if (n >= 4) {
    move(0, std::uint32_t{});
    move(n - 4, std::uint32_t{});
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace

StreamPrinter::StreamPrinter(std::string_view input, const char* unit, std::size_t unitLength, PrintMark from)
    : p_(reinterpret_cast<const uchar*>(input.data()) + from.offset), begin_(reinterpret_cast<const uchar*>(input.data())),
      end_(begin_ + input.size()), unit_(unit), unitLength_(unitLength), buffer_(new char[kChunk]) {
  pad_.push_back('\n');
  if (unit) for (std::size_t i = 0; i < from.depth; ++i) pad_.append(unit, unitLength);
}

StreamPrinter::~StreamPrinter() = default;

namespace {

// One call of StreamPrinter::print: the printer's state in locals of its own, so that the compiler
// knows the bytes stored through the output cursor touch none of it.
class Pass {
 public:
  Pass(char* buffer, const Sink& sink, const char* unit, std::size_t unitLength, std::unique_ptr<char[]>& decoded,
       std::size_t& decodedCapacity)
      : base_(buffer), sink_(sink), unit_(unit), unitLength_(unitLength), decoded_(decoded),
        decodedCapacity_(decodedCapacity) {}

  // Returns where it stopped; `printed` counts what reached the sink. Held: printing into memory
  // behind a running check, within `budget`.
  template <bool held>
  const uchar* run(const uchar* p, const uchar* stop, const uchar* end, std::string& pad, std::size_t budget);
  std::size_t printed = 0;

 private:
  [[gnu::noinline]] char* flush(char* o) {
    const std::size_t n = std::size_t(o - base_);
    if (n != 0) sink_(std::string_view(base_, n));
    printed += n;
    return base_;
  }
  // Room for n more bytes (n <= kChunk) at o.
  char* room(char* o, std::size_t n) {
    if (std::size_t(base_ + kChunk - o) < n) [[unlikely]]
      return flush(o);
    return o;
  }
  // Any length: a large piece goes to the sink as it is.
  char* putLarge(char* o, const char* s, std::size_t n) {
    if (n <= 32) [[likely]] {
      o = room(o, n);
      copySmall(o, s, n);
      return o + n;
    }
    if (n <= kChunk / 2) {
      o = room(o, n);
      std::memcpy(o, s, n);
      return o + n;
    }
    o = flush(o);
    sink_(std::string_view(s, n));
    printed += n;
    return o;
  }
  char* putEscaped(char* o, const uchar*& p, const uchar* after);
  char* putNumber(char* o, const uchar*& p, const uchar* end);

  char* const base_;
  const Sink& sink_;
  const char* const unit_;
  const std::size_t unitLength_;
  std::unique_ptr<char[]>& decoded_;
  std::size_t& decodedCapacity_;
};

// p at the opening quote of a string with an escape or an encoded surrogate, `after` past its
// closing quote: decoded, then escaped again as the tree's printer escapes its decoded strings.
char* Pass::putEscaped(char* o, const uchar*& p, const uchar* after) {
  const std::size_t body = std::size_t(after - p);
  if (body > decodedCapacity_) {
    decoded_.reset(new char[body]);
    decodedCapacity_ = body;
  }
  const uchar* from = p + 1;
  const auto* c = reinterpret_cast<const uchar*>(decoded_.get());
  const auto* const stop = reinterpret_cast<const uchar*>(decodeCheckedString(from, decoded_.get()));
  p = from;
  o = room(o, 1);
  *o++ = '"';
  // Slices of at most kChunk / 8 bytes (escaping grows a byte to at most six), never cut inside a
  // character.
  while (c < stop) {
    const auto* until = c + std::min<std::size_t>(std::size_t(stop - c), kChunk / 8);
    while (until < stop && (*until & 0xC0) == 0x80) ++until;
    o = room(o, std::size_t(until - c) * 6);
    o = escapeInto(c, until, o);
    c = until;
  }
  o = room(o, 1);
  *o++ = '"';
  return o;
}

// p at the number's first byte.
inline char* Pass::putNumber(char* o, const uchar*& p, const uchar* end) {
  const uchar* start = p;
  const uchar* q = p + 1;
  while (q < end && (isDigit(*q) || *q == '.' || *q == 'e' || *q == 'E' || *q == '+' || *q == '-')) ++q;
  p = q;
  o = room(o, 32);
  if (printsAsWritten(start, q)) {  // at most 23 bytes
    copySmall(o, reinterpret_cast<const char*>(start), std::size_t(q - start));
    return o + (q - start);
  }
  const double value = numberValue(start, q);
  if (std::isinf(value)) {
    std::memcpy(o, "null", 4);
    return o + 4;
  }
  return o + formatNumber(value, o);
}

template <bool held>
const uchar* Pass::run(const uchar* p, const uchar* const stop, const uchar* const end, std::string& padState,
                       std::size_t budget) {
  const bool indented = unit_ != nullptr;
  std::string pad = std::move(padState);
  char* o = base_;
  for (;;) {
    while (p < stop && isSpace(*p)) ++p;
    if (p >= stop) break;
    if constexpr (held) {
      if (printed + std::size_t(o - base_) >= budget) break;
    }
    const uchar c = *p;
    switch (c) {
      case '"': {
        const uchar* q = plainRunEnd(p + 1, end);
        if (*q == '"') {  // copied as it is, quotes included
          const std::size_t n = std::size_t(q + 1 - p);
          if constexpr (held) {
            if (n > kChunk / 2) goto out;  // not held: printed by the calling thread, piece by piece
          }
          o = putLarge(o, reinterpret_cast<const char*>(p), n);
          p = q + 1;
        } else {
          const uchar* after = stringEnd(q, end);
          // Escaping may grow it sixfold: a held piece stays small.
          if constexpr (held) {
            if (std::size_t(after - p) > kChunk / 8) goto out;
          }
          o = putEscaped(o, p, after);
        }
        break;
      }
      case ',':
        o = room(o, 1);
        *o++ = ',';
        ++p;
        if (indented) o = putLarge(o, pad.data(), pad.size());
        break;
      case ':':
        o = room(o, 2);
        *o++ = ':';
        if (indented) *o++ = ' ';
        ++p;
        break;
      case '{':
      case '[': {
        const uchar* q = p + 1;
        while (q < end && isSpace(*q)) ++q;
        o = room(o, 2);
        *o++ = char(c);
        if (q < end && *q == c + 2) {  // '}' follows '{' and ']' follows '[' two code points on
          *o++ = char(c + 2);
          p = q + 1;
          break;
        }
        p = q;
        if (indented) {
          pad.append(unit_, unitLength_);
          o = putLarge(o, pad.data(), pad.size());
        }
        break;
      }
      case '}':
      case ']':
        if (indented) {
          pad.resize(pad.size() - unitLength_);
          o = putLarge(o, pad.data(), pad.size());
        }
        o = room(o, 1);
        *o++ = char(c);
        ++p;
        break;
      case 't':
      case 'n':
        o = room(o, 4);
        std::memcpy(o, c == 't' ? "true" : "null", 4);
        o += 4;
        p += 4;
        break;
      case 'f':
        o = room(o, 5);
        std::memcpy(o, "false", 5);
        o += 5;
        p += 5;
        break;
      default: o = putNumber(o, p, end);
    }
  }
out:  // the held pass stops early here
  __attribute__((unused));
  flush(o);
  padState = std::move(pad);
  return p;
}

}  // namespace

void StreamPrinter::print(std::size_t limit, const Sink& sink, std::size_t budget) {
  const uchar* const stop = limit < std::size_t(end_ - begin_) ? begin_ + limit : end_;
  Pass pass(buffer_.get(), sink, unit_, unitLength_, decoded_, decodedCapacity_);
  if (budget == std::numeric_limits<std::size_t>::max()) p_ = pass.run<false>(p_, stop, end_, pad_, budget);
  else p_ = pass.run<true>(p_, stop, end_, pad_, budget);
}

void printStreaming(std::string_view input, const char* unit, std::size_t unitLength, const Sink& sink) {
  StreamPrinter(input, unit, unitLength).print(input.size(), sink);
}

}  // namespace qb::json::detail
