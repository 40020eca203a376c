// Parsing a five-field expression into a Schedule. Stages: split at runs of white space; replace
// month and weekday names by their numbers (any other run of letters fails, except L where it is an
// item); expand each comma item into its field's set, failing on any value that comes up twice;
// then the whole-field rules (d#k stands alone, L alone in the weekday field fails) and the
// single-month rule that drops day numbers the month cannot have.
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "tools/generate/cron/schedule.h"

namespace qb::cron {

namespace {

enum class Field { Minute, Hour, DayOfMonth, Month, DayOfWeek };

struct Bounds {
  int min, max;  // accepted numbers in the text (the day of week takes 7 as Sunday)
  int stepMax;   // where */s and a/s stop: the last value of the field's set
};

constexpr Bounds boundsOf(Field f) {
  switch (f) {
    case Field::Minute: return {0, 59, 59};
    case Field::Hour: return {0, 23, 23};
    case Field::DayOfMonth: return {1, 31, 31};
    case Field::Month: return {1, 12, 12};
    case Field::DayOfWeek: return {0, 7, 6};
  }
  return {0, 0, 0};
}

qb::Failure fail(std::string message) { return qb::Failure::plain(std::move(message)); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Digits only, at least one; larger values saturate (every bound is far below).
std::optional<int> number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (!isDigit(c)) return std::nullopt;
    v = v > 100000 ? v : v * 10 + (c - '0');
  }
  return v;
}

// Names to numbers in the month and weekday fields. `keepL` lets a lone L through (weekday items dL).
std::optional<std::string> replaceNames(std::string_view text, Field field) {
  static constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  static constexpr std::array<const char*, 7> kDays = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (!isLetter(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    std::size_t j = i;
    std::string run;
    while (j < text.size() && isLetter(text[j])) run.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[j++]))));
    if (field == Field::DayOfWeek && run == "L") {
      out += "L";
    } else if (run.size() != 3) {
      return std::nullopt;
    } else {
      int found = -1;
      if (field == Field::Month) {
        for (std::size_t k = 0; k < kMonths.size(); ++k)
          if (run == kMonths[k]) found = static_cast<int>(k) + 1;
      } else {
        for (std::size_t k = 0; k < kDays.size(); ++k)
          if (run == kDays[k]) found = static_cast<int>(k);
      }
      if (found < 0) return std::nullopt;
      out += std::to_string(found);
    }
    i = j;
  }
  return out;
}

// The values of one field being built: a set of bits plus the extra items of the day fields.
struct FieldValues {
  std::bitset<64> bits;
  bool lastDay = false;
  std::bitset<7> lastWeekdays;
  int occurrence = 0;
};

// Adds v (7 in the weekday field counts as Sunday); false when it is already there.
bool add(FieldValues& values, Field field, int v) {
  if (field == Field::DayOfWeek && v == 7) v = 0;
  if (values.bits.test(static_cast<std::size_t>(v))) return false;
  values.bits.set(static_cast<std::size_t>(v));
  return true;
}

std::optional<qb::Failure> addItem(FieldValues& values, Field field, std::string_view item) {
  const Bounds b = boundsOf(field);
  const auto inRange = [&](int v) { return v >= b.min && v <= b.max; };
  const auto duplicate = [&] { return fail("a value occurs twice: " + std::string(item)); };

  if (item.empty()) return fail("empty item");
  if (item == "L") {
    if (field != Field::DayOfMonth) return fail("L is only a day-of-month item");
    if (values.lastDay) return duplicate();
    values.lastDay = true;
    return std::nullopt;
  }
  if (field == Field::DayOfWeek && item.size() >= 2 && item.back() == 'L') {
    const auto d = number(item.substr(0, item.size() - 1));
    if (!d || !inRange(*d)) return fail("bad last-weekday item: " + std::string(item));
    const int day = *d % 7;
    if (values.lastWeekdays.test(static_cast<std::size_t>(day))) return duplicate();
    values.lastWeekdays.set(static_cast<std::size_t>(day));
    return std::nullopt;
  }

  // a, a-b, *, with an optional /s.
  std::string_view base = item;
  std::optional<int> step;
  if (const std::size_t slash = item.find('/'); slash != std::string_view::npos) {
    base = item.substr(0, slash);
    step = number(item.substr(slash + 1));
    if (!step || *step < 1) return fail("bad step: " + std::string(item));
  }
  int from = 0, to = 0;
  if (base == "*") {
    from = b.min;
    to = b.stepMax;
  } else if (const std::size_t dash = base.find('-'); dash != std::string_view::npos) {
    const auto a = number(base.substr(0, dash)), z = number(base.substr(dash + 1));
    if (!a || !z || !inRange(*a) || !inRange(*z)) return fail("bad range: " + std::string(item));
    if (*a > *z) return fail("reversed range: " + std::string(item));
    from = *a;
    to = *z;
  } else {
    const auto a = number(base);
    if (!a || !inRange(*a)) return fail("bad value: " + std::string(item));
    from = *a;
    to = step ? b.stepMax : *a;
    if (step && from > to) to = from;  // a/s from 7 in the weekday field: just Sunday
  }
  const int s = step.value_or(1);
  for (int v = from; v <= to; v += s)
    if (!add(values, field, v)) return duplicate();
  return std::nullopt;
}

