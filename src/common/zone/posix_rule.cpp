// Reading and applying a POSIX-style zone rule: a small recursive-descent reader over the text
// (names, offsets, dates), and per-year evaluation of the two change dates.

#include "common/zone/posix_rule.h"

#include <algorithm>
#include <cctype>

#include "common/zone/civil.h"

namespace qb::zone {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {}
  bool atEnd() const { return i_ == s_.size(); }
  char peek() const { return atEnd() ? '\0' : s_[i_]; }
  bool take(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }

  // A name: three or more letters, or "<" letters, digits, "+" or "-" ">".
  std::optional<std::string> name() {
    std::string out;
    if (take('<')) {
      while (!atEnd() && peek() != '>') {
        const char c = peek();
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-') return std::nullopt;
        out += c;
        ++i_;
      }
      if (!take('>') || out.size() < 3) return std::nullopt;
      return out;
    }
    while (!atEnd() && std::isalpha(static_cast<unsigned char>(peek()))) out += s_[i_++];
    if (out.size() < 3) return std::nullopt;
    return out;
  }

  // An unsigned number of at most `maxDigits` digits.
  std::optional<int> number(int maxDigits) {
    int value = 0, digits = 0;
    while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek())) && digits < maxDigits) {
      value = value * 10 + (s_[i_++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    return value;
  }

  // [+-]hh[:mm[:ss]] with hours up to `maxHours`, in seconds (sign as written).
  std::optional<std::int32_t> duration(int maxHours) {
    int sign = 1;
    if (take('-')) sign = -1;
    else take('+');
    const auto h = number(3);
    if (!h || *h > maxHours) return std::nullopt;
    int m = 0, sec = 0;
    if (take(':')) {
      const auto mm = number(2);
      if (!mm || *mm > 59) return std::nullopt;
      m = *mm;
      if (take(':')) {
        const auto ss = number(2);
        if (!ss || *ss > 59) return std::nullopt;
        sec = *ss;
      }
    }
    return sign * (*h * 3600 + m * 60 + sec);
  }

  std::optional<RuleDate> date() {
    RuleDate d;
    if (take('J')) {
      const auto n = number(3);
      if (!n || *n < 1 || *n > 365) return std::nullopt;
      d.kind = RuleDate::Kind::JulianNoLeap;
      d.day = *n;
    } else if (take('M')) {
      const auto m = number(2);
      if (!m || *m < 1 || *m > 12 || !take('.')) return std::nullopt;
      const auto w = number(1);
      if (!w || *w < 1 || *w > 5 || !take('.')) return std::nullopt;
      const auto wd = number(1);
      if (!wd || *wd > 6) return std::nullopt;
      d.kind = RuleDate::Kind::MonthWeekDay;
      d.month = *m;
      d.week = *w;
      d.weekday = *wd;
    } else {
      const auto n = number(3);
      if (!n || *n > 365) return std::nullopt;
      d.kind = RuleDate::Kind::ZeroBased;
      d.day = *n;
    }
    if (take('/')) {
      const auto t = duration(167);
      if (!t) return std::nullopt;
      d.time = *t;
    }
    return d;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// Days since the epoch of a rule date in `year`.
std::int64_t dayOf(const RuleDate& d, std::int64_t year) {
  const std::int64_t jan1 = daysFromDate(year, 1, 1);
  switch (d.kind) {
    case RuleDate::Kind::JulianNoLeap:
      // Day 60 is always 1 March: 29 February is never counted.
      return jan1 + d.day - 1 + (isLeapYear(year) && d.day >= 60 ? 1 : 0);
    case RuleDate::Kind::ZeroBased:
      return jan1 + d.day;
    case RuleDate::Kind::MonthWeekDay: {
      const std::int64_t first = daysFromDate(year, d.month, 1);
      int day = 1 + (d.weekday - weekdayOfDays(first) + 7) % 7 + (d.week - 1) * 7;
      const int length = daysInMonth(year, d.month);
      while (day > length) day -= 7;  // week 5 means the last such weekday
      return first + day - 1;
    }
  }
  return jan1;
}

}  // namespace

std::optional<PosixRule> parsePosixRule(std::string_view text) {
  Reader r(text);
  PosixRule rule;
  auto stdName = r.name();
  if (!stdName) return std::nullopt;
  rule.stdName = std::move(*stdName);
  const auto stdWest = r.duration(24);
  if (!stdWest) return std::nullopt;
  rule.stdOffset = -*stdWest;
  if (r.atEnd()) return rule;

  auto dstName = r.name();
  if (!dstName) return std::nullopt;
  rule.hasDst = true;
  rule.dstName = std::move(*dstName);
  rule.dstOffset = rule.stdOffset + 3600;
  if (!r.atEnd() && r.peek() != ',') {
    const auto dstWest = r.duration(24);
    if (!dstWest) return std::nullopt;
    rule.dstOffset = -*dstWest;
  }
  if (r.atEnd()) {
    // No dates given: the C library's default, the United States rule since 2007.
    rule.start = {RuleDate::Kind::MonthWeekDay, 0, 3, 2, 0, 7200};
    rule.end = {RuleDate::Kind::MonthWeekDay, 0, 11, 1, 0, 7200};
    return rule;
  }
  if (!r.take(',')) return std::nullopt;
  const auto start = r.date();
  if (!start || !r.take(',')) return std::nullopt;
  const auto end = r.date();
  if (!end || !r.atEnd()) return std::nullopt;
  rule.start = *start;
  rule.end = *end;
  return rule;
}

std::vector<RuleChange> ruleChanges(const PosixRule& rule, std::int64_t firstYear, std::int64_t lastYear) {
  std::vector<RuleChange> changes;
  if (!rule.hasDst) return changes;
  for (std::int64_t y = firstYear; y <= lastYear; ++y) {
    changes.push_back({dayOf(rule.start, y) * 86400 + rule.start.time - rule.stdOffset, true});
    changes.push_back({dayOf(rule.end, y) * 86400 + rule.end.time - rule.dstOffset, false});
  }
  // At one instant an end sorts before a start, so an end and a restart cancel out below.
  std::sort(changes.begin(), changes.end(), [](const RuleChange& a, const RuleChange& b) {
    return a.at != b.at ? a.at < b.at : (!a.dst && b.dst);
  });
  std::vector<RuleChange> out;
  for (const RuleChange& c : changes) {
    if (!out.empty() && out.back().at == c.at && out.back().dst != c.dst) {
      out.pop_back();
      continue;
    }
    if (!out.empty() && out.back().dst == c.dst) continue;  // no change of state
    out.push_back(c);
  }
  return out;
}

}  // namespace qb::zone
