// NumberInput: bounds, typing, emptying and focus loss.

#include <QAccessible>
#include "widgets_fixture.h"

using namespace qb::widgets::testing;

// Types into NumberInput, sets its text from outside and moves the focus, comparing the value held
// with the text shown at each stage. The tests rest on one distinction: while editing, only text
// that is a number within the range becomes the value, and Enter or focus loss then brings text
// and value together. A table drives the typing rules, and the other two tests walk through one
// longer sequence each.
class NumberInputTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { bridge_ = setUpWidgetTests(); }
  void init() { resetBetweenTests(); }


  void numberInputRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("whileTyping");  // value after typing ("none" for no value)
    QTest::addColumn<QString>("afterCommit");  // value after Enter
    QTest::addColumn<QString>("textAfter");

    QTest::newRow("within") << "42" << "42" << "42" << "42";
    // With the range 1 to 100, "5" and "50" are taken and "500" is not, so 50 stays until Enter
    // clamps the text to 100.
    QTest::newRow("above keeps the last taken value") << "500" << "50" << "100" << "100";
    // 0 lies below the minimum of 1, so no value is held until Enter.
    QTest::newRow("below snaps to the minimum") << "0" << "none" << "1" << "1";
    QTest::newRow("leading zeros") << "007" << "7" << "7" << "7";
    QTest::newRow("point is not typed for whole numbers") << "1.5" << "15" << "15" << "15";
    // The minimum is 1, so the minus sign is dropped and only "3" arrives.
    QTest::newRow("sign only when negatives allowed") << "-3" << "3" << "3" << "3";
    QTest::newRow("letters are not typed") << "1a2" << "12" << "12" << "12";
  }

  void numberInputRules() {
    QFETCH(QString, typed);
    QFETCH(QString, whileTyping);
    QFETCH(QString, afterCommit);
    QFETCH(QString, textAfter);
    auto asText = [](std::optional<double> v) { return v ? QString::number(*v) : QStringLiteral("none"); };

    NumberInput input;
    input.setRange(1, 100);
    input.show();
    input.setFocus();
    QTest::keyClicks(&input, typed);
    QCOMPARE(asText(input.value()), whileTyping);
    QTest::keyClick(&input, Qt::Key_Return);
    QCOMPARE(asText(input.value()), afterCommit);
    QCOMPARE(input.text(), textAfter);
  }

  // Text set from outside (a screen reader or test client writes through the accessibility
  // interface, which edits nothing) is taken at once as typing is; the program's own setValue()
  // reports nothing.
  void numberInputTakesTextSetFromOutside() {
    NumberInput input;
    input.setRange(0, 100);
    QSignalSpy changed(&input, &NumberInput::valueChanged);
    input.setValue(3);
    // The spy was attached before setValue(3), so a count of zero proves the silence.
    QCOMPARE(changed.count(), 0);
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(&input);
    QVERIFY(a11y && a11y->editableTextInterface());
    // The range from 0 to the text length covers the whole "3", so the result is "42" and not a
    // mix of both.
    a11y->editableTextInterface()->replaceText(0, static_cast<int>(input.text().size()), QStringLiteral("42"));
    QCOMPARE(input.value(), std::optional<double>(42));
    // A single signal means the replacement was reported once, with no empty value in between.
    QCOMPARE(changed.count(), 1);
    input.setText(QStringLiteral("500"));  // outside the bounds: not taken while editing
    QCOMPARE(input.value(), std::optional<double>(42));
  }

  void numberInputEmptyingAndFocusLoss() {
    QWidget host;
    auto* v = new QVBoxLayout(&host);
    auto* input = new NumberInput();
    auto* other = new QLineEdit();
    v->addWidget(input);
    v->addWidget(other);
    input->setRange(-10, 10);
    input->setDecimals(2);
    input->setValue(5);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.activateWindow();
    // Qt delivers focus changes only within an active window, and the focus-loss checks below
    // depend on them.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QSignalSpy changed(input, &NumberInput::valueChanged);

    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QVERIFY(!input->hasValue());
    QCOMPARE(changed.count(), 1);
    // Emptying is reported as a change to no value, not to zero or the minimum.
    QCOMPARE(changed.last().at(0).value<std::optional<double>>(), std::nullopt);
    other->setFocus();  // stays empty on focus loss
    QVERIFY(!input->hasValue());
    QCOMPARE(input->text(), QString());

    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("-12.5"));
    QCOMPARE(*input->value(), -1.0);  // "-1" was taken, "-12" and "-12.5" were not
    other->setFocus();
    // Focus loss commits as Enter does: -12.5 is clamped to the minimum of -10.
    QCOMPARE(*input->value(), -10.0);
    QCOMPARE(input->text(), QStringLiteral("-10"));

    input->setFocus();
    input->selectAll();
    QTest::keyClicks(input, QStringLiteral("-"));
    QCOMPARE(input->text(), QStringLiteral("-"));
    other->setFocus();  // an unfinished number goes back to the value held
    QCOMPARE(input->text(), QStringLiteral("-10"));
    QCOMPARE(*input->value(), -10.0);

    input->setValue(9.5);
    input->setStep(1);
    // Three steps of 1 from 9.5 would give 12.5, so the result stops at the maximum of 10.
    input->stepBy(3);
    QCOMPARE(*input->value(), 10.0);
    QTest::keyClick(input, Qt::Key_Down);
    QCOMPARE(*input->value(), 9.0);
    // Puts the cursor at the end without selecting, so the typed characters extend "9" instead of
    // replacing it.
    input->end(false);
    QTest::keyClicks(input, QStringLiteral(".123"));  // a third decimal is not typed
    QCOMPARE(input->text(), QStringLiteral("9.12"));
    QCOMPARE(*input->value(), 9.12);
  }

 private:
  // Held for the whole run, because the shell context goes on using this bridge between tests.
  std::unique_ptr<qb::host::Bridge> bridge_;
};

QTEST_MAIN(NumberInputTest)
#include "number_input_test.moc"