qb::Result<FieldValues> parseField(std::string_view text, Field field) {
  FieldValues values;
  if (text == "?") {
    if (field == Field::Minute || field == Field::Month) return fail("? is not allowed here");
    text = "*";
  }
  std::string named(text);
  if (field == Field::Month || field == Field::DayOfWeek) {
    auto replaced = replaceNames(text, field);
    if (!replaced) return fail("unknown name in: " + std::string(text));
    named = std::move(*replaced);
  } else {
    for (char c : named)
      if (isLetter(c) && !(field == Field::DayOfMonth && c == 'L')) return fail("letters in: " + std::string(text));
  }

  if (field == Field::DayOfWeek && named.find('#') != std::string::npos) {
    // d#k is the whole field.
    const std::size_t hash = named.find('#');
    const auto d = number(std::string_view(named).substr(0, hash));
    const auto k = number(std::string_view(named).substr(hash + 1));
    if (!d || !k || *d > 7 || *k < 1 || *k > 5) return fail("bad d#k: " + named);
    add(values, field, *d);
    values.occurrence = *k;
    return values;
  }
  if (field == Field::DayOfWeek && named == "L") return fail("L alone in the day of week");

  std::size_t at = 0;
  while (true) {
    const std::size_t comma = named.find(',', at);
    const std::string_view item = std::string_view(named).substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (auto problem = addItem(values, field, item)) return *problem;
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return values;
}

}  // namespace

std::vector<std::string_view> splitWhite(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  const auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (i < text.size()) {
    while (i < text.size() && white(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !white(text[i])) ++i;
    if (i > start) parts.push_back(text.substr(start, i - start));
  }
  return parts;
}

qb::Result<Schedule> parseSchedule(std::string_view expression) {
  const std::vector<std::string_view> parts = splitWhite(qb::text::trimWide(expression));
  if (parts.size() != 5) return fail("an expression has five fields");

  Schedule s;
  std::array<FieldValues, 5> v;
  constexpr Field kFields[] = {Field::Minute, Field::Hour, Field::DayOfMonth, Field::Month, Field::DayOfWeek};
  for (std::size_t i = 0; i < 5; ++i) {
    auto parsed = parseField(parts[i], kFields[i]);
    if (!parsed) return parsed.failure();
    v[i] = parsed.value();
  }
  for (std::size_t m = 0; m < 60; ++m) s.minutes[m] = v[0].bits[m];
  for (std::size_t h = 0; h < 24; ++h) s.hours[h] = v[1].bits[h];
  for (std::size_t d = 0; d < 32; ++d) s.days[d] = v[2].bits[d];
  for (std::size_t m = 0; m < 13; ++m) s.months[m] = v[3].bits[m];
  for (std::size_t d = 0; d < 7; ++d) s.weekdays[d] = v[4].bits[d];
  s.lastDayOfMonth = v[2].lastDay;
  s.lastWeekdays = v[4].lastWeekdays;
  s.occurrence = v[4].occurrence;
  s.dayOfMonthWildcard = parts[2] == "*" || parts[2] == "?";
  s.dayOfWeekWildcard = parts[4] == "*" || parts[4] == "?";

  if (s.months.count() == 1) {
    // One month only: the days it cannot have go, unless nothing would be left.
    int month = 1;
    while (!s.months.test(static_cast<std::size_t>(month))) ++month;
    const int length = qb::zone::daysInMonth(2000, month);  // February counts 29 here
    std::bitset<32> kept = s.days;
    for (int d = length + 1; d <= 31; ++d) kept.reset(static_cast<std::size_t>(d));
    if (kept.any() || s.lastDayOfMonth) {
      s.days = kept;
    } else if (s.dayOfWeekWildcard) {
      return fail("the month never has these days");
    }
  }
  return s;
}

}  // namespace qb::cron
