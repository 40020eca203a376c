// The Russian phrase set. Day and month names take the case their place asks for: a range runs
// "с" + genitive "по" + accusative (с понедельника по пятницу, с января по март); a lone weekday is
// accusative (в пятницу), a lone month prepositional (в январе). Counted nouns follow the number
// (1 минуту, 2 минуты, 5 минут, 21 минуту; 11 to 14 always take the plural genitive), and "last"
// and the ordinals agree with the weekday's gender. "в" becomes "во" before "вт" (во вторник, во
// второй), and a start time reads "начиная с".
#include "tools/generate/cron/phrase_table.h"

namespace qb::cron {

namespace {

// Supplies Russian wording as a table of templates and names, plus a class that steps in where one
// fixed template cannot agree with what fills it. The class picks a template from the last number
// in the value or from a weekday's gender, and picks day and month names by their place in the
// sentence. Joins between pieces can only be corrected once the text is put together, so finish()
// works on the whole text. One shared instance serves callers through the Phrases interface.
PhraseTable russianTable() {
  PhraseTable t;
  // Russian::phrase() answers the minute, hour, day and month step keys, the minutes-past key and
  // the last-weekday key itself, so rewording those entries here does not change what it returns.
  t.texts = texts({
      {Key::EveryMinute, "каждую минуту"},
      {Key::EveryHour, "каждый час"},
      {Key::AtSpace, "В %s"},
      {Key::At, "В %s"},
      {Key::SpaceAnd, " и"},
      {Key::EveryMinuteBetweenX0AndX1, "Каждую минуту с %s до %s"},
      {Key::EveryX0Minutes, "каждые %s минут"},
      {Key::MinutesX0ThroughX1PastTheHour, "с %s по %s минуту каждого часа"},
      {Key::AtX0MinutesPastTheHour, "в %s минут каждого часа"},
      {Key::OnTheHour, "в начале часа"},
      {Key::EveryX0Hours, "каждые %s часов"},
      {Key::BetweenX0AndX1, "с %s до %s"},
      {Key::AtX0, "в %s"},
      {Key::CommaEveryDay, ", каждый день"},
      {Key::CommaEveryX0Days, ", каждые %s дней месяца"},
      {Key::CommaBetweenDayX0AndX1OfTheMonth, ", с %s по %s число месяца"},
      {Key::CommaOnDayX0OfTheMonth, ", %s числа месяца"},
      {Key::CommaOnTheLastDayOfTheMonth, ", в последний день месяца"},
      {Key::LastDay, "последнего"},
      {Key::CommaEveryX0DaysOfTheWeek, ", каждые %s дней недели"},
      {Key::CommaX0ThroughX1, ", с %s по %s"},
      {Key::CommaAndX0ThroughX1, ", а также с %s по %s"},
      {Key::CommaOnlyOnX0, ", только в %s"},
      {Key::CommaAndOnX0, ", а также в %s"},
      {Key::CommaOnThe, ", "},
      {Key::SpaceX0OfTheMonth, " %s месяца"},
      {Key::CommaOnTheLastX0OfTheMonth, ", в последний %s месяца"},
      {Key::CommaEveryX0Months, ", каждые %s месяцев"},
      {Key::CommaOnlyInX0, ", только в %s"},
      {Key::CommaStartingX0, ", начиная %s"},
  });
  t.days = {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"};
  // monthName() reads this list for the end of a range, so the entries must stay in a form that
  // also serves as the accusative.
  t.months = {"январь", "февраль", "март", "апрель", "май", "июнь",
              "июль", "август", "сентябрь", "октябрь", "ноябрь", "декабрь"};
  // Masculine only; nthWeekday() keeps its own feminine and neuter lists.
  t.ordinals = {"первый", "второй", "третий", "четвёртый", "пятый"};
  return t;
}

enum class Form { One, Few, Many };

// The form a counted noun takes after the last number in `value`.
Form formFor(std::string_view value) {
  // Scanning from the back skips any trailing text, so a list is judged by its final number: "5,
  // 10, 21" gives 21 and the form One.
  std::size_t end = value.size();
  while (end > 0 && (value[end - 1] < '0' || value[end - 1] > '9')) --end;
  std::size_t start = end;
  while (start > 0 && value[start - 1] >= '0' && value[start - 1] <= '9') --start;
  // No digits at all, including an empty value, takes the plural genitive.
  if (start == end) return Form::Many;
  long n = 0;
  for (std::size_t i = start; i < end && i < start + 6; ++i) n = n * 10 + (value[i] - '0');
  // Must come before the last-digit tests: 12 and 112 would otherwise end in 2 and become Few,
  // while 22 rightly does.
  if (n % 100 >= 11 && n % 100 <= 14) return Form::Many;
  if (n % 10 == 1) return Form::One;
  if (n % 10 >= 2 && n % 10 <= 4) return Form::Few;
  return Form::Many;
}

const char* pick(Form f, const char* one, const char* few, const char* many) {
  return f == Form::One ? one : (f == Form::Few ? few : many);
}

enum class Gender { Masculine, Feminine, Neuter };

// Expects 0 to 6 with Sunday as 0. A 7 would fall to the default and come out masculine, so
// phrase() reduces its digit first.
Gender genderOf(int day) {
  switch (day) {
    case 0: return Gender::Neuter;                       // воскресенье
    case 3: case 5: case 6: return Gender::Feminine;     // среда, пятница, суббота
    default: return Gender::Masculine;
  }
}

class Russian final : public TablePhrases {
 public:
  Russian() : TablePhrases(russianTable()) {}

  std::string phrase(Key key, std::string_view value) const override {
    const Form f = formFor(value);
    switch (key) {
      case Key::EveryX0Minutes:
        // Compares the whole value, so only a plain "1" drops the number; "21" goes on to pick()
        // and keeps its %s.
        if (value == "1") return "каждую минуту";
        return pick(f, "каждые %s минуту", "каждые %s минуты", "каждые %s минут");
      case Key::EveryX0Hours:
        if (value == "1") return "каждый час";
        return pick(f, "каждые %s час", "каждые %s часа", "каждые %s часов");
      case Key::AtX0MinutesPastTheHour:
        return pick(f, "в %s минуту каждого часа", "в %s минуты каждого часа", "в %s минут каждого часа");
      case Key::CommaEveryX0Days:
        return pick(f, ", каждый %s день месяца", ", каждые %s дня месяца", ", каждые %s дней месяца");
      case Key::CommaEveryX0DaysOfTheWeek:
        return pick(f, ", каждый %s день недели", ", каждые %s дня недели", ", каждые %s дней недели");
      case Key::CommaEveryX0Months:
        return pick(f, ", каждый %s месяц", ", каждые %s месяца", ", каждые %s месяцев");
      case Key::CommaOnTheLastX0OfTheMonth: {
        // The weekday is read from the first character, which must be a digit when the value is
        // not empty. The remainder folds 7 onto Sunday: "7" gives 0 and the neuter "последнее",
        // "5" gives the feminine "последнюю". An empty value counts as Monday, hence masculine.
        const int day = value.empty() ? 1 : (value[0] - '0') % 7;
        switch (genderOf(day)) {
          case Gender::Feminine: return ", в последнюю %s месяца";
          case Gender::Neuter: return ", в последнее %s месяца";
          case Gender::Masculine: break;
        }
        return ", в последний %s месяца";
      }
      default: return TablePhrases::phrase(key, value);
    }
  }

  // Only the start of a range is genitive; its end and a lone day share the accusative. The day
  // indexes the arrays directly, so it must be 0 to 6.
  std::string dayName(int day, Place place) const override {
    static constexpr const char* kGenitive[] = {"воскресенья", "понедельника", "вторника", "среды",
                                                "четверга", "пятницы", "субботы"};
    static constexpr const char* kAccusative[] = {"воскресенье", "понедельник", "вторник", "среду",
                                                  "четверг", "пятницу", "субботу"};
    const auto d = static_cast<std::size_t>(day);
    return place == Place::From ? kGenitive[d] : kAccusative[d];
  }

  std::string monthName(int month, Place place) const override {
    static constexpr const char* kGenitive[] = {"января", "февраля", "марта", "апреля", "мая", "июня",
                                                "июля", "августа", "сентября", "октября", "ноября", "декабря"};
    static constexpr const char* kPrepositional[] = {"январе", "феврале", "марте", "апреле", "мае", "июне",
                                                     "июле", "августе", "сентябре", "октябре", "ноябре", "декабре"};
    // Months count from 1 and the arrays from 0, so the month must be 1 to 12.
    const auto m = static_cast<std::size_t>(month - 1);
    switch (place) {
      case Place::From: return kGenitive[m];
      case Place::To: return t_.months[m];  // accusative of an inanimate masculine noun
      case Place::Alone: break;
    }
    return kPrepositional[m];
  }

  // Takes k from 1 to 5 and a day from 0 to 6. For k = 3 and day = 5 the result is "в третью
  // пятницу"; for k = 2 and day = 2 it is "в второй вторник", which finish() turns into "во второй
  // вторник".
  std::string nthWeekday(int k, int day) const override {
    static constexpr const char* kFeminine[] = {"первую", "вторую", "третью", "четвёртую", "пятую"};
    static constexpr const char* kNeuter[] = {"первое", "второе", "третье", "четвёртое", "пятое"};
    const auto i = static_cast<std::size_t>(k - 1);
    const Gender g = genderOf(day);
    const char* ordinal = g == Gender::Feminine ? kFeminine[i] : (g == Gender::Neuter ? kNeuter[i] : t_.ordinals[i]);
    return std::string("в ") + ordinal + " " + dayName(day, Place::Alone);
  }

  // The preposition and the next word often come from different pieces, as when ", только в %s"
  // receives "вторник", so the clash shows only in the joined text. Matching is case-sensitive,
  // hence a separate rule for the capital letter.
  std::string finish(std::string text) const override {
    text = replaceAll(std::move(text), "в вт", "во вт");
    text = replaceAll(std::move(text), "В вт", "Во вт");
    return replaceAll(std::move(text), "начиная в ", "начиная с ");
  }
};

}  // namespace

const Phrases& russianPhrases() {
  // Built on the first call and kept for the rest of the program, so callers may hold the
  // reference but do not own it.
  static const Russian phrases;
  return phrases;
}

}  // namespace qb::cron
