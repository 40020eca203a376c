// Pool building and batch drawing; see random_string.h.
#include "tools/generate/string/random_string.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "common/text/text.h"

namespace qb::random_string {

std::vector<char32_t> buildPool(const Options& options) {
  std::vector<char32_t> text;
  const auto addAscii = [&](std::string_view set) {
    for (char c : set) text.push_back(static_cast<unsigned char>(c));
  };
  if (options.lowercase) addAscii(kLowercase);
  if (options.uppercase) addAscii(kUppercase);
  if (options.digits) addAscii(kDigits);
  if (options.symbols) addAscii(kSymbols);
  for (std::size_t at = 0; at < options.extra.size();) {
    const qb::text::Decoded d = qb::text::decodeAt(options.extra, at);
    // A lone surrogate (the field's text arrives as WTF-8) is no character of its own: it shows
    // as U+FFFD in the field and joins the pool as that, so every string stays valid UTF-8.
    const bool surrogate = d.cp >= 0xD800 && d.cp <= 0xDFFF;
    text.push_back(surrogate ? U'\uFFFD' : d.cp);
    at += d.len;
  }

  std::vector<char32_t> pool;
  std::unordered_set<char32_t> seen;
  for (char32_t c : text) {
    if (options.excludeAmbiguous && c < 0x80 && kAmbiguous.find(static_cast<char>(c)) != std::string_view::npos) continue;
    if (seen.insert(c).second) pool.push_back(c);
  }
  return pool;
}

int clampedSize(std::optional<double> value, int max) {
  if (!value || std::isnan(*value) || *value < 1) return 0;
  if (*value >= max) return max;
  return static_cast<int>(std::trunc(*value));
}

Batch generate(const Options& options, const qb::random::RandomSource& source) {
  Batch batch;
  const std::vector<char32_t> pool = buildPool(options);
  if (pool.empty()) {
    batch.emptyPool = true;
    return batch;
  }
  const int length = clampedSize(options.length, kMaxLength);
  const int count = clampedSize(options.count, kMaxCount);
  if (length == 0 || count == 0) return batch;

  // Every pool character written once as UTF-8, so a draw is a copy of a short piece.
  std::vector<std::string> pieces;
  pieces.reserve(pool.size());
  for (char32_t c : pool) {
    std::string piece;
    qb::text::appendUtf8(piece, c);
    pieces.push_back(std::move(piece));
  }
  const auto poolSize = static_cast<std::uint32_t>(pool.size());
  std::vector<std::uint32_t> words(static_cast<std::size_t>(length));
  batch.strings.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (!qb::random::fillWords(source, words)) {
      batch.randomFailed = true;
      break;
    }
    std::string s;
    s.reserve(words.size());
    for (std::uint32_t v : words) s += pieces[v % poolSize];
    batch.strings.push_back(std::move(s));
  }
  return batch;
}

std::string batchText(const std::vector<std::string>& strings) {
  std::string out;
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (i) out.push_back('\n');
    out += strings[i];
  }
  return out;
}

}  // namespace qb::random_string
