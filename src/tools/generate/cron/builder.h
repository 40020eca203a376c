#pragma once
// The cron builder's rules without widgets: the five fields with their bounds, the field states of
// the field builder and their derivation both ways, the validity of an expression, and its next
// runs as local-time texts. The view and the CLI both go through here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/choice.h"
#include "tools/generate/cron/describe.h"
#include "common/zone/zone.h"

namespace qb::cron {

struct FieldSpec {
  const char* key;       // minute, hour, dayOfMonth, month, dayOfWeek
  const char* labelKey;  // catalogue key of the label
  int min, max;
};

inline constexpr std::array<FieldSpec, 5> kFields = {{
    {"minute", "tools.cron.minute", 0, 59},
    {"hour", "tools.cron.hour", 0, 23},
    {"dayOfMonth", "tools.cron.dayOfMonth", 1, 31},
    {"month", "tools.cron.month", 1, 12},
    {"dayOfWeek", "tools.cron.dayOfWeek", 0, 6},
}};

enum class FieldType { Every, Step, Range, List, Raw };

// The four radios of a field row (a raw field shows List).
inline constexpr qb::Choice<FieldType> kFieldTypes[] = {
    {FieldType::Every, "every", "tools.cron.typeEvery", ""},
    {FieldType::Step, "step", "tools.cron.typeStep", ""},
    {FieldType::Range, "range", "tools.cron.typeRange", ""},
    {FieldType::List, "list", "tools.cron.typeList", ""},
};

struct FieldState {
  FieldType type = FieldType::Every;
  int from = 0;
  int to = 0;
  int step = 1;
  std::string list;
  std::string raw = "*";
};

struct Preset {
  const char* expression;
  const char* key;  // catalogue key of the label
};

inline constexpr std::array<Preset, 7> kPresets = {{
    {"* * * * *", "tools.cron.presetEveryMinute"},
    {"*/5 * * * *", "tools.cron.presetEvery5Minutes"},
    {"0 * * * *", "tools.cron.presetHourly"},
    {"0 0 * * *", "tools.cron.presetDaily"},
    {"0 9 * * 1-5", "tools.cron.presetWorkday9am"},
    {"0 0 * * 1", "tools.cron.presetWeeklyMonday"},
    {"0 0 1 * *", "tools.cron.presetMonthlyFirstDay"},
}};

inline constexpr const char* kInitialExpression = "0 9 * * 1-5";
inline constexpr int kRunCount = 5;

// A field's text from its state, and its state from a text (with the field's bounds).
std::string fieldText(const FieldState& state);
FieldState fieldState(std::string_view text, const FieldSpec& spec);

// The trimmed expression split at runs of white space; the field states when there are exactly five
// parts, else none (the builder then keeps its rows).
std::optional<std::array<FieldState, 5>> fieldStates(std::string_view expression);

// The five field texts joined by single spaces.
std::string expressionText(const std::array<FieldState, 5>& states);

struct Evaluation {
  bool valid = false;
  std::string description;
  std::vector<std::string> runs;  // "YYYY-MM-DD HH:MM:SS"; empty when any of the five was not found
};

// Validity, description and next runs, as the builder shows them.
Evaluation evaluate(std::string_view expression, Language language, const qb::zone::Zone& zone, std::int64_t nowMs);

}  // namespace qb::cron
