// CLI entry of the timestamp converter: one card per call. `ts2date` and `date2ts` read the card's
// text from standard input; `calc` reads nothing and shifts the present moment. The present moment
// is --now (or the real clock), the time zone the process's own (TZ).

#include <cmath>
#include <limits>
#include <string>

#include "cli/registry.h"
#include "tools/convert/timestamp/timestamp_engine.h"

namespace qb::cli {

namespace {

namespace ts = qb::timestamp;

std::string decimal(std::int64_t v) { return std::to_string(v); }

Option amount(const char* name) {
  // Any amount from 1e15 on already moves the result out of the valid range, so this bound changes
  // no result.
  return Option::number(name, "0", 0, 1e15, std::string("amount of ") + name + " to add or subtract (calc)");
}

Outcome run(const Invocation& inv) {
  const auto nowIt = inv.options.find("now");
  std::int64_t now = 0;
  if (nowIt == inv.options.end() || nowIt->second.empty()) {
    now = ts::systemClock()();
  } else {
    double v = 0;
    std::size_t used = 0;
    try {
      v = std::stod(nowIt->second, &used);
    } catch (...) {
      used = 0;
    }
    if (used != nowIt->second.size() || !std::isfinite(v) ||
        std::fabs(v) > static_cast<double>(ts::kMaxInstantMs)) {
      return Outcome::misuse("--now must be milliseconds since the epoch within ±8.64e15");
    }
    now = static_cast<std::int64_t>(std::trunc(v));
  }
  const auto localeIt = inv.options.find("locale");
  const std::string locale =
      (localeIt == inv.options.end() || localeIt->second.empty()) ? std::string("en-US") : localeIt->second;

  const ts::Converter converter;  // the process's time zone
  const ts::Card card = inv.choice(ts::kCards, "card");
  if (card == ts::Card::TsToDate) {
    const ts::Parsed p = ts::parseTimestamp(inv.input);
    if (p.empty()) return Outcome::result({});
    if (p.invalid()) return Outcome::error(enText("tools.timestamp.invalidTs"));
    return Outcome::result(fieldLines({
        {enText("tools.timestamp.local"), converter.localText(p.ms)},
        {enText("tools.timestamp.utc"), ts::utcText(p.ms)},
        {enText("tools.timestamp.iso"), ts::isoText(p.ms)},
        {enText("tools.timestamp.relative"), converter.relativeText(p.ms, now, locale)},
    }));
  }
  if (card == ts::Card::DateToTs) {
    const ts::Parsed p = converter.parseDatetime(inv.input);
    if (p.empty()) return Outcome::result({});
    if (p.invalid()) return Outcome::error(enText("tools.timestamp.invalidDate"));
    return Outcome::result(fieldLines({
        {enText("tools.timestamp.secondsLabel"), decimal(ts::floorSeconds(p.ms))},
        {enText("tools.timestamp.msLabel"), decimal(p.ms)},
    }));
  }
  // calc
  // An emptied amount (--days=) counts as 0, as in the view.
  auto amountOf = [&inv](const char* name) { return inv.option(name).empty() ? 0.0 : inv.number(name); };
  ts::Duration d;
  d.years = amountOf("years");
  d.months = amountOf("months");
  d.days = amountOf("days");
  d.hours = amountOf("hours");
  d.minutes = amountOf("minutes");
  d.seconds = amountOf("seconds");
  const ts::Direction dir = inv.choice(ts::kDirections, "direction");
  const auto result = converter.shift(now, d, dir);
  if (!result) return Outcome::result({});
  return Outcome::result(fieldLines({
      {enText("tools.timestamp.local"), converter.localText(*result)},
      {enText("tools.timestamp.secondsLabel"), decimal(ts::floorSeconds(*result))},
  }));
}

}  // namespace

Tool timestampCliTool() {
  Tool t = Tool::of(qb::catalogue::ToolId::Timestamp,
                    "Unix timestamps to datetimes and back, and date arithmetic on the present moment");
  t.options = {Option::choice("card", ts::kCards, ts::Card::TsToDate,
                              "ts2date reads a timestamp, date2ts a local datetime, calc shifts the present moment"),
               Option::choice("direction", ts::kDirections, ts::Direction::Add, "add or subtract the duration (calc)"),
               amount("years"),
               amount("months"),
               amount("days"),
               amount("hours"),
               amount("minutes"),
               amount("seconds")};
  t.takesLocale = true;
  t.takesNow = true;
  // The calc card works on the present moment alone and never reads standard input.
  t.readsInputWhen = [](const Invocation& inv) { return inv.choice(ts::kCards, "card") != ts::Card::Calc; };
  t.run = run;
  return t;
}

}  // namespace qb::cli
