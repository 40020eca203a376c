// Field derivations, validity and next runs of the cron builder; see builder.h.
#include "tools/generate/cron/builder.h"

#include "common/text/text.h"
#include "tools/generate/cron/schedule.h"

namespace qb::cron {

namespace {

bool allDigits(std::string_view s) {
  // Refusing empty text makes the missing parts of "1-" or "1,,2" count as no number.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits within the bounds; none otherwise (long digit runs are out of bounds, not an overflow).
std::optional<int> boundedNumber(std::string_view s, const FieldSpec& spec) {
  if (!allDigits(s)) return std::nullopt;
  // Leading zeros do not count towards the length limit: "007" is read from its last digit as 7,
  // and "000" keeps one zero. At most four digits remain, so v cannot exceed 9999.
  std::size_t first = s.find_first_not_of('0');
  if (first == std::string_view::npos) first = s.size() - 1;
  if (s.size() - first > 4) return std::nullopt;
  int v = 0;
  for (char c : s.substr(first)) v = v * 10 + (c - '0');
  if (v < spec.min || v > spec.max) return std::nullopt;
  return v;
}

}  // namespace

std::string fieldText(const FieldState& state) {
  switch (state.type) {
    case FieldType::Every: return "*";
    case FieldType::Step: return "*/" + std::to_string(state.step <= 0 ? 1 : state.step);
    case FieldType::Range: return std::to_string(state.from) + "-" + std::to_string(state.to);
    // The list text wins, then raw; with both empty the field falls back to "*", so the expression
    // never loses a field.
    case FieldType::List:
      if (!state.list.empty()) return state.list;
      return state.raw.empty() ? "*" : state.raw;
    case FieldType::Raw: return state.raw.empty() ? "*" : state.raw;
  }
  return "*";
}

FieldState fieldState(std::string_view text, const FieldSpec& spec) {
  const std::string_view t = qb::text::trimWide(text);
  FieldState s;
  if (t == "*") return s;
  if (t.substr(0, 2) == "*/") {
    if (const auto step = boundedNumber(t.substr(2), spec)) {
      s.type = FieldType::Step;
      s.step = *step;
      return s;
    }
  }
  if (const std::size_t dash = t.find('-'); dash != std::string_view::npos) {
    // Only the first dash splits, so "1-5-9" leaves "5-9", which is not all digits, and the field
    // ends as Raw. Numbers are stored as integers, so "05-10" is written back as "5-10".
    const auto a = boundedNumber(t.substr(0, dash), spec), b = boundedNumber(t.substr(dash + 1), spec);
    if (a && b) {
      s.type = FieldType::Range;
      s.from = *a;
      s.to = *b;  // a reversed range stays as typed
      return s;
    }
  }
  // Splitting yields at least one item: a lone "5" becomes a List of one, and "1,,3" has an empty
  // item that makes the whole field Raw.
  std::vector<std::string_view> items;
  for (std::size_t at = 0;;) {
    const std::size_t comma = t.find(',', at);
    items.push_back(t.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  bool allInBounds = true;
  for (std::string_view item : items)
    if (!boundedNumber(item, spec)) allInBounds = false;
  if (allInBounds) {
    s.type = FieldType::List;
    // Kept as typed, so zeros and order survive; raw gets the same text, which fieldText uses if
    // list is emptied.
    s.list = std::string(t);
    s.raw = std::string(t);
    return s;
  }
  s.type = FieldType::Raw;
  s.raw = std::string(t);
  return s;
}

std::optional<std::array<FieldState, 5>> fieldStates(std::string_view expression) {
  const std::vector<std::string_view> parts = splitWhite(qb::text::trimWide(expression));
  if (parts.size() != 5) return std::nullopt;
  std::array<FieldState, 5> states;
  // Position decides the bounds: part i is checked against kFields[i], so both must keep the same
  // order.
  for (std::size_t i = 0; i < 5; ++i) states[i] = fieldState(parts[i], kFields[i]);
  return states;
}

std::string expressionText(const std::array<FieldState, 5>& states) {
  std::string out;
  for (std::size_t i = 0; i < 5; ++i) {
    if (i) out.push_back(' ');
    out += fieldText(states[i]);
  }
  return out;
}

Evaluation evaluate(std::string_view expression, Language language, const qb::zone::Zone& zone, std::int64_t nowMs) {
  Evaluation e;
  // Counted before parsing, so an expression without exactly five parts is invalid whatever the
  // parser would accept.
  if (splitWhite(qb::text::trimWide(expression)).size() != 5) return e;
  auto schedule = parseSchedule(expression);
  if (!schedule) return e;
  auto description = describe(expression, language);
  if (!description) return e;
  // Set before the search for runs: an expression that parses but yields no runs stays valid, with
  // its description and an empty list.
  e.valid = true;
  e.description = std::move(description.value());
  Cursor cursor(std::move(schedule.value()), zone, nowMs);
  for (int i = 0; i < kRunCount; ++i) {
    const auto run = cursor.next();
    if (!run) {
      // All or nothing: if the cursor gives out after two runs, those two are dropped, so runs
      // holds either kRunCount entries or none.
      e.runs.clear();
      break;
    }
    e.runs.push_back(localText(zone, *run));
  }
  return e;
}

}  // namespace qb::cron
