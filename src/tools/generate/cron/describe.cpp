// The description engine's stages; see describe.h. All text handling is on UTF-8 bytes: the
// expression's own characters are ASCII once checked, and phrases are only concatenated.
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/text/text.h"
#include "tools/generate/cron/describe.h"
#include "tools/generate/cron/phrases.h"

namespace qb::cron {

namespace {

qb::Failure fail(std::string message) { return qb::Failure::plain(std::move(message)); }

bool has(std::string_view s, char c) { return s.find(c) != std::string_view::npos; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Empty text is not a number, so an item or step base without digits is never dereferenced as one.
bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!isDigit(c)) return false;
  return true;
}
// Leading digits as a number (saturating); none when the text does not start with a digit.
std::optional<long> leadingNumber(std::string_view s) {
  if (s.empty() || !isDigit(s[0])) return std::nullopt;
  long v = 0;
  // Once v exceeds 1000000 further digits leave it unchanged, so it never gets past 10000009. That
  // fits a 32-bit long and is still far outside every field's bounds.
  for (char c : s) {
    if (!isDigit(c)) break;
    v = v > 1000000 ? v : v * 10 + (c - '0');
  }
  return v;
}
// Text without a leading digit gives 0, which is also a valid hour or weekday; callers that must
// tell the two apart look at the first character themselves. Anything after the digits is ignored:
// "5#2" gives 5.
int toInt(std::string_view s) { return static_cast<int>(leadingNumber(s).value_or(0)); }

// Empty pieces are kept: "1,,2" gives three items and an empty text gives one. tidyList is the
// place that drops them.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    const std::size_t next = s.find(sep, at);
    out.emplace_back(s.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) break;
    at = next + 1;
  }
  return out;
}

