// The English phrase set, and the table of phrase sets by language. English says "every 1 minute"
// and "every 1 hour", not "minutes" and "hours", for a step of one.
#include "tools/generate/cron/phrase_table.h"

namespace qb::cron {

namespace {

// Builds the English texts by value; the constructor of English moves them into its base, so each
// object owns its table, while the texts remain string literals.
PhraseTable englishTable() {
  PhraseTable t;
  // The two "At" entries have no %s, unlike those of the German or Chinese tables, so a time
  // cannot be filled into them and has to follow them. They differ only in the trailing space.
  t.texts = texts({
      {Key::EveryMinute, "every minute"},
      {Key::EveryHour, "every hour"},
      {Key::AtSpace, "At "},
      {Key::At, "At"},
      {Key::SpaceAnd, " and"},
      {Key::EveryMinuteBetweenX0AndX1, "Every minute between %s and %s"},
      {Key::EveryX0Minutes, "every %s minutes"},
      {Key::MinutesX0ThroughX1PastTheHour, "minutes %s through %s past the hour"},
      {Key::AtX0MinutesPastTheHour, "at %s minutes past the hour"},
      {Key::OnTheHour, "on the hour"},
      {Key::EveryX0Hours, "every %s hours"},
      {Key::BetweenX0AndX1, "between %s and %s"},
      {Key::AtX0, "at %s"},
      {Key::CommaEveryDay, ", every day"},
      {Key::CommaEveryX0Days, ", every %s days in a month"},
      {Key::CommaBetweenDayX0AndX1OfTheMonth, ", between day %s and %s of the month"},
      {Key::CommaOnDayX0OfTheMonth, ", on day %s of the month"},
      {Key::CommaOnTheLastDayOfTheMonth, ", on the last day of the month"},
      {Key::LastDay, "the last day"},
      {Key::CommaEveryX0DaysOfTheWeek, ", every %s days of the week"},
      {Key::CommaX0ThroughX1, ", %s through %s"},
      {Key::CommaAndX0ThroughX1, ", %s through %s"},
      {Key::CommaOnlyOnX0, ", only on %s"},
      {Key::CommaAndOnX0, ", and on %s"},
      {Key::CommaOnThe, ", on the "},
      {Key::SpaceX0OfTheMonth, " %s of the month"},
      {Key::CommaOnTheLastX0OfTheMonth, ", on the last %s of the month"},
      {Key::CommaEveryX0Months, ", every %s months"},
      {Key::CommaOnlyInX0, ", only in %s"},
      {Key::CommaStartingX0, ", starting %s"},
  });
  t.days = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  t.months = {"January", "February", "March", "April", "May", "June",
              "July", "August", "September", "October", "November", "December"};
  t.ordinals = {"first", "second", "third", "fourth", "fifth"};
  // The period words and their place after the time come from the defaults: "09:00 AM".
  t.twentyFourHour = false;
  return t;
}

class English final : public TablePhrases {
 public:
  English() : TablePhrases(englishTable()) {}
  // The value is compared as text, so only exactly "1" picks the singular; "01" would not. The
  // override declares no default for the value, so a call with the key alone has to go through the
  // base type Phrases.
  std::string phrase(Key key, std::string_view value) const override {
    // The %s stays in the singular form, so filling it still gives "every 1 minute".
    if (value == "1" && key == Key::EveryX0Minutes) return "every %s minute";
    if (value == "1" && key == Key::EveryX0Hours) return "every %s hour";
    return TablePhrases::phrase(key, value);
  }
};

}  // namespace

const Phrases& englishPhrases() {
  static const English phrases;
  return phrases;
}

const Phrases& phrasesFor(Language language) {
  // There is no default case, so a compiler that checks enum switches can point out a language
  // added without its phrase set.
  switch (language) {
    case Language::En: return englishPhrases();
    case Language::De: return germanPhrases();
    case Language::Fr: return frenchPhrases();
    case Language::It: return italianPhrases();
    case Language::Ko: return koreanPhrases();
    case Language::Ru: return russianPhrases();
    case Language::ZhCN: return simplifiedChinesePhrases();
    case Language::ZhTW: return traditionalChinesePhrases();
    case Language::Ja: return japanesePhrases();
  }
  // Reached only with a value outside the enumerators, such as one cast from a bad integer;
  // without it the function would end without returning a reference.
  return englishPhrases();
}

}  // namespace qb::cron
