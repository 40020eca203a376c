// CronView wiring: the initial expression with its description and weekday runs, typing (five parts
// derive the rows, other texts keep them), the builder rebuilding the expression, presets, the
// invalid notice, no runs for a schedule that never fires, and the description following the locale.
#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/number_input.h"
#include "tools/generate/cron/cron_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using qb::cron::FieldType;
using qb::views::CronView;

namespace {

// The view's clock is fixed at this moment, so the computed runs are the same on each execution.
// As it is a Saturday, a weekday schedule has to pass over the weekend before its first run on
// Monday the 6th.
constexpr std::int64_t kSaturdayNoon = 1735992000000;  // 2025-01-04 12:00 UTC

// A fresh view per test, with a fixed clock and UTC so that neither the time of day nor the
// machine's zone reaches the results. The view has to be shown, because a Qt child widget reports
// isVisible() only while its parents are visible.
struct Fixture {
  CronView view{nullptr, [] { return kSaturdayNoon; }, qb::zone::Zone::utc()};
  Fixture() { view.show(); }

  // Goes through key events like a user. Backspace clears the old text first, so an empty text
  // still ends in an empty input. The characters arrive one at a time, so the view sees each
  // prefix as an expression of its own before the last key.
  void type(const QString& text) {
    QLineEdit* input = view.controls().expression;
    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QTest::keyClicks(input, text);
  }
  // Clicks the button rather than setting the value, so the change reaches the view as a user's
  // would.
  void choose(std::size_t field, FieldType type) {
    view.controls().fields[field].type->buttonFor(type)->click();
  }
};

}  // namespace

class CronViewTest : public QObject {
  Q_OBJECT
 private slots:
  // QTest runs this once before the test functions. The locale is one shared instance, so a test
  // that changes it has to set en-US again for the English texts expected elsewhere.
  void initTestCase() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  void opensOnWeekdaysAtNine() {
    Fixture f;
    QCOMPARE(f.view.expression(), QStringLiteral("0 9 * * 1-5"));
    QCOMPARE(f.view.controls().expression->text(), QStringLiteral("0 9 * * 1-5"));
    QVERIFY(f.view.valid());
    QCOMPARE(f.view.controls().description->text(), QStringLiteral("At 09:00 AM, Monday through Friday"));
    QCOMPARE(f.view.runs(), (QStringList{"2025-01-06 09:00:00", "2025-01-07 09:00:00", "2025-01-08 09:00:00",
                                         "2025-01-09 09:00:00", "2025-01-10 09:00:00"}));
    QVERIFY(f.view.controls().invalidNotice->isHidden());
    const auto& rows = f.view.controls().fields;
    // A single number is a list of one item, so the minute "0" gives a List row, while "1-5" fills
    // the two ends of a Range row.
    QCOMPARE(rows[0].type->value(), FieldType::List);
    QCOMPARE(rows[0].values->text(), QStringLiteral("0"));
    QCOMPARE(rows[4].type->value(), FieldType::Range);
    QCOMPARE(rows[4].from->value(), std::optional<double>(1));
    QCOMPARE(rows[4].to->value(), std::optional<double>(5));
    QCOMPARE(rows[2].values->placeholderText(), QStringLiteral("1,2"));
  }

  void typingFivePartsDerivesTheRows() {
    Fixture f;
    // Each part has another shape: a step, a numeric range, a star, a range of names and a list of
    // names.
    f.type(QStringLiteral("*/15 0-6 * JAN-MAR MON,FRI"));
    QVERIFY(f.view.valid());
    const auto& s = f.view.fieldStates();
    QCOMPARE(s[0].type, FieldType::Step);
    QCOMPARE(s[0].step, 15);
    QCOMPARE(s[1].type, FieldType::Range);
    // A range written with names does not become a numeric Range. The row keeps the text as
    // written, so JAN-MAR is not lost.
    QCOMPARE(s[3].type, FieldType::Raw);
    QCOMPARE(f.view.controls().fields[3].type->value(), FieldType::List);  // raw shows List
    QCOMPARE(f.view.controls().fields[3].values->text(), QStringLiteral("JAN-MAR"));
    QCOMPARE(f.view.controls().fields[4].values->text(), QStringLiteral("MON,FRI"));
  }

