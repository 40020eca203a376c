// The description engine: the English table word for word, the list and step rules, failures, and
// the locale features of the other eight phrase sets (24-hour clocks, period words before the time,
// French contraction, Chinese wrappers, Korean "and", Russian cases and number forms).
#include "tools/generate/cron/describe.h"

#include <gtest/gtest.h>

#include "tools/generate/cron/phrase_table.h"

namespace qb::cron {
namespace {

// Turns a failure into a readable text, so a row that does not parse shows its message in the
// comparison instead of reading a value that is not there.
std::string en(const char* e) {
  auto r = describe(e, Language::En);
  return r ? r.value() : "<failed: " + r.failure().message + ">";
}

struct Row {
  const char* expression;
  const char* text;
};

// Holds no state; it only lets the two tables below share one test body.
class English : public ::testing::TestWithParam<Row> {};

TEST_P(English, ReadsWordForWord) { EXPECT_EQ(en(GetParam().expression), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Table, English,
    ::testing::Values(
        Row{"* * * * *", "Every minute"}, Row{"*/5 * * * *", "Every 5 minutes"}, Row{"0 * * * *", "Every hour"},
        Row{"0 0 * * *", "At 12:00 AM"}, Row{"30 14 * * *", "At 02:30 PM"},
        Row{"0 9 * * 1-5", "At 09:00 AM, Monday through Friday"}, Row{"0 0 * * 1", "At 12:00 AM, only on Monday"},
        Row{"0 0 1 * *", "At 12:00 AM, on day 1 of the month"}, Row{"0 9,17 * * *", "At 09:00 AM and 05:00 PM"},
        Row{"*/15 9-17 * * *", "Every 15 minutes, between 09:00 AM and 05:59 PM"},
        Row{"*/10 9 * * *", "Every 10 minutes, between 09:00 AM and 09:59 AM"},
        Row{"0-30 9 * * *", "Every minute between 09:00 AM and 09:30 AM"},
        Row{"5/15 * * * *", "Every 15 minutes, starting at 5 minutes past the hour"},
        Row{"0 */2 * * *", "On the hour, every 2 hours"},
        Row{"0 9-17 * * *", "Every hour, between 09:00 AM and 05:00 PM"},
        Row{"0 0 1,10,20 * *", "At 12:00 AM, on day 1, 10, and 20 of the month"},
        Row{"0 0 L * *", "At 12:00 AM, on the last day of the month"},
        Row{"0 0 * * 5L", "At 12:00 AM, on the last Friday of the month"},
        Row{"0 0 * * 1#2", "At 12:00 AM, on the second Monday of the month"},
        Row{"0 0 13 * 5", "At 12:00 AM, on day 13 of the month, and on Friday"},
        Row{"0 0 * 1-3 *", "At 12:00 AM, January through March"},
        Row{"0 0 1 */3 *", "At 12:00 AM, on day 1 of the month, every 3 months"},
        Row{"0 12 * * 0,6", "At 12:00 PM, only on Sunday and Saturday"}));

INSTANTIATE_TEST_SUITE_P(
    Rules, English,
    ::testing::Values(
        // Lists are tidied: empty items dropped, plain numbers sorted, an all-empty list is "*".
        Row{"0 0 20,,1,10, * *", "At 12:00 AM, on day 1, 10, and 20 of the month"},
        Row{"0 , * * *", "Every hour"},
        Row{"0 9,12,17 * * *", "At 09:00 AM, 12:00 PM and 05:00 PM"},
        // Normalisation: ?, 0/ and 1/ starts, 7 and names, */1, a/n in month and weekday.
        Row{"0 0 ? * 7", "At 12:00 AM, only on Sunday"}, Row{"0/30 * * * *", "Every 30 minutes"},
        Row{"0 0 1/2 * *", "At 12:00 AM, every 2 days in a month"},
        Row{"0 0 * jan-Mar SUN", "At 12:00 AM, only on Sunday, January through March"},
        Row{"*/1 * * * *", "Every minute"}, Row{"0 0 * 3/4 *", "At 12:00 AM, every 4 months, March through December"},
        Row{"0 0 * * 1/2", "At 12:00 AM, every 2 days of the week, Monday through Saturday"},
        Row{"0 0 * * 5-7", "At 12:00 AM, Friday through Sunday"},
        Row{"24-48/1 * * * *", "Every 1 minute, minutes 24 through 48 past the hour"},
        Row{"0 0 5/2 * *", "At 12:00 AM, every 2 days in a month, starting on day 5 of the month"},
        Row{"0 0 1 1 *", "At 12:00 AM, on day 1 of the month, only in January"},
        Row{"0 0 1 * 1", "At 12:00 AM, on day 1 of the month, and on Monday"},
        Row{"0 0 1 * 1-5", "At 12:00 AM, on day 1 of the month, Monday through Friday"},
        // Lists with steps: each item a whole phrase, the first keeping the joint to the sentence.
        Row{"41,8,27/12 * */90,31-31 2 4-5",
            "At 8 minutes past the hour, at 41 minutes past the hour, and every 12 minutes, starting at 27 "
            "minutes past the hour, every 90 days in a month and 31 through 31, Thursday through Friday, only "
            "in February"},
        Row{"* * 14-17/11,27 6-11/8 SAT",
            "Every minute, every 11 days in a month, between day 14 and 17 of the month and on day 27 of the "
            "month, and on Saturday, every 8 months, June through November"}));

TEST(Describe, FailsWhereTheCharactersOrNumbersDoNotFit) {
  // A tab does not separate parts here: "0\t9 * * *" counts as four parts, and in "1-5\t*" the tab
  // is a character that does not fit the weekday. Names are the three-letter ones, so MONDAY
  // fails, and each number is held to its field's range, so minute 60, hour 24, day 0 and month 13
  // fail.
  for (const char* e : {"", "* * * *", "0\t9 * * *", "0 9 * * 1-5\t*", "60 * * * *", "0 24 * * *", "0 0 0 * *",
                        "0 0 32 * *", "0 0 * 13 *", "0 0 * * 8", "0 0 * * MONDAY", "0 0 L5 * x", "@daily",
                        "0 0 * * 1#2 *"}) {
    // The expression is added to the message because a failure inside a loop would otherwise not
    // tell which entry caused it.
    EXPECT_FALSE(describe(e, Language::En).ok()) << e;
  }
  // The schedule engine's extensions are described too; a stray W is let through by this engine.
  EXPECT_TRUE(describe("0 0 15W * *", Language::En).ok());
  // Spaces may lead and repeat, and a newline at the end is dropped.
  EXPECT_EQ(en("  0 9  * *   1-5 \n"), "At 09:00 AM, Monday through Friday");
}

// The region matters for Chinese, where CN and TW have separate phrase sets. Both English regions
// share one set, and an empty locale falls back to English.
TEST(Describe, InterfaceLocalesMapToDescriptionLanguages) {
  EXPECT_EQ(languageForLocale("zh-CN"), Language::ZhCN);
  EXPECT_EQ(languageForLocale("zh-TW"), Language::ZhTW);
  EXPECT_EQ(languageForLocale("ru-RU"), Language::Ru);
  EXPECT_EQ(languageForLocale("en-US"), Language::En);
  EXPECT_EQ(languageForLocale("en-GB"), Language::En);
  EXPECT_EQ(languageForLocale(""), Language::En);
}

// Like en() for a chosen language. The marker for a failure equals no expected text, so a failed
// description cannot pass an equality check.
std::string in(Language l, const char* e) {
  auto r = describe(e, l);
  return r ? r.value() : "<failed>";
}

TEST(Describe, ClockAndPeriodWordsFollowTheLocale) {
  EXPECT_EQ(in(Language::De, "0 9 * * 1-5"), "Um 09:00, Montag bis Freitag");
  EXPECT_EQ(in(Language::De, "30 14 * * *"), "Um 14:30");
  // Only the clock digits are compared for these six, as the words around them differ per
  // language.
  for (Language l : {Language::De, Language::Fr, Language::It, Language::Ru, Language::ZhTW, Language::Ja}) {
    const std::string text = in(l, "30 14 * * *");
    EXPECT_NE(text.find("14:30"), std::string::npos) << text;
  }
  // Simplified Chinese uses the 12-hour clock with the period word in front: hour 14 becomes 02
  // after the afternoon word, and hour 0 becomes 12 after the morning word.
  EXPECT_EQ(in(Language::ZhCN, "30 14 * * *"), "在 下午 02:30");
  EXPECT_EQ(in(Language::ZhCN, "0 0 * * *"), "在 上午 12:00");
  // Korean also puts the period word first, but its particle for "at" is attached after the time.
  EXPECT_EQ(in(Language::Ko, "30 14 * * *"), "오후 02:30에");
}

TEST(Describe, FrenchContractsDeLe) {
  // "de" followed by the article of "le 5" has to become "du 5".
  EXPECT_EQ(in(Language::Fr, "0 0 5/2 * *"), "À 00:00, tous les 2 jours du mois, à partir du 5 du mois");
  // A clock time has no article, so "de" stays as it is here, and so it does before the weekday
  // name in the next case.
  EXPECT_EQ(in(Language::Fr, "0 10/3 * * *"), "À l'heure pile, toutes les 3 heures, à partir de 10:00");
  EXPECT_EQ(in(Language::Fr, "0 9 * * 1-5"), "À 09:00, de lundi à vendredi");
}

TEST(Describe, ChineseWrapsDaysAndLoneMonths) {
  // Each day of the list carries its own counter word, where the English text names the days once
  // for the whole list.
  EXPECT_EQ(in(Language::ZhCN, "0 0 1,10,20 * *"), "在 上午 12:00, 在每月的 1 号, 10 号 和 20 号");
  // The fixed minute is combined with each hour: 29 with 15 and 20 gives 03:29 and 08:29 in the
  // afternoon. The lone month gets a suffix here, which the traditional set below does not add.
  EXPECT_EQ(in(Language::ZhCN, "29 15,20 * 9 *"), "在 下午 03:29 和 下午 08:29, 仅于九月份");
  EXPECT_EQ(in(Language::ZhTW, "0 0 1 * *"), "在 00:00, 在每月的 1 號");
  EXPECT_EQ(in(Language::ZhTW, "29 15,20 * 9 *"), "在 15:29 和 20:29, 僅在 九月");
}

// The items are joined by commas alone, and the ending that belongs to the whole list comes once,
// after the last item.
TEST(Describe, KoreanAndIsAComma) {
  EXPECT_EQ(in(Language::Ko, "0 12 * * 0,6"), "오후 12:00에, 일요일, 토요일에만");
  EXPECT_EQ(in(Language::Ko, "0 0 1,10,20 * *"), "오전 12:00에, 매월 1, 10, 20일");
  EXPECT_EQ(in(Language::Ko, "0 9,17 * * *"), "오전 09:00, 오후 05:00에");
}

TEST(Describe, RussianCasesAndNumberForms) {
  // The two ends of a range take different cases: the start is genitive after "с", the end
  // accusative after "по". One table of names is therefore not enough for Russian.
  EXPECT_EQ(in(Language::Ru, "0 9 * * 1-5"), "В 09:00, с понедельника по пятницу");
  EXPECT_EQ(in(Language::Ru, "0 0 * 1-3 *"), "В 00:00, с января по март");
  EXPECT_EQ(in(Language::Ru, "0 0 * 5 *"), "В 00:00, только в мае");
  EXPECT_EQ(in(Language::Ru, "0 0 * * 3"), "В 00:00, только в среду");
  // The preposition turns from "в" into "во" before "вторник", and likewise before "второй" below.
  EXPECT_EQ(in(Language::Ru, "0 0 * * 2"), "В 00:00, только во вторник");
  // The ordinal agrees with the gender of the weekday: feminine for Friday and Wednesday, neuter
  // for Sunday, masculine for Tuesday.
  EXPECT_EQ(in(Language::Ru, "0 0 * * 5L"), "В 00:00, в последнюю пятницу месяца");
  EXPECT_EQ(in(Language::Ru, "0 0 * * 0L"), "В 00:00, в последнее воскресенье месяца");
  EXPECT_EQ(in(Language::Ru, "0 0 * * 2#2"), "В 00:00, во второй вторник месяца");
  EXPECT_EQ(in(Language::Ru, "0 0 * * 3#1"), "В 00:00, в первую среду месяца");
  struct Form {
    const char* expression;
    const char* text;
  };
  // The noun follows the last digit, with the teens as an exception: 21 takes the singular form,
  // 2, 3 and 22 the form for few, 5 and also 11 the form for many. A step of 1 drops the number
  // altogether.
  for (const Form& f : {Form{"*/1 * * * *", "Каждую минуту"}, Form{"*/2 * * * *", "Каждые 2 минуты"},
                        Form{"*/5 * * * *", "Каждые 5 минут"}, Form{"*/11 * * * *", "Каждые 11 минут"},
                        Form{"*/21 * * * *", "Каждые 21 минуту"}, Form{"*/22 * * * *", "Каждые 22 минуты"},
                        Form{"0 */3 * * *", "В начале часа, каждые 3 часа"},
                        Form{"0 */5 * * *", "В начале часа, каждые 5 часов"},
                        Form{"0 */21 * * *", "В начале часа, каждые 21 час"},
                        Form{"1 * * * *", "В 1 минуту каждого часа"}, Form{"3 * * * *", "В 3 минуты каждого часа"}}) {
    EXPECT_EQ(in(Language::Ru, f.expression), f.text) << f.expression;
  }
}

// Every phrase set has every key, and every example fills all its placeholders.
TEST(Describe, EveryLanguageIsCompleteAndFillsEveryPlaceholder) {
  // These are the expressions of the English table and two more: a day step with a start, and a
  // list mixing a number with L beside a weekday step.
  const char* examples[] = {"* * * * *",  "*/5 * * * *",  "0 * * * *",   "0 0 * * *",     "30 14 * * *",
                            "0 9 * * 1-5", "0 0 * * 1",   "0 0 1 * *",   "0 9,17 * * *",  "*/15 9-17 * * *",
                            "*/10 9 * * *", "0-30 9 * * *", "5/15 * * * *", "0 */2 * * *", "0 9-17 * * *",
                            "0 0 1,10,20 * *", "0 0 L * *", "0 0 * * 5L", "0 0 * * 1#2", "0 0 13 * 5",
                            "0 0 * 1-3 *", "0 0 1 */3 *", "0 12 * * 0,6", "0 0 5/2 * *", "0 0 1,L * 3/2"};
  for (const auto& c : kLanguages) {
    // phrasesFor() hands out the general interface, so the raw table is reached by a cast. The
    // pointer form gives null for another type, and the assertion below stops before it is used.
    const auto* table = dynamic_cast<const TablePhrases*>(&phrasesFor(c.value));
    ASSERT_NE(table, nullptr);
    // Checks the table directly, since the examples need not use every key. The index in the
    // message tells which text is missing.
    for (std::size_t k = 0; k < kKeyCount; ++k) EXPECT_NE(table->table().texts[k], nullptr) << c.id << " key " << k;
    for (const char* e : examples) {
      const auto r = describe(e, c.value);
      // An assertion, because the checks after it read the value.
      ASSERT_TRUE(r.ok()) << c.id << " " << e;
      // A "%s" left in the result means that the phrase has more placeholders than values were
      // filled in.
      EXPECT_EQ(r.value().find("%s"), std::string::npos) << c.id << " " << e << ": " << r.value();
      EXPECT_FALSE(r.value().empty());
      // A space or comma at the end would be a joint with no clause after it.
      EXPECT_NE(r.value().back(), ' ');
      EXPECT_NE(r.value().back(), ',');
    }
  }
}

}  // namespace
}  // namespace qb::cron
