// German, French and Italian phrase sets (24-hour clocks). French contracts "de le" to "du" once the
// sentence is built (a start phrase "à partir de" meets "le 5 du mois"), and drops the "à" of a
// time or minute that follows "de"; Italian agrees the ordinal and "last" with the weekday's gender
// (domenica is feminine).
#include "tools/generate/cron/phrase_table.h"

namespace qb::cron {

namespace {

// ---- German -----------------------------------------------------------------------------------

PhraseTable germanTable() {
  PhraseTable t;
  // The two "and" phrases for further weekdays begin with " und" where the other weekday entries
  // begin with a comma, so a list reads ", nur am Montag und am Freitag". Code that looks for ", "
  // at the start of a part will not find it in these two.
  t.texts = texts({
      {Key::EveryMinute, "jede Minute"},
      {Key::EveryHour, "jede Stunde"},
      {Key::AtSpace, "Um %s"},
      {Key::At, "Um %s"},
      {Key::SpaceAnd, " und"},
      {Key::EveryMinuteBetweenX0AndX1, "Jede Minute zwischen %s und %s"},
      {Key::EveryX0Minutes, "alle %s Minuten"},
      {Key::MinutesX0ThroughX1PastTheHour, "Minuten %s bis %s nach der vollen Stunde"},
      {Key::AtX0MinutesPastTheHour, "%s Minuten nach der vollen Stunde"},
      {Key::OnTheHour, "zur vollen Stunde"},
      {Key::EveryX0Hours, "alle %s Stunden"},
      {Key::BetweenX0AndX1, "zwischen %s und %s"},
      {Key::AtX0, "um %s"},
      {Key::CommaEveryDay, ", jeden Tag"},
      {Key::CommaEveryX0Days, ", alle %s Tage im Monat"},
      {Key::CommaBetweenDayX0AndX1OfTheMonth, ", zwischen Tag %s und %s des Monats"},
      {Key::CommaOnDayX0OfTheMonth, ", am Tag %s des Monats"},
      {Key::CommaOnTheLastDayOfTheMonth, ", am letzten Tag des Monats"},
      {Key::LastDay, "letzten Tag"},
      {Key::CommaEveryX0DaysOfTheWeek, ", alle %s Tage der Woche"},
      {Key::CommaX0ThroughX1, ", %s bis %s"},
      {Key::CommaAndX0ThroughX1, " und %s bis %s"},
      {Key::CommaOnlyOnX0, ", nur am %s"},
      {Key::CommaAndOnX0, " und am %s"},
      {Key::CommaOnThe, ", am "},
      {Key::SpaceX0OfTheMonth, " %s des Monats"},
      {Key::CommaOnTheLastX0OfTheMonth, ", am letzten %s des Monats"},
      {Key::CommaEveryX0Months, ", alle %s Monate"},
      {Key::CommaOnlyInX0, ", nur im %s"},
      {Key::CommaStartingX0, ", beginnend %s"},
  });
  t.days = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
  t.months = {"Januar", "Februar", "März", "April", "Mai", "Juni",
              "Juli", "August", "September", "Oktober", "November", "Dezember"};
  // Stored in the inflected form that follows "am", as in "am ersten Montag"; they would be wrong
  // after a nominative article.
  t.ordinals = {"ersten", "zweiten", "dritten", "vierten", "fünften"};
  // Nothing sets the clock, so the 24-hour default holds, as it does for French and Italian.
  return t;
}

class German final : public TablePhrases {
 public:
  German() : TablePhrases(germanTable()) {}
  // A count of one needs another form in German. The value is matched as text, so a list or range
  // that merely contains a 1 keeps the plural from the table.
  std::string phrase(Key key, std::string_view value) const override {
    if (value == "1") {
      // This form and the next have no %s: the number is dropped, not written as "alle 1 Minuten".
      if (key == Key::EveryX0Minutes) return "jede Minute";
      if (key == Key::EveryX0Hours) return "jede Stunde";
      // Here the number stays and only the noun changes: "1 Minute nach der vollen Stunde" against
      // "5 Minuten nach der vollen Stunde".
      if (key == Key::AtX0MinutesPastTheHour) return "%s Minute nach der vollen Stunde";
    }
    return TablePhrases::phrase(key, value);
  }
};

// ---- French -----------------------------------------------------------------------------------

PhraseTable frenchTable() {
  PhraseTable t;
  // The phrases are written without regard to what fills them, so two prepositions can meet: the
  // start phrase ends in "de" and its value may begin with "le" or "à". finish() mends those
  // joins, so a new phrase that ends in "de" relies on it too.
  t.texts = texts({
      {Key::EveryMinute, "toutes les minutes"},
      {Key::EveryHour, "toutes les heures"},
      {Key::AtSpace, "À %s"},
      {Key::At, "À %s"},
      {Key::SpaceAnd, " et"},
      {Key::EveryMinuteBetweenX0AndX1, "Toutes les minutes de %s à %s"},
      {Key::EveryX0Minutes, "toutes les %s minutes"},
      {Key::MinutesX0ThroughX1PastTheHour, "de la minute %s à la minute %s de chaque heure"},
      {Key::AtX0MinutesPastTheHour, "à la minute %s de chaque heure"},
      {Key::OnTheHour, "à l'heure pile"},
      {Key::EveryX0Hours, "toutes les %s heures"},
      {Key::BetweenX0AndX1, "de %s à %s"},
      {Key::AtX0, "à %s"},
      {Key::CommaEveryDay, ", tous les jours"},
      {Key::CommaEveryX0Days, ", tous les %s jours du mois"},
      {Key::CommaBetweenDayX0AndX1OfTheMonth, ", du %s au %s du mois"},
      {Key::CommaOnDayX0OfTheMonth, ", le %s du mois"},
      {Key::CommaOnTheLastDayOfTheMonth, ", le dernier jour du mois"},
      {Key::LastDay, "le dernier jour"},
      {Key::CommaEveryX0DaysOfTheWeek, ", tous les %s jours de la semaine"},
      {Key::CommaX0ThroughX1, ", de %s à %s"},
      {Key::CommaAndX0ThroughX1, " et de %s à %s"},
      {Key::CommaOnlyOnX0, ", uniquement le %s"},
      {Key::CommaAndOnX0, " et le %s"},
      {Key::CommaOnThe, ", le "},
      {Key::SpaceX0OfTheMonth, " %s du mois"},
      {Key::CommaOnTheLastX0OfTheMonth, ", le dernier %s du mois"},
      {Key::CommaEveryX0Months, ", tous les %s mois"},
      {Key::CommaOnlyInX0, ", uniquement en %s"},
      {Key::CommaStartingX0, ", à partir de %s"},
  });
  // French writes day and month names in lower case, so they can stand in the middle of a sentence
  // as they are.
  t.days = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
  t.months = {"janvier", "février", "mars", "avril", "mai", "juin",
              "juillet", "août", "septembre", "octobre", "novembre", "décembre"};
  t.ordinals = {"premier", "deuxième", "troisième", "quatrième", "cinquième"};
  return t;
}

class French final : public TablePhrases {
 public:
  French() : TablePhrases(frenchTable()) {}
  // For a step of one the number disappears, as neither form has a %s. The hour and minute texts
  // equal the ones for "every hour" and "every minute", so a step of one reads the same as no
  // step.
  std::string phrase(Key key, std::string_view value) const override {
    if (value == "1") {
      if (key == Key::EveryX0Minutes) return "toutes les minutes";
      if (key == Key::EveryX0Hours) return "toutes les heures";
    }
    return TablePhrases::phrase(key, value);
  }
  // "le 1er du mois": the first day takes its ordinal form.
  std::string dayOfMonth(std::string_view number) const override {
    // Only the exact text "1" changes: ", le %s du mois" gives ", le 1er du mois", while 2 or 21
    // pass through as plain numbers.
    return number == "1" ? std::string("1er") : std::string(number);
  }
  // Works on the whole sentence because the words to be joined come from different phrases and
  // meet only once the values are filled in.
  std::string finish(std::string text) const override {
    // ", à partir de le 5 du mois" becomes ", à partir du 5 du mois". The trailing space in the
    // pattern keeps it from matching a longer word that begins with "le".
    text = replaceAll(std::move(text), "de le ", "du ");
    // ", à partir de à 09:00" becomes ", à partir de 09:00". The accent and the lower case matter:
    // a capital "À" is not matched.
    return replaceAll(std::move(text), "de à ", "de ");
  }
};

// ---- Italian ----------------------------------------------------------------------------------

PhraseTable italianTable() {
  PhraseTable t;
  // The entry before an ordinal weekday is a bare comma, because the article depends on the gender
  // of the day and nthWeekday() supplies it. The entry for the last weekday of the month is the
  // masculine form; phrase() replaces it for Sunday.
  t.texts = texts({
      {Key::EveryMinute, "ogni minuto"},
      {Key::EveryHour, "ogni ora"},
      {Key::AtSpace, "Alle %s"},
      {Key::At, "Alle %s"},
      {Key::SpaceAnd, " e"},
      {Key::EveryMinuteBetweenX0AndX1, "Ogni minuto tra le %s e le %s"},
      {Key::EveryX0Minutes, "ogni %s minuti"},
      {Key::MinutesX0ThroughX1PastTheHour, "dal minuto %s al minuto %s di ogni ora"},
      {Key::AtX0MinutesPastTheHour, "al minuto %s di ogni ora"},
      {Key::OnTheHour, "allo scoccare dell'ora"},
      {Key::EveryX0Hours, "ogni %s ore"},
      {Key::BetweenX0AndX1, "tra le %s e le %s"},
      {Key::AtX0, "alle %s"},
      {Key::CommaEveryDay, ", ogni giorno"},
      {Key::CommaEveryX0Days, ", ogni %s giorni del mese"},
      {Key::CommaBetweenDayX0AndX1OfTheMonth, ", dal giorno %s al %s del mese"},
      {Key::CommaOnDayX0OfTheMonth, ", il giorno %s del mese"},
      {Key::CommaOnTheLastDayOfTheMonth, ", l'ultimo giorno del mese"},
      {Key::LastDay, "l'ultimo giorno"},
      {Key::CommaEveryX0DaysOfTheWeek, ", ogni %s giorni della settimana"},
      {Key::CommaX0ThroughX1, ", da %s a %s"},
      {Key::CommaAndX0ThroughX1, " e da %s a %s"},
      {Key::CommaOnlyOnX0, ", solo di %s"},
      {Key::CommaAndOnX0, " e di %s"},
      {Key::CommaOnThe, ", "},
      {Key::SpaceX0OfTheMonth, " %s del mese"},
      {Key::CommaOnTheLastX0OfTheMonth, ", l'ultimo %s del mese"},
      {Key::CommaEveryX0Months, ", ogni %s mesi"},
      {Key::CommaOnlyInX0, ", solo a %s"},
      {Key::CommaStartingX0, ", iniziando %s"},
  });
  // Entry 0, domenica, is the only feminine name, which is why the overrides below test for day 0
  // alone.
  t.days = {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"};
  t.months = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno",
              "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"};
  // Masculine forms, used for Monday to Saturday; the feminine ones are in nthWeekday().
  t.ordinals = {"primo", "secondo", "terzo", "quarto", "quinto"};
  return t;
}

class Italian final : public TablePhrases {
 public:
  Italian() : TablePhrases(italianTable()) {}
  std::string phrase(Key key, std::string_view value) const override {
    // For this key the value is read as the weekday number, not as the name that fills the %s: "0"
    // selects ", l'ultima domenica del mese". A caller that passed the name, or 7 for Sunday,
    // would get the masculine "l'ultimo".
    if (key == Key::CommaOnTheLastX0OfTheMonth && value == "0") return ", l'ultima %s del mese";
    // A step of one loses its number here, since "ogni minuto" already means every single minute;
    // other counts keep the plural with %s.
    if (value == "1") {
      if (key == Key::EveryX0Minutes) return "ogni minuto";
      if (key == Key::EveryX0Hours) return "ogni ora";
    }
    return TablePhrases::phrase(key, value);
  }
  // Returns the article together with the ordinal and the day. Both branches index with k - 1 and
  // check nothing, so k must be from 1 to 5.
  std::string nthWeekday(int k, int day) const override {
    static constexpr const char* kFeminine[] = {"prima", "seconda", "terza", "quarta", "quinta"};
    // For k = 1 and day = 0 this gives "la prima domenica".
    if (day == 0) return std::string("la ") + kFeminine[k - 1] + " " + dayName(day, Place::Alone);
    // The base class joins the masculine ordinal and the name, so k = 2 and day = 1 give "il
    // secondo lunedì".
    return "il " + TablePhrases::nthWeekday(k, day);
  }
};

}  // namespace

const Phrases& germanPhrases() {
  // A const object without an initialiser needs a constructor written in its class, so the short
  // constructor that loads the table cannot simply be defaulted. The object is created on the
  // first call and lives until the program ends.
  static const German phrases;
  return phrases;
}
const Phrases& frenchPhrases() {
  static const French phrases;
  return phrases;
}
const Phrases& italianPhrases() {
  static const Italian phrases;
  return phrases;
}

}  // namespace qb::cron
