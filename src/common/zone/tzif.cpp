// The TZif reader (RFC 8536). A file of version 2 or later carries the table twice, first with
// 32-bit times, then with 64-bit times and a footer rule; only the second copy is used then. Every
// count is checked against the bytes that remain before anything is read, so a truncated or hostile
// file gives nullopt, never a read past the end. Leap-second records are skipped: the system's
// default zones ("posix" times) have none.

#include <cstring>

#include "common/zone/zone_data.h"

namespace qb::zone {

namespace {

class Bytes {
 public:
  explicit Bytes(std::string_view s) : s_(s) {}
  std::size_t left() const { return s_.size() - i_; }
  bool skip(std::size_t n) {
    if (n > left()) return false;
    i_ += n;
    return true;
  }
  std::uint64_t be(int width) {  // caller has checked left()
    std::uint64_t v = 0;
    for (int k = 0; k < width; ++k) v = (v << 8) | static_cast<unsigned char>(s_[i_++]);
    return v;
  }
  std::string_view view(std::size_t n) {
    std::string_view out = s_.substr(i_, n);
    i_ += n;
    return out;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

struct Header {
  char version = 0;
  std::uint32_t isutcnt = 0, isstdcnt = 0, leapcnt = 0, timecnt = 0, typecnt = 0, charcnt = 0;
};

std::optional<Header> readHeader(Bytes& in) {
  if (in.left() < 44) return std::nullopt;
  const std::string_view magic = in.view(4);
  if (magic != "TZif") return std::nullopt;
  Header h;
  h.version = in.view(1)[0];
  in.skip(15);
  h.isutcnt = static_cast<std::uint32_t>(in.be(4));
  h.isstdcnt = static_cast<std::uint32_t>(in.be(4));
  h.leapcnt = static_cast<std::uint32_t>(in.be(4));
  h.timecnt = static_cast<std::uint32_t>(in.be(4));
  h.typecnt = static_cast<std::uint32_t>(in.be(4));
  h.charcnt = static_cast<std::uint32_t>(in.be(4));
  if (h.typecnt == 0 || h.typecnt > 256 || h.charcnt == 0) return std::nullopt;
  if ((h.isutcnt != 0 && h.isutcnt != h.typecnt) || (h.isstdcnt != 0 && h.isstdcnt != h.typecnt)) {
    return std::nullopt;
  }
  return h;
}

std::size_t blockSize(const Header& h, int timeWidth) {
  return std::size_t{h.timecnt} * (timeWidth + 1) + std::size_t{h.typecnt} * 6 + h.charcnt +
         std::size_t{h.leapcnt} * (timeWidth + 4) + h.isstdcnt + h.isutcnt;
}

std::optional<ZoneData> readBlock(Bytes& in, const Header& h, int timeWidth) {
  if (in.left() < blockSize(h, timeWidth)) return std::nullopt;
  ZoneData z;
  z.times.reserve(h.timecnt);
  for (std::uint32_t i = 0; i < h.timecnt; ++i) {
    const std::uint64_t raw = in.be(timeWidth);
    const std::int64_t t = timeWidth == 4 ? static_cast<std::int32_t>(raw) : static_cast<std::int64_t>(raw);
    if (!z.times.empty() && t <= z.times.back()) return std::nullopt;
    z.times.push_back(t);
  }
  z.typeOf.reserve(h.timecnt);
  for (std::uint32_t i = 0; i < h.timecnt; ++i) {
    const auto idx = static_cast<std::uint8_t>(in.be(1));
    if (idx >= h.typecnt) return std::nullopt;
    z.typeOf.push_back(idx);
  }
  struct RawType {
    std::int32_t offset;
    bool dst;
    std::uint8_t abbr;
  };
  std::vector<RawType> raw(h.typecnt);
  for (RawType& t : raw) {
    t.offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(in.be(4)));
    t.dst = in.be(1) != 0;
    t.abbr = static_cast<std::uint8_t>(in.be(1));
    // Offsets beyond a day either way are no real zone; they would also break wall-time search.
    if (t.offset <= -90000 || t.offset >= 90000 || t.abbr >= h.charcnt) return std::nullopt;
  }
  const std::string_view chars = in.view(h.charcnt);
  for (const RawType& t : raw) {
    const std::string_view from = chars.substr(t.abbr);
    z.types.push_back({t.offset, t.dst, std::string(from.substr(0, from.find('\0')))});
  }
  in.skip(std::size_t{h.leapcnt} * (timeWidth + 4) + h.isstdcnt + h.isutcnt);
  return z;
}

}  // namespace

std::optional<ZoneData> parseTzif(std::string_view bytes) {
  Bytes in(bytes);
  const auto h1 = readHeader(in);
  if (!h1) return std::nullopt;
  if (h1->version == '\0') return readBlock(in, *h1, 4);
  if (!in.skip(blockSize(*h1, 4))) return std::nullopt;
  const auto h2 = readHeader(in);
  if (!h2) return std::nullopt;
  auto z = readBlock(in, *h2, 8);
  if (!z) return std::nullopt;
  // The footer: a newline, the rule (possibly empty), a newline.
  if (in.left() >= 2) {
    const std::string_view rest = in.view(in.left());
    if (rest[0] != '\n') return std::nullopt;
    const std::size_t close = rest.find('\n', 1);
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view text = rest.substr(1, close - 1);
    if (!text.empty()) {
      z->rule = parsePosixRule(text);
      if (!z->rule) return std::nullopt;
    }
  }
  return z;
}

}  // namespace qb::zone