std::string join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The text without its leading ", " (a phrase's joint to what stands before it).
std::string withoutLeadingComma(std::string s) {
  if (startsWith(s, ", ")) s.erase(0, 2);
  return s;
}

// ---- Stage 1 and 2: split and tidy ------------------------------------------------------------

// Plain-number items go into ascending order; every other item counts as equal to anything, so a
// binary insertion sort leaves it where the comparisons put it (lists are short: the cost is no
// concern).
void tidyList(std::string& part) {
  // For example "30,,0,15" loses its empty item and becomes "0,15,30". A part without a comma is
  // left untouched.
  if (!has(part, ',')) return;
  std::vector<std::string> items;
  for (std::string& item : split(part, ','))
    if (!item.empty()) items.push_back(std::move(item));
  // A part made of commas alone names no value and is read as "*".
  if (items.empty()) {
    part = "*";
    return;
  }
  // Not an ordering fit for std::sort: 2 and 5 both equal "1-3", yet differ from each other. The
  // hand-written insertion sort stays well defined with it.
  const auto compare = [](const std::string& a, const std::string& b) {
    if (!allDigits(a) || !allDigits(b)) return 0;
    const long x = *leadingNumber(a), y = *leadingNumber(b);
    return x < y ? -1 : (x > y ? 1 : 0);
  };
  // Equal items go after the one they are compared with. In "5,1-3,2" the 2 is first compared with
  // "1-3", counts as equal and stays last, so the list keeps its order.
  for (std::size_t i = 1; i < items.size(); ++i) {
    std::string pivot = std::move(items[i]);
    std::size_t left = 0, right = i;
    while (left < right) {
      const std::size_t mid = (left + right) / 2;
      if (compare(pivot, items[mid]) < 0) right = mid;
      else left = mid + 1;
    }
    for (std::size_t k = i; k > left; --k) items[k] = std::move(items[k - 1]);
    items[left] = std::move(pivot);
  }
  part = join(items, ",");
}

// ---- Stage 3: normalise -----------------------------------------------------------------------

std::string replaceNamesCaseless(std::string s, const std::array<const char*, 12>& names, int first, std::size_t count) {
  // `count` keeps the loop off the empty entries that pad the weekday table, since the comparison
  // below reads three characters of each name. With `first` 0, "mon-fri" becomes "1-5"; with
  // `first` 1, "DEC" becomes "12".
  for (std::size_t k = 0; k < count; ++k) {
    const std::string_view name = names[k];
    for (std::size_t i = 0; i + 3 <= s.size();) {
      bool same = true;
      for (std::size_t j = 0; j < 3; ++j) {
        const char c = s[i + j];
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (upper != name[j]) same = false;
      }
      // Only the three letters are replaced. "MONDAY" turns into "1DAY", and the letters left over
      // make checkPart refuse it.
      if (same) {
        const std::string number = std::to_string(first + static_cast<int>(k));
        s.replace(i, 3, number);
        i += number.size();
      } else {
        ++i;
      }
    }
  }
  return s;
}

// The five fields in the order they are written. normalise edits them in place, and Composer then
// reads them by reference.
struct Parts {
  std::string minute, hour, dom, month, dow;
};

void normalise(Parts& p) {
  // Only hour, day of month and weekday take "?" as "*". In the minute or month it stays and fails
  // the character check.
  for (std::string* part : {&p.hour, &p.dom, &p.dow}) {
    const std::size_t q = part->find('?');
    if (q != std::string::npos) (*part)[q] = '*';
  }
  for (std::string* part : {&p.minute, &p.hour})
    if (startsWith(*part, "0/")) part->replace(0, 1, "*");
  for (std::string* part : {&p.dom, &p.month})
    if (startsWith(*part, "1/")) part->replace(0, 1, "*");

  // Sunday may be written as 7 but is 0 from here on. A digit after "#" or "/" is an occurrence or
  // a step and keeps its value. The list was sorted before this, so "1,7" becomes "1,0" and Sunday
  // is still named last.
  for (std::size_t i = 0; i < p.dow.size(); ++i)
    if (p.dow[i] == '7' && (i == 0 || (p.dow[i - 1] != '#' && p.dow[i - 1] != '/'))) p.dow[i] = '0';
  static constexpr std::array<const char*, 12> kDays = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT", "", "", "", "", ""};
  static constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  p.dow = replaceNamesCaseless(p.dow, kDays, 0, 7);
  p.month = replaceNamesCaseless(p.month, kMonths, 1, 12);

  const auto anyOf = [](std::string_view s, std::string_view chars) { return s.find_first_of(chars) != std::string_view::npos; };
  if (!anyOf(p.hour, "*-,/") && anyOf(p.minute, "*/")) p.hour = p.hour + "-" + p.hour;

  for (std::string* part : {&p.minute, &p.hour, &p.dom, &p.month, &p.dow})
    if (*part == "*/1") *part = "*";

  // Writes out the end that a step from a number implies: month "3/2" becomes "3-12/2" and weekday
  // "1/2" becomes "1-6/2". Minute, hour and day of month keep the short form, which segment words
  // as a start.
  const auto stepFromNumber = [](std::string& part, const char* last) {
    const std::size_t slash = part.find('/');
    if (slash == std::string::npos || has(part, ',') || has(part, '-')) return;
    if (!allDigits(std::string_view(part).substr(0, slash))) return;
    part = part.substr(0, slash) + "-" + last + part.substr(slash);
  };
  stepFromNumber(p.month, "12");
  stepFromNumber(p.dow, "6");
}

// ---- Stage 4: check ---------------------------------------------------------------------------

bool checkPart(std::string_view part, std::string_view extra, long min, long max) {
  // Runs after normalise, so names, "?" and a Sunday written as 7 are already gone; a letter still
  // present must be one that `extra` allows for this field.
  for (char c : part)
    if (!isDigit(c) && c != ',' && c != '-' && c != '*' && c != '/' && extra.find(c) == std::string_view::npos) return false;
  for (const std::string& item : split(part, ',')) {
    const auto first = leadingNumber(item);
    if (first && (*first < min || *first > max)) return false;
  }
  return true;
}

// ---- Stage 5: compose -------------------------------------------------------------------------

struct Plugs {
  // The wording that differs between fields; segment does the common work and calls these. The
  // functions capture the Composer that made them and are used only within its own calls.
  std::function<std::string()> all;
  // Place tells whether a value stands alone or opens or closes a range, as the wording can depend
  // on it.
  std::function<std::string(std::string_view, Place)> name;
  std::function<std::string(std::string_view)> everyN;                       // filled
  std::function<std::string(std::string_view, std::string_view)> range;      // filled with named ends
  std::function<std::string(std::string_view, std::string_view)> single;     // (part, named content) -> filled
};

class Composer {
 public:
  // Phrases and parts are held by reference and must outlive the Composer; describe keeps both
  // alive while it uses a temporary one.
  Composer(const Phrases& ph, Language language, const Parts& parts) : ph_(ph), language_(language), p_(parts) {}

  // The pieces are put together without separators, so each phrase must bring its own leading
  // comma. cleanUp later removes what turns out to be superfluous.
  std::string sentence() {
    std::string text = timeOfDay() + dayOfMonth() + dayOfWeek() + month();
    return text;
  }

 private:
  std::string ph(Key key, std::string_view value = {}) const { return ph_.phrase(key, value); }

  std::string time(int h, int m) const {
    char buf[16];
    if (ph_.twentyFourHour()) {
      std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
      return buf;
    }
    // Hour 0 is written as 12 with the morning word, 12 stays 12 with the afternoon word, and 15
    // becomes 03.
    const std::string_view period = h >= 12 ? ph_.pmWord() : ph_.amWord();
    int h12 = h > 12 ? h - 12 : h;
    if (h12 == 0) h12 = 12;
    std::snprintf(buf, sizeof buf, "%02d:%02d", h12, m);
    return ph_.periodFirst() ? std::string(period) + " " + buf : std::string(buf) + " " + std::string(period);
  }

  // A phrase that takes one text: with %s it is filled, without it the text follows it.
  static std::string around(const std::string& phrase, std::string_view text) {
    return phrase.find("%s") != std::string::npos ? fillPhrase(phrase, text) : phrase + std::string(text);
  }

  // The list joint before item i of n: ", " between items, the "and" word before the last.
  std::string joint(std::size_t i, std::size_t n) const {
    // With the joining word " and", two items give "a and b". Three give "a, b, and c" in English
    // and "a, b and c" in languages without the serial comma. Where the joining word is itself
    // ",", the last joint is ", " and the comma is not doubled.
    std::string out;
    const std::string spaceAnd = ph(Key::SpaceAnd);
    const bool serial = language_ == Language::En || spaceAnd == ",";
    if (i > 0 && n > 2 && (i < n - 1 || serial)) {
      out += ",";
      if (i < n - 1) out += " ";
    }
    if (i > 0 && (i == n - 1 || n == 2)) {
      if (spaceAnd == "," && n > 2) out += " ";
      else out += spaceAnd + " ";
    }
    return out;
  }

  std::string rangeText(std::string_view item, const Plugs& plugs,
                        const std::function<std::string(std::string_view, std::string_view)>& phrase) const {
    // Callers make sure that there is a dash. The two ends are named for different places, which
    // lets an hour range close at minute 59.
    const std::size_t dash = item.find('-');
    const std::string_view a = item.substr(0, dash), b = item.substr(dash + 1);
    return phrase(plugs.name(a, Place::From), plugs.name(b, Place::To));
  }

  // The tests run from the whole field down to its pieces. Commas come before slashes because a
  // list may hold steps; its items contain no comma, so the recursion goes only one level deep.
  // Without steps, "0,15,30" is joined into one text that `single` wraps once.
  std::string segment(std::string_view part, const Plugs& plugs) const {
    if (part.empty()) return {};
    if (part == "*") return plugs.all();
    const bool slash = has(part, '/'), dash = has(part, '-'), comma = has(part, ',');
    if (!slash && !dash && !comma) return plugs.single(part, plugs.name(part, Place::Alone));
    if (comma) {
      const std::vector<std::string> items = split(part, ',');
      std::string out;
      for (std::size_t i = 0; i < items.size(); ++i) {
        out += joint(i, items.size());
        const std::string& item = items[i];
        // A range inside a list takes the short "through" phrase, since the field's own range
        // phrase is a complete clause and would not fit between the other items.
        if (has(item, '-') && !has(item, '/')) {
          const std::string through = ph(Key::CommaX0ThroughX1);
          out += withoutLeadingComma(rangeText(item, plugs, [&](std::string_view a, std::string_view b) { return fillPhrase(through, a, b); }));
        } else if (slash) {
          // In a list with steps every item reads as a whole phrase. The first keeps its leading
          // ", ", which joins the list to the sentence before it.
          std::string text = segment(item, plugs);
          out += i == 0 ? text : withoutLeadingComma(text);
        } else {
          out += plugs.name(item, Place::Alone);
        }
      }
      // With steps in the list the items are already complete phrases; otherwise the joined names
      // still need the field's frame.
      return slash ? out : plugs.single(part, out);
    }
    if (slash) {
      const std::size_t at = part.find('/');
      const std::string_view base = part.substr(0, at), step = part.substr(at + 1);
      // The step phrase comes first, then its limits: "10-30/5" reads as every 5 minutes followed
      // by the range, and "5/15" as every 15 minutes followed by the start. A base of "*" adds
      // nothing.
      std::string out = plugs.everyN(step);
      if (has(base, '-')) {
        const std::string range = rangeText(base, plugs, plugs.range);
        // Some fields' range phrases begin with a comma and some do not; adding it only when
        // absent gives exactly one.
        if (!startsWith(range, ", ")) out += ", ";
        out += range;
      } else if (base != "*") {
        const std::string start = withoutLeadingComma(plugs.single(base, plugs.name(base, Place::Alone)));
        out += fillPhrase(ph(Key::CommaStartingX0, start), start);
      }
      return out;
    }
    // Only a bare range such as "9-17" gets this far.
    return rangeText(part, plugs, plugs.range);
  }

  Plugs minutePlugs() const {
    Plugs p;
    p.all = [this] { return ph(Key::EveryMinute); };
    p.name = [](std::string_view v, Place) { return std::string(v); };
    p.everyN = [this](std::string_view n) { return fillPhrase(ph(Key::EveryX0Minutes, n), n); };
    p.range = [this](std::string_view a, std::string_view b) { return fillPhrase(ph(Key::MinutesX0ThroughX1PastTheHour, b), a, b); };
    p.single = [this](std::string_view part, std::string_view content) {
      // Minute 0 on its own says nothing about minutes past the hour. Next to a stepped hour it
      // reads as on the hour, otherwise as every hour, which timeOfDay drops when the hour field
      // says the same.
      if (part == "0") return has(p_.hour, '/') ? ph(Key::OnTheHour) : ph(Key::EveryHour);
      return fillPhrase(ph(Key::AtX0MinutesPastTheHour, content), content);
    };
    return p;
  }

  Plugs hourPlugs() const {
    Plugs p;
    p.all = [this] { return ph(Key::EveryHour); };
    // The end of an hour range includes that hour's later runs: "30 9-17" closes at 17:59. With
    // minute "0" the last run falls on the hour itself, so the range closes at 17:00.
    p.name = [this](std::string_view v, Place place) {
      return time(toInt(v), place == Place::To && p_.minute != "0" ? 59 : 0);
    };
    p.everyN = [this](std::string_view n) { return fillPhrase(ph(Key::EveryX0Hours, n), n); };
    p.range = [this](std::string_view a, std::string_view b) { return fillPhrase(ph(Key::BetweenX0AndX1), a, b); };
    p.single = [this](std::string_view, std::string_view content) { return fillPhrase(ph(Key::AtX0, content), content); };
    return p;
  }

  Plugs dayOfMonthPlugs() const {
    Plugs p;
    p.all = [this] { return ph(Key::CommaEveryDay); };
    // A field that is just "L" is handled in dayOfMonth; this case serves an "L" inside a list or
    // range.
    p.name = [this](std::string_view v, Place) { return v == "L" ? ph(Key::LastDay) : ph_.dayOfMonth(v); };
    p.everyN = [this](std::string_view n) {
      return n == "1" ? ph(Key::CommaEveryDay) : fillPhrase(ph(Key::CommaEveryX0Days, n), n);
    };
    p.range = [this](std::string_view a, std::string_view b) { return fillPhrase(ph(Key::CommaBetweenDayX0AndX1OfTheMonth, b), a, b); };
    p.single = [this](std::string_view, std::string_view content) { return fillPhrase(ph(Key::CommaOnDayX0OfTheMonth, content), content); };
    return p;
  }

  Plugs monthPlugs() const {
    Plugs p;
    // Running in every month needs no words, so the sentence simply ends before this field.
    p.all = [] { return std::string(); };
    p.name = [this](std::string_view v, Place place) {
      const int m = toInt(v);
      // Values outside 1 to 12 are shown as written, so monthName is asked only for real months.
      return m >= 1 && m <= 12 ? ph_.monthName(m, place) : std::string(v);
    };
    p.everyN = [this](std::string_view n) {
      return n == "1" ? std::string() : fillPhrase(ph(Key::CommaEveryX0Months, n), n);
    };
    p.range = [this](std::string_view a, std::string_view b) { return fillPhrase(ph(Key::CommaX0ThroughX1), a, b); };
    p.single = [this](std::string_view, std::string_view content) { return fillPhrase(ph(Key::CommaOnlyInX0, content), content); };
    return p;
  }

  Plugs dayOfWeekPlugs() const {
    Plugs p;
    p.all = [this] { return ph(Key::CommaEveryDay); };
    p.name = [this](std::string_view v, Place place) {
      const int d = toInt(v);
      // toInt gives 0 for text without digits, so the first character is checked too; otherwise a
      // bare "L" would be named as Sunday.
      if (d < 0 || d > 6 || v.empty() || !isDigit(v[0])) return std::string(v);
      if (const std::size_t hash = v.find('#'); hash != std::string_view::npos) {
        // "5#2" is day 5 in its second occurrence. An occurrence outside 1 to 5 leaves just the
        // day's name.
        const int k = toInt(v.substr(hash + 1));
        return k >= 1 && k <= 5 ? ph_.nthWeekday(k, d) : ph_.dayName(d, place);
      }
      return ph_.dayName(d, place);
    };
    p.everyN = [this](std::string_view n) {
      // A step of 1 adds nothing; "1/1" was extended to "1-6/1" and reads as its range alone.
      return n == "1" ? std::string() : fillPhrase(ph(Key::CommaEveryX0DaysOfTheWeek, n), n);
    };
    p.range = [this](std::string_view a, std::string_view b) {
      // When the day of the month is restricted as well, the weekday is added to it with an "and"
      // phrase instead of standing as the only condition.
      return fillPhrase(ph(p_.dom == "*" ? Key::CommaX0ThroughX1 : Key::CommaAndX0ThroughX1), a, b);
    };
    p.single = [this](std::string_view part, std::string_view content) {
      // `content` already holds the named occurrence here, so only the words around it are
      // missing. Trailing spaces are cut from the first phrase because the second starts with its
      // own.
      if (has(part, '#')) {
        std::string on = ph(Key::CommaOnThe);
        while (!on.empty() && on.back() == ' ') on.pop_back();
        return on + fillPhrase(ph(Key::SpaceX0OfTheMonth, content), content);
      }
      // "5L" means the last such weekday of the month. The phrase is looked up with the bare "5",
      // while `content` carries the day's name. A list that merely ends in L takes the ordinary
      // phrase below.
      if (!part.empty() && part.back() == 'L' && !has(part, ',')) {
        return fillPhrase(ph(Key::CommaOnTheLastX0OfTheMonth, part.substr(0, part.size() - 1)), content);
      }
      return fillPhrase(ph(p_.dom == "*" ? Key::CommaOnlyOnX0 : Key::CommaAndOnX0, content), content);
    };
    return p;
  }

  static bool plain(std::string_view s) { return s.find_first_of("/-,*") == std::string_view::npos; }

  // Three simple shapes read better as clock times: "30 9" as one time, "0-10 9" as every minute
  // between 9:00 and 9:10, and "30 9,17" as a list of times. Everything else is worded field by
  // field.
  std::string timeOfDay() const {
    const std::string& m = p_.minute;
    const std::string& h = p_.hour;
    if (plain(m) && plain(h)) return around(ph(Key::AtSpace), time(toInt(h), toInt(m)));
    if (has(m, '-') && !has(m, ',') && !has(m, '/') && plain(h)) {
      const std::size_t dash = m.find('-');
      return fillPhrase(ph(Key::EveryMinuteBetweenX0AndX1), time(toInt(h), toInt(m.substr(0, dash))),
                  time(toInt(h), toInt(m.substr(dash + 1))));
    }
    if (has(h, ',') && !has(h, '-') && !has(h, '/') && plain(m)) {
      const std::vector<std::string> hours = split(h, ',');
      std::string list;
      // Hours 8, 12 and 18 at minute 0 build " 08:00, 12:00 and 18:00" on a 24-hour clock. Each
      // time brings a leading space, so the joining word needs none after it, and no comma
      // precedes that word.
      for (std::size_t i = 0; i < hours.size(); ++i) {
        list += " " + time(toInt(hours[i]), toInt(m));
        if (i + 2 < hours.size()) list += ",";
        if (i + 2 == hours.size()) list += ph(Key::SpaceAnd);
      }
      const std::string at = ph(Key::At);
      // The list's leading space separates it from the phrase; when the list fills a placeholder
      // instead, that space is dropped.
      return at.find("%s") != std::string::npos ? fillPhrase(at, std::string_view(list).substr(1)) : at + list;
    }
    const std::string minutes = segment(m, minutePlugs());
    const std::string hoursText = segment(h, hourPlugs());
    // "0 *" yields the every-hour phrase from both fields, and it is said only once.
    return hoursText == minutes ? minutes : minutes + ", " + hoursText;
  }

  std::string dayOfMonth() const {
    if (p_.dom == "L") return ph(Key::CommaOnTheLastDayOfTheMonth);
    // With a weekday given, an open day of the month stays silent, as an every-day phrase would
    // contradict the weekday.
    if (p_.dom == "*" && p_.dow != "*") return {};
    return segment(p_.dom, dayOfMonthPlugs());
  }

  std::string dayOfWeek() const {
    // An open weekday adds nothing, because dayOfMonth already speaks for the days. Two open
    // fields thus give a single every-day phrase, which cleanUp takes out.
    if (p_.dow == "*") return {};
    return segment(p_.dow, dayOfWeekPlugs());
  }

  std::string month() const { return segment(p_.month, monthPlugs()); }

  const Phrases& ph_;
  Language language_;
  const Parts& p_;
};

// ---- Stage 6: clean up ------------------------------------------------------------------------

std::string upperFirst(std::string text) {
  if (text.empty()) return text;
  // The first letter may take several bytes in UTF-8, so a whole code point is decoded before its
  // case is changed.
  const qb::text::Decoded d = qb::text::decodeAt(text, 0);
  char32_t c = d.cp;
  if (c >= 'a' && c <= 'z') c -= 0x20;
  else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;  // Latin-1 letters: à -> À
  else if (c >= 0x430 && c <= 0x44F) c -= 0x20;             // Cyrillic а..я
  else if (c >= 0x450 && c <= 0x45F) c -= 0x50;             // Cyrillic ѐ..џ
  // Characters without a case rule above, such as digits or Chinese characters, leave the text as
  // it is.
  if (c == d.cp) return text;
  std::string out;
  qb::text::appendUtf8(out, c);
  return out + text.substr(d.len);
}

std::string cleanUp(std::string text, const Phrases& ph) {
  // Drops phrases that add nothing after a comma. "* * * * *" is composed as every minute, every
  // hour, every day; the last two go and the first remains, since no comma stands before it.
  text = replaceAll(std::move(text), ", " + ph.phrase(Key::EveryMinute), "");
  text = replaceAll(std::move(text), ", " + ph.phrase(Key::EveryHour), "");
  text = replaceAll(std::move(text), ph.phrase(Key::CommaEveryDay), "");
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, ", ") == 0) text.resize(text.size() - 2);
  else if (!text.empty() && text.back() == ',') text.pop_back();
  // The capital comes last because finish may still change the text, including its beginning.
  return upperFirst(ph.finish(std::move(text)));
}

}  // namespace

