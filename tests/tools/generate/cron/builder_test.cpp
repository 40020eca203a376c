// The cron builder's rules: field texts from states and states from texts (both ways), the
// expression kept or rebuilt, validity, and next runs as local texts.
#include "tools/generate/cron/builder.h"

#include <gtest/gtest.h>

namespace qb::cron {
namespace {

// Exercises the functions that turn one cron field's state into text and back, the same pair for a
// whole expression, and evaluate, which judges an expression and lists its runs. The specs in
// kFields follow the order of the fields: minute, hour, day of month, month, day of week.
// fieldState needs the spec because the same text can be a range in one field and raw in another.
// The current time and the zone are arguments, so results do not depend on the machine.
const FieldSpec& minute = kFields[0];
const FieldSpec& dayOfMonth = kFields[2];

TEST(CronBuilder, FieldTextFromState) {
  struct Case {
    FieldState state;
    const char* text;
  };
  for (const Case& c : {Case{{FieldType::Every, 0, 0, 1, "", "*"}, "*"}, Case{{FieldType::Step, 0, 0, 15, "", "*"}, "*/15"},
                        Case{{FieldType::Step, 0, 0, 0, "", "*"}, "*/1"}, Case{{FieldType::Range, 9, 17, 1, "", "*"}, "9-17"},
                        Case{{FieldType::Range, 17, 9, 1, "", "*"}, "17-9"}, Case{{FieldType::List, 0, 0, 1, "1,2", "x"}, "1,2"},
                        Case{{FieldType::List, 0, 0, 1, "", "MON"}, "MON"}, Case{{FieldType::List, 0, 0, 1, "", ""}, "*"},
                        Case{{FieldType::Raw, 0, 0, 1, "", "L"}, "L"}, Case{{FieldType::Raw, 0, 0, 1, "", ""}, "*"}}) {
    EXPECT_EQ(fieldText(c.state), c.text);
  }
}

TEST(CronBuilder, FieldStateFromText) {
  struct Case {
    const char* text;
    // Held by reference, so a case must name an entry that outlives it, as those in kFields do.
    const FieldSpec& spec;
    FieldType type;
    int from, to, step;
    const char* list;
    const char* raw;
  };
  for (const Case& c : {Case{"*", minute, FieldType::Every, 0, 0, 1, "", "*"},
                        Case{" */15 ", minute, FieldType::Step, 0, 0, 15, "", "*"},
                        Case{"*/60", minute, FieldType::Raw, 0, 0, 1, "", "*/60"},
                        Case{"0-6", minute, FieldType::Range, 0, 6, 1, "", "*"},
                        Case{"17-9", minute, FieldType::Range, 17, 9, 1, "", "*"},
                        Case{"0-6", dayOfMonth, FieldType::Raw, 0, 0, 1, "", "0-6"},
                        Case{"9", minute, FieldType::List, 0, 0, 1, "9", "9"},
                        Case{"1,15,30", minute, FieldType::List, 0, 0, 1, "1,15,30", "1,15,30"},
                        Case{"1,,2", minute, FieldType::Raw, 0, 0, 1, "", "1,,2"},
                        Case{"JAN-MAR", kFields[3], FieldType::Raw, 0, 0, 1, "", "JAN-MAR"},
                        Case{"MON,FRI", kFields[4], FieldType::Raw, 0, 0, 1, "", "MON,FRI"},
                        Case{"5L", kFields[4], FieldType::Raw, 0, 0, 1, "", "5L"},
                        Case{"1-10/2", minute, FieldType::Raw, 0, 0, 1, "", "1-10/2"},
                        Case{"?", dayOfMonth, FieldType::Raw, 0, 0, 1, "", "?"},
                        Case{"7", kFields[4], FieldType::Raw, 0, 0, 1, "", "7"}}) {
    const FieldState s = fieldState(c.text, c.spec);
    EXPECT_EQ(s.type, c.type) << c.text;
    EXPECT_EQ(s.from, c.from) << c.text;
    EXPECT_EQ(s.to, c.to) << c.text;
    EXPECT_EQ(s.step, c.step) << c.text;
    EXPECT_EQ(s.list, c.list) << c.text;
    EXPECT_EQ(s.raw, c.raw) << c.text;
  }
}

TEST(CronBuilder, InitialExpressionDerivesItsRows) {
  const auto states = fieldStates(kInitialExpression);
  // Must come first, as the lines below dereference the result, which is empty for a text without
  // five parts.
  ASSERT_TRUE(states);
  EXPECT_EQ((*states)[0].type, FieldType::List);
  EXPECT_EQ((*states)[0].list, "0");
  EXPECT_EQ((*states)[1].list, "9");
  EXPECT_EQ((*states)[2].type, FieldType::Every);
  EXPECT_EQ((*states)[3].type, FieldType::Every);
  EXPECT_EQ((*states)[4].type, FieldType::Range);
  EXPECT_EQ((*states)[4].from, 1);
  EXPECT_EQ((*states)[4].to, 5);
  // Closes the circle: the states derived from the initial expression write the same text again.
  EXPECT_EQ(expressionText(*states), "0 9 * * 1-5");
}

TEST(CronBuilder, OnlyFivePartsReplaceTheRows) {
  EXPECT_FALSE(fieldStates("0 9 * * 1-5 2025"));
  EXPECT_FALSE(fieldStates("0 9 * *"));
  EXPECT_FALSE(fieldStates(""));
  // Outer spaces and a tab are accepted when splitting into rows, although evaluate refuses a tab
  // between fields.
  EXPECT_TRUE(fieldStates("  */15\t0-6 * JAN-MAR MON,FRI "));
}

// Changing a field rebuilds the whole expression from the five rows.
TEST(CronBuilder, FieldChangesRebuildTheExpression) {
  auto states = *fieldStates(kInitialExpression);
  states[2].type = FieldType::Range;  // never a range before: from 0 and to 0
  EXPECT_EQ(expressionText(states), "0 9 0-0 * 1-5");
  states = *fieldStates(kInitialExpression);
  states[0].type = FieldType::Step;
  EXPECT_EQ(expressionText(states), "*/1 9 * * 1-5");
  // Switching away from a range and back restores it.
  states[4].type = FieldType::Every;
  EXPECT_EQ(expressionText(states), "*/1 9 * * *");
  states[4].type = FieldType::Range;
  EXPECT_EQ(expressionText(states), "*/1 9 * * 1-5");
}

TEST(CronBuilder, ValidityDescriptionAndRuns) {
  const auto utc = qb::zone::Zone::utc();
  const std::int64_t saturday = 1735992000000;  // 2025-01-04 12:00 UTC
  const Evaluation initial = evaluate(kInitialExpression, Language::En, utc, saturday);
  ASSERT_TRUE(initial.valid);
  EXPECT_EQ(initial.description, "At 09:00 AM, Monday through Friday");
  // Counting starts on Saturday at noon, so the first run is Monday the 6th and five runs reach
  // Friday the 10th.
  EXPECT_EQ(initial.runs, (std::vector<std::string>{"2025-01-06 09:00:00", "2025-01-07 09:00:00", "2025-01-08 09:00:00",
                                                    "2025-01-09 09:00:00", "2025-01-10 09:00:00"}));
  // "0 9 0-0 * 1-5" is the very text the rows build for a fresh day-of-month range, so a rebuilt
  // expression can be invalid.
  for (const char* e : {"", "0 9 * *", "0 9 * * 1-5 *", "@daily", "0 9 0-0 * 1-5", "0\t9 * * 1-5", "0 0 30 2 *"}) {
    EXPECT_FALSE(evaluate(e, Language::En, utc, saturday).valid) << e;
  }
  // April and June have 30 days, so this never runs, yet it counts as valid with an empty list.
  // February 30, in the loop above, is refused instead.
  const Evaluation never = evaluate("0 0 31 4,6 *", Language::En, utc, saturday);
  EXPECT_TRUE(never.valid);
  EXPECT_EQ(never.description, "At 12:00 AM, on day 31 of the month, only in April and June");
  EXPECT_TRUE(never.runs.empty());
  const Evaluation named = evaluate("*/15 0-6 * JAN-MAR MON,FRI", Language::En, utc, saturday);
  EXPECT_TRUE(named.valid);
  EXPECT_EQ(named.runs.size(), 5u);
}

}  // namespace
}  // namespace qb::cron