  void invalidTextsShowOnlyTheNotice_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("four") << QStringLiteral("0 9 * *");
    QTest::newRow("six") << QStringLiteral("0 9 * * 1-5 *");
    QTest::newRow("macro") << QStringLiteral("@daily");
  }
  void invalidTextsShowOnlyTheNotice() {
    QFETCH(QString, text);
    Fixture f;
    f.type(text);
    QVERIFY(!f.view.valid());
    QVERIFY(f.view.controls().invalidNotice->isVisible());
    QVERIFY(f.view.controls().descriptionNotice->isHidden());
    QVERIFY(f.view.controls().runsRow->isHidden());
    // The Range comes from the initial 1-5. Typing the six parts passes through "0 9 * * 1-5",
    // whose fifth part is a range again, so the check holds for that row too.
    QCOMPARE(f.view.controls().fields[4].type->value(), FieldType::Range);  // the rows stay
  }

  void sixPartsKeepTheRowsUntilAFieldChanges() {
    Fixture f;
    // Pasted at once (typed key by key, "1 2 3 4 5" would already derive the rows).
    f.view.controls().expression->selectAll();
    // Inserting over a selection replaces it in a single edit, so no five-part prefix is ever
    // seen.
    f.view.controls().expression->insert(QStringLiteral("1 2 3 4 5 6"));
    QCOMPARE(f.view.expression(), QStringLiteral("1 2 3 4 5 6"));
    QVERIFY(!f.view.valid());
    QCOMPARE(f.view.fieldStates()[1].list, std::string("9"));
    // The rebuild takes all five parts from the rows, not from the text: minute 0 and weekdays 1-5
    // return from the initial expression, and the pasted numbers are gone.
    f.choose(1, FieldType::Every);
    QCOMPARE(f.view.expression(), QStringLiteral("0 * * * 1-5"));
    QCOMPARE(f.view.controls().expression->text(), QStringLiteral("0 * * * 1-5"));
  }

  void builderChangesRebuildTheExpression() {
    Fixture f;
    // The day row has held no range yet, so both ends stand at 0. Days start at 1, which makes 0-0
    // an invalid expression that is still written out.
    f.choose(2, FieldType::Range);
    QCOMPARE(f.view.expression(), QStringLiteral("0 9 0-0 * 1-5"));
    QVERIFY(!f.view.valid());
    Fixture g;
    g.choose(0, FieldType::Step);
    QCOMPARE(g.view.expression(), QStringLiteral("*/1 9 * * 1-5"));
    // Switching to Every must not clear the ends of the range, or going back would give 0-0
    // instead of 1-5.
    g.choose(4, FieldType::Every);
    g.choose(4, FieldType::Range);
    QCOMPARE(g.view.expression(), QStringLiteral("*/1 9 * * 1-5"));  // the range came back
    QLineEdit* values = g.view.controls().fields[1].values;
    g.choose(1, FieldType::List);
    values->setFocus();
    values->selectAll();
    QTest::keyClicks(values, QStringLiteral("8,17"));
    QCOMPARE(g.view.expression(), QStringLiteral("*/1 8,17 * * 1-5"));
  }

  void presetsActLikeTypingAndKeepNoChoice() {
    Fixture f;
    QComboBox* presets = f.view.controls().presets;
    QCOMPARE(presets->count(), 7);
    QCOMPARE(presets->itemText(1), QStringLiteral("Every 5 minutes  (*/5 * * * *)"));
    QCOMPARE(presets->currentIndex(), -1);
    // Qt signals are public functions, so this acts as picking the last of the seven entries
    // without opening the popup.
    presets->activated(6);
    QCOMPARE(f.view.expression(), QStringLiteral("0 0 1 * *"));
    QCOMPARE(presets->currentIndex(), -1);
    QCOMPARE(f.view.fieldStates()[2].type, FieldType::List);
  }

  void aScheduleThatNeverFiresHasNoRuns() {
    Fixture f;
    // April and June have 30 days, so day 31 never comes. The expression still parses, which is
    // why the view stays valid and keeps the runs row, only empty.
    f.type(QStringLiteral("0 0 31 4,6 *"));
    QVERIFY(f.view.valid());
    QVERIFY(f.view.runs().isEmpty());
    QVERIFY(f.view.controls().runsRow->isVisible());
  }

  void descriptionFollowsTheLocale() {
    Fixture f;
    // The view already exists when the locale changes, so the new text shows that it reacts to the
    // change and does not only read the locale when built.
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("de-DE"));
    QCOMPARE(f.view.controls().description->text(), QStringLiteral("Um 09:00, Montag bis Freitag"));
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));
    QCOMPARE(f.view.controls().description->text(), QStringLiteral("At 09:00 AM, Monday through Friday"));
  }
};

// Supplies a main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CronViewTest)
#include "cron_view_test.moc"