// Makes one pass over the format, so a "%s" inside an inserted text is not filled again. The first
// placeholder takes a and the second b; further ones are copied as they stand.
std::string fillPhrase(std::string_view format, std::string_view a, std::string_view b) {
  std::string out;
  int used = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && used < 2) {
      out += used == 0 ? a : b;
      ++used;
      ++i;
    } else {
      out.push_back(format[i]);
    }
  }
  return out;
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty search text would match at the same position forever, so the text is returned
  // unchanged.
  if (from.empty()) return text;
  std::string out;
  std::size_t at = 0;
  while (true) {
    const std::size_t hit = text.find(from, at);
    if (hit == std::string::npos) break;
    out.append(text, at, hit - at);
    out += to;
    // Continues after the match in the source text, so the replacement itself is never searched.
    at = hit + from.size();
  }
  out.append(text, at);
  return out;
}

// Matches the full locale code exactly; any other text, including a bare "fr", gets English.
Language languageForLocale(std::string_view locale) {
  struct Pair {
    std::string_view locale;
    Language language;
  };
  static constexpr Pair kMap[] = {{"zh-CN", Language::ZhCN}, {"zh-TW", Language::ZhTW}, {"en-US", Language::En},
                                  {"ja-JP", Language::Ja},   {"ko-KR", Language::Ko},   {"it-IT", Language::It},
                                  {"de-DE", Language::De},   {"ru-RU", Language::Ru},   {"fr-FR", Language::Fr}};
  for (const Pair& p : kMap)
    if (p.locale == locale) return p.language;
  return Language::En;
}

