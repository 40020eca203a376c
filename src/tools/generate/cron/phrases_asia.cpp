// Simplified and Traditional Chinese, Japanese and Korean phrase sets. Simplified Chinese and Korean
// use the 12-hour clock with the period word before the time (上午 09:00, 오전 09:00); Traditional
// Chinese and Japanese the 24-hour clock. Chinese wraps day-of-month numbers (" 1 号", " 1 號") and
// says a lone month as ", 仅于%s份" / ", 僅在 %s". Korean's "and" is a comma. Separators between the
// parts of a sentence are ", " as in the other languages, so the shared clean-up rules apply.
#include "tools/generate/cron/phrase_table.h"

namespace qb::cron {

namespace {

// ---- Simplified Chinese -----------------------------------------------------------------------

PhraseTable simplifiedTable() {
  // Fields left unset keep the defaults of PhraseTable, and a key without an entry stays null,
  // which phrase() turns into an empty text instead of a crash.
  PhraseTable t;
  // Entries are stored by key, so their order here is free; a key given twice would keep the later
  // text. The %s are filled from left to right, so a range phrase must name its start before its
  // end. The day-of-month phrases hold no counter word, since dayOfMonth() adds it: ", 在每月的%s"
  // with " 1 号" gives ", 在每月的 1 号".
  t.texts = texts({
      {Key::EveryMinute, "每分钟"},
      {Key::EveryHour, "每小时"},
      {Key::AtSpace, "在 %s"},
      {Key::At, "在 %s"},
      {Key::SpaceAnd, " 和"},
      {Key::EveryMinuteBetweenX0AndX1, "在 %s 到 %s 之间的每分钟"},
      {Key::EveryX0Minutes, "每 %s 分钟"},
      {Key::MinutesX0ThroughX1PastTheHour, "在每小时的第 %s 到 %s 分钟"},
      {Key::AtX0MinutesPastTheHour, "在每小时的第 %s 分钟"},
      {Key::OnTheHour, "在整点"},
      {Key::EveryX0Hours, "每 %s 小时"},
      {Key::BetweenX0AndX1, "在 %s 到 %s 之间"},
      {Key::AtX0, "在 %s"},
      {Key::CommaEveryDay, ", 每天"},
      {Key::CommaEveryX0Days, ", 每月每 %s 天"},
      {Key::CommaBetweenDayX0AndX1OfTheMonth, ", 在每月的%s到%s之间"},
      {Key::CommaOnDayX0OfTheMonth, ", 在每月的%s"},
      {Key::CommaOnTheLastDayOfTheMonth, ", 在每月的最后一天"},
      {Key::LastDay, "最后一天"},
      {Key::CommaEveryX0DaysOfTheWeek, ", 每周每 %s 天"},
      {Key::CommaX0ThroughX1, ", %s到%s"},
      {Key::CommaAndX0ThroughX1, ", 以及%s到%s"},
      {Key::CommaOnlyOnX0, ", 仅在%s"},
      {Key::CommaAndOnX0, ", 以及%s"},
      {Key::CommaOnThe, ", 在每月的"},
      {Key::SpaceX0OfTheMonth, "%s"},
      {Key::CommaOnTheLastX0OfTheMonth, ", 在每月的最后一个%s"},
      {Key::CommaEveryX0Months, ", 每 %s 个月"},
      {Key::CommaOnlyInX0, ", 仅于%s份"},
      {Key::CommaStartingX0, ", 从%s开始"},
  });
  // dayName() uses the day as a direct index without a bounds check, so Sunday must stay first and
  // a Sunday written as 7 must have become 0 before the call.
  t.days = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  // monthName() subtracts one, so month 1 reads entry 0. The names keep 月 because the lone-month
  // phrase adds only 份: "一月" becomes ", 仅于一月份".
  t.months = {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
  // The measure word 个 belongs to the ordinal, so with the empty joiner k = 1 and day = 1 give
  // "第一个星期一".
  t.ordinals = {"第一个", "第二个", "第三个", "第四个", "第五个"};
  // The table default is the 24-hour clock, so this line is what makes the two period words below
  // matter.
  t.twentyFourHour = false;
  t.am = "上午";
  t.pm = "下午";
  // Puts the period word in front, as in "上午 09:00"; with the default false the table would ask
  // for the English order, "09:00 上午".
  t.periodFirst = true;
  t.nthJoiner = "";
  return t;
}

// ---- Traditional Chinese ----------------------------------------------------------------------

PhraseTable traditionalTable() {
  // The clock fields are not set below, so this table keeps the 24-hour default; the AM and PM
  // defaults also stay in place.
  PhraseTable t;
  // The keys match the simplified table, but the texts are not a pure change of script: the
  // lone-month phrase has a space and no 份, which makes it the same text as the one for a lone
  // weekday. Copying an entry from one table to the other can therefore change the wording.
  t.texts = texts({
      {Key::EveryMinute, "每分鐘"},
      {Key::EveryHour, "每小時"},
      {Key::AtSpace, "在 %s"},
      {Key::At, "在 %s"},
      {Key::SpaceAnd, " 和"},
      {Key::EveryMinuteBetweenX0AndX1, "在 %s 到 %s 之間的每分鐘"},
      {Key::EveryX0Minutes, "每 %s 分鐘"},
      {Key::MinutesX0ThroughX1PastTheHour, "在每小時的第 %s 到 %s 分鐘"},
      {Key::AtX0MinutesPastTheHour, "在每小時的第 %s 分鐘"},
      {Key::OnTheHour, "在整點"},
      {Key::EveryX0Hours, "每 %s 小時"},
      {Key::BetweenX0AndX1, "在 %s 到 %s 之間"},
      {Key::AtX0, "在 %s"},
      {Key::CommaEveryDay, ", 每天"},
      {Key::CommaEveryX0Days, ", 每月每 %s 天"},
      {Key::CommaBetweenDayX0AndX1OfTheMonth, ", 在每月的%s到%s之間"},
      {Key::CommaOnDayX0OfTheMonth, ", 在每月的%s"},
      {Key::CommaOnTheLastDayOfTheMonth, ", 在每月的最後一天"},
      {Key::LastDay, "最後一天"},
      {Key::CommaEveryX0DaysOfTheWeek, ", 每週每 %s 天"},
      {Key::CommaX0ThroughX1, ", %s到%s"},
      {Key::CommaAndX0ThroughX1, ", 以及%s到%s"},
      {Key::CommaOnlyOnX0, ", 僅在 %s"},
      {Key::CommaAndOnX0, ", 以及%s"},
      {Key::CommaOnThe, ", 在每月的"},
      {Key::SpaceX0OfTheMonth, "%s"},
      {Key::CommaOnTheLastX0OfTheMonth, ", 在每月的最後一個%s"},
      {Key::CommaEveryX0Months, ", 每 %s 個月"},
      {Key::CommaOnlyInX0, ", 僅在 %s"},
      {Key::CommaStartingX0, ", 從%s開始"},
  });
  t.days = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
  t.months = {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"};
  t.ordinals = {"第一個", "第二個", "第三個", "第四個", "第五個"};
  // Without this the default joiner would put a space inside the name, "第一個 星期一" instead of
  // "第一個星期一".
  t.nthJoiner = "";
  return t;
}

// Chinese day-of-month numbers wrapped in their counter word; the doubled space a wrapped value
// makes after a list's ", " is folded.
class Chinese final : public TablePhrases {
 public:
  // One class serves both scripts; the table and the wrapper are all that differ. The wrapper
  // needs exactly one %s, the place of the day number.
  Chinese(PhraseTable table, const char* dayWrapper) : TablePhrases(std::move(table)), wrapper_(dayWrapper) {}
  // The leading space of the wrapper sets the number off from the Chinese text before it. After a
  // list separator that already ends in a space it makes two, which finish() folds.
  std::string dayOfMonth(std::string_view number) const override { return fillPhrase(wrapper_, number); }
  std::string finish(std::string text) const override {
    // Folding comes first so that the replacements below, which look for a single space after 在,
    // also match where two spaces stood.
    text = replaceAll(std::move(text), "  ", " ");
    // A step's start reads "从上午 09:00开始", without the start phrase's own "在".
    text = replaceAll(std::move(text), "从在 ", "从");
    // The spaced form has to be replaced before this one, or "从在 上午" would become "从 上午" with a
    // stray space. What is left are start texts with no space after 在: "在整点" in the start phrase
    // gives "从在整点开始", which becomes "从整点开始".
    text = replaceAll(std::move(text), "从在", "从");
    // The same pair of steps, in the same order, for the traditional 從. Both scripts run through
    // all the replacements; the table of one script does not contain the start character of the
    // other, so the extra calls change nothing in its phrases.
    text = replaceAll(std::move(text), "從在 ", "從");
    return replaceAll(std::move(text), "從在", "從");
  }

 private:
  // Not owned: only the pointer is kept, so the text must live as long as the object. The string
  // literals passed below do.
  const char* wrapper_;
};

// ---- Japanese ---------------------------------------------------------------------------------

PhraseTable japaneseTable() {
  PhraseTable t;
  // The counters 日 and 分 are part of the phrases, so day numbers go in bare and the inherited
  // dayOfMonth() is enough. The text for the last day is only "末" because it can take a number's
  // place: in ", 毎月%s日" it gives ", 毎月末日".
  t.texts = texts({
      {Key::EveryMinute, "毎分"},
      {Key::EveryHour, "毎時間"},
      {Key::AtSpace, "%sに"},
      {Key::At, "%sに"},
      {Key::SpaceAnd, " と"},
      {Key::EveryMinuteBetweenX0AndX1, "%sから%sまで毎分"},
      {Key::EveryX0Minutes, "%s分ごと"},
      {Key::MinutesX0ThroughX1PastTheHour, "毎時%s分から%s分まで"},
      {Key::AtX0MinutesPastTheHour, "毎時%s分"},
      {Key::OnTheHour, "毎時0分"},
      {Key::EveryX0Hours, "%s時間ごと"},
      {Key::BetweenX0AndX1, "%sから%sまで"},
      {Key::AtX0, "%s"},
      {Key::CommaEveryDay, ", 毎日"},
      {Key::CommaEveryX0Days, ", 月内で%s日ごと"},
      {Key::CommaBetweenDayX0AndX1OfTheMonth, ", 毎月%s日から%s日まで"},
      {Key::CommaOnDayX0OfTheMonth, ", 毎月%s日"},
      {Key::CommaOnTheLastDayOfTheMonth, ", 毎月末日"},
      {Key::LastDay, "末"},
      {Key::CommaEveryX0DaysOfTheWeek, ", 週内で%s日ごと"},
      {Key::CommaX0ThroughX1, ", %sから%sまで"},
      {Key::CommaAndX0ThroughX1, ", および%sから%sまで"},
      {Key::CommaOnlyOnX0, ", %sのみ"},
      {Key::CommaAndOnX0, ", および%s"},
      {Key::CommaOnThe, ", 毎月"},
      {Key::SpaceX0OfTheMonth, "%s"},
      {Key::CommaOnTheLastX0OfTheMonth, ", 毎月最終%s"},
      {Key::CommaEveryX0Months, ", %sか月ごと"},
      {Key::CommaOnlyInX0, ", %sのみ"},
      {Key::CommaStartingX0, ", %sから"},
  });
  t.days = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
  t.months = {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"};
  // Ordinal and day name are written together: k = 2 and day = 5 give "第2金曜日".
  t.ordinals = {"第1", "第2", "第3", "第4", "第5"};
  t.nthJoiner = "";
  return t;
}

// ---- Korean -----------------------------------------------------------------------------------

PhraseTable koreanTable() {
  PhraseTable t;
  // Particles such as 에, 부터 and 까지 follow the value, so here the text around %s matters more than
  // the text before it. The "and" entry is a bare comma without a space on either side.
  t.texts = texts({
      {Key::EveryMinute, "매분"},
      {Key::EveryHour, "매시간"},
      {Key::AtSpace, "%s에"},
      {Key::At, "%s에"},
      {Key::SpaceAnd, ","},
      {Key::EveryMinuteBetweenX0AndX1, "%s부터 %s까지 매분"},
      {Key::EveryX0Minutes, "%s분마다"},
      {Key::MinutesX0ThroughX1PastTheHour, "매시 %s분부터 %s분까지"},
      {Key::AtX0MinutesPastTheHour, "매시 %s분"},
      {Key::OnTheHour, "정각"},
      {Key::EveryX0Hours, "%s시간마다"},
      {Key::BetweenX0AndX1, "%s부터 %s까지"},
      {Key::AtX0, "%s"},
      {Key::CommaEveryDay, ", 매일"},
      {Key::CommaEveryX0Days, ", 한 달에 %s일마다"},
      {Key::CommaBetweenDayX0AndX1OfTheMonth, ", 매월 %s일부터 %s일까지"},
      {Key::CommaOnDayX0OfTheMonth, ", 매월 %s일"},
      {Key::CommaOnTheLastDayOfTheMonth, ", 매월 마지막 날"},
      {Key::LastDay, "마지막"},
      {Key::CommaEveryX0DaysOfTheWeek, ", 한 주에 %s일마다"},
      {Key::CommaX0ThroughX1, ", %s부터 %s까지"},
      {Key::CommaAndX0ThroughX1, ", 그리고 %s부터 %s까지"},
      {Key::CommaOnlyOnX0, ", %s에만"},
      {Key::CommaAndOnX0, ", 그리고 %s"},
      {Key::CommaOnThe, ", 매월 "},
      {Key::SpaceX0OfTheMonth, " %s"},
      {Key::CommaOnTheLastX0OfTheMonth, ", 매월 마지막 %s"},
      {Key::CommaEveryX0Months, ", %s개월마다"},
      {Key::CommaOnlyInX0, ", %s에만"},
      {Key::CommaStartingX0, ", %s부터"},
  });
  t.days = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
  t.months = {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월", "12월"};
  // The joiner is left at its default space, unlike in the Chinese and Japanese tables: k = 1 and
  // day = 1 give "첫째 월요일".
  t.ordinals = {"첫째", "둘째", "셋째", "넷째", "다섯째"};
  t.twentyFourHour = false;
  t.am = "오전";
  t.pm = "오후";
  // Gives "오전 09:00" and not "09:00 오전".
  t.periodFirst = true;
  return t;
}

}  // namespace

const Phrases& simplifiedChinesePhrases() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference. C++ makes this initialisation happen once even when threads race for it.
  static const Chinese phrases(simplifiedTable(), " %s 号");
  return phrases;
}
const Phrases& traditionalChinesePhrases() {
  static const Chinese phrases(traditionalTable(), " %s 號");
  return phrases;
}
const Phrases& japanesePhrases() {
  // The plain table class is enough here: no form depends on a number, and the inherited finish()
  // returns the sentence unchanged.
  static const TablePhrases phrases(japaneseTable());
  return phrases;
}
const Phrases& koreanPhrases() {
  static const TablePhrases phrases(koreanTable());
  return phrases;
}

}  // namespace qb::cron
