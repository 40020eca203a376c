#pragma once
// A phrase set: the words of one description language. Phrases are texts whose %s are filled from
// left to right. The engine asks for a phrase together with the value it will receive, so a language
// can choose a form by number (Russian "5 минут", "2 минуты"); it asks for day and month names
// together with their place in the sentence, so a language can choose a case (Russian "с понедельника
// по пятницу", "в январе").

#include <string>
#include <string_view>

#include "tools/generate/cron/describe.h"

namespace qb::cron {

enum class Key {
  EveryMinute, EveryHour, AtSpace, At, SpaceAnd, EveryMinuteBetweenX0AndX1, EveryX0Minutes,
  MinutesX0ThroughX1PastTheHour, AtX0MinutesPastTheHour, OnTheHour, EveryX0Hours, BetweenX0AndX1, AtX0,
  CommaEveryDay, CommaEveryX0Days, CommaBetweenDayX0AndX1OfTheMonth, CommaOnDayX0OfTheMonth,
  CommaOnTheLastDayOfTheMonth, LastDay, CommaEveryX0DaysOfTheWeek, CommaX0ThroughX1, CommaAndX0ThroughX1,
  CommaOnlyOnX0, CommaAndOnX0, CommaOnThe, SpaceX0OfTheMonth, CommaOnTheLastX0OfTheMonth, CommaEveryX0Months,
  CommaOnlyInX0, CommaStartingX0,
  Count
};

// Where a day or month name stands: alone (also as an item of a list), or as a range's start or end.
enum class Place { Alone, From, To };

class Phrases {
 public:
  virtual ~Phrases() = default;
  // The phrase of `key`; `value` is the text the (first) %s will receive, for number-dependent forms.
  virtual std::string phrase(Key key, std::string_view value = {}) const = 0;
  virtual std::string dayName(int day, Place place) const = 0;      // 0 = Sunday
  virtual std::string monthName(int month, Place place) const = 0;  // 1 = January
  // The k-th weekday d (1 <= k <= 5), as it fills SpaceX0OfTheMonth.
  virtual std::string nthWeekday(int k, int day) const = 0;
  // A day-of-month number as it stands in the day phrases (Chinese wraps it: " 1 号").
  virtual std::string dayOfMonth(std::string_view number) const { return std::string(number); }

  virtual bool twentyFourHour() const = 0;
  virtual std::string_view amWord() const { return "AM"; }
  virtual std::string_view pmWord() const { return "PM"; }
  virtual bool periodFirst() const { return false; }
  // Applied to the finished sentence (French contractions).
  virtual std::string finish(std::string text) const { return text; }
};

const Phrases& phrasesFor(Language language);

// Fills the %s of `format` from left to right; a missing value leaves the rest of the text as is.
std::string fillPhrase(std::string_view format, std::string_view a, std::string_view b = {});

// Text with every occurrence of `from` replaced by `to`.
std::string replaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace qb::cron