// Takes an expression through all stages and fails unless it has five parts that pass the check.
// Names, "?" and Sunday as 7 are rewritten before the check, which would refuse them in their
// original form.
qb::Result<std::string> describe(std::string_view expression, Language language) {
  // Trim (the wide white-space set) and split at runs of the space character only: a tab or line
  // break between fields stays inside a part and fails the character check.
  expression = qb::text::trimWide(expression);
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < expression.size()) {
    while (i < expression.size() && expression[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < expression.size() && expression[i] != ' ') ++i;
    if (i > start) parts.emplace_back(expression.substr(start, i - start));
  }
  if (parts.size() != 5) return fail("an expression has five fields");
  // Lists are tidied first because the later stages expect items without gaps: split then yields
  // no empty item, and a comma means at least two.
  for (std::string& part : parts) tidyList(part);
  Parts p{parts[0], parts[1], parts[2], parts[3], parts[4]};
  normalise(p);
  if (!checkPart(p.minute, "", 0, 59) || !checkPart(p.hour, "", 0, 23) || !checkPart(p.dom, "LW", 1, 31) ||
      !checkPart(p.month, "", 1, 12) || !checkPart(p.dow, "L#", 0, 6)) {
    return fail("the expression holds a character or number its field does not take");
  }
  const Phrases& ph = phrasesFor(language);
  return cleanUp(Composer(ph, language, p).sentence(), ph);
}

}  // namespace qb::cron
