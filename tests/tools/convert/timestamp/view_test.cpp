// TimestampView's wiring, with a clock the test sets and the zone pinned to Europe/Berlin.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/number_input.h"
#include "shell/widgets/tool_frame.h"
#include "tools/convert/timestamp/timestamp_view.h"

using qb::views::TimestampView;

namespace {

// Drives a real TimestampView through simulated keystrokes and clicks and checks the text and
// visibility of its controls. init() builds and shows a view for each test function or data row,
// giving it a clock that reads the integer behind now_, so a test moves time by adding to that
// integer. The view sees the new time when its ticker next fires or when an input makes it
// calculate again. Visibility checks need the window on screen, because isVisible() is false for a
// child of a hidden window.
constexpr std::int64_t kStart = 1728451290000;  // 2024-10-09 07:21:30 in Berlin

QString catalogue(const char* name) { return qb::i18n::tr(QStringLiteral("tools.timestamp.") + QLatin1String(name)); }

}  // namespace

class TimestampViewTest : public QObject {
  Q_OBJECT

 private:
  // Shared with the clock function given to the view, so a write through this pointer changes what
  // the view reads next.
  std::shared_ptr<std::int64_t> now_;
  std::unique_ptr<TimestampView> view_;
  // Dereferences view_, so it may be used only between init() and cleanup().
  const TimestampView::Controls& c() const { return view_->controls(); }

  void typeInto(QLineEdit* edit, const QString& text) {
    // Selecting the old text makes the first typed character replace it. An empty string has no
    // keys to send, so the selection is deleted with Backspace instead.
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(edit, text);
    }
  }

 private slots:
  void init() {
    // The locale is one process-wide setting. Setting it here keeps a test that stopped halfway in
    // another language from affecting the next one.
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));
    now_ = std::make_shared<std::int64_t>(kStart);
    // The lambda captures a copy of the pointer, which keeps the integer alive for as long as the
    // view holds the clock.
    auto now = now_;
    view_ = std::make_unique<TimestampView>(nullptr, [now] { return *now; }, "Europe/Berlin");
    view_->resize(1000, 900);
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
  }
  void cleanup() { view_.reset(); }

  void clockShowsThePresentAndRunsOnlyWhileShown() {
    QCOMPARE(c().clockSeconds->value(), QStringLiteral("1728451290"));
    QCOMPARE(c().clockMillis->value(), QStringLiteral("1728451290000"));
    QVERIFY(c().ticker->isActive());
    QCOMPARE(c().ticker->interval(), 1000);
    *now_ += 5500;
    // The ticker fires once a second, so 3000 ms leaves room for several ticks. The seconds field
    // drops the fraction: 1728451295500 ms shows as 1728451295.
    QTRY_COMPARE_WITH_TIMEOUT(c().clockMillis->value(), QStringLiteral("1728451295500"), 3000);
    QCOMPARE(c().clockSeconds->value(), QStringLiteral("1728451295"));
    view_->hide();
    QVERIFY(!c().ticker->isActive());
  }

  void timestampCard_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("results");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("iso");
    // Ten digits are read as seconds and thirteen as milliseconds; the blanks around the second
    // row's number are accepted.
    QTest::newRow("seconds") << "1728451200" << false << true << "2024-10-09 07:20:00" << "2024-10-09T05:20:00.000Z";
    QTest::newRow("milliseconds") << " 1728451200123 " << false << true << "2024-10-09 07:20:00"
                                  << "2024-10-09T05:20:00.123Z";
    QTest::newRow("17 digits") << "17284512001230000" << true << false << "" << "";
    QTest::newRow("decimal point") << "1728451200.5" << true << false << "" << "";
    // Blank text counts as no input, so neither the error nor the results appear.
    QTest::newRow("blank") << "   " << false << false << "" << "";
  }
  void timestampCard() {
    QFETCH(QString, text);
    QFETCH(bool, error);
    QFETCH(bool, results);
    typeInto(c().timestamp, text);
    QCOMPARE(c().timestampError->isVisible(), error);
    QCOMPARE(c().timestampResults->isVisible(), results);
    if (error) QCOMPARE(c().timestampError->text(), catalogue("invalidTs"));
    if (results) {
      // Fetched only for rows with results. The UTC and relative texts are constants because both
      // such rows fall within the same second.
      QFETCH(QString, local);
      QFETCH(QString, iso);
      QCOMPARE(c().local->value(), local);
      QCOMPARE(c().iso->value(), iso);
      QCOMPARE(c().utc->value(), QStringLiteral("Wed, 09 Oct 2024 05:20:00 GMT"));
      QCOMPARE(c().relative->value(), QStringLiteral("1 minute ago"));  // 90 s (or 89.877 s) before
    }
    // Clearing from code, without a key press, must also hide both the message and the results.
    c().timestamp->clear();
    QVERIFY(!c().timestampError->isVisible());
    QVERIFY(!c().timestampResults->isVisible());
  }

  void relativeTextFollowsTheClockAndTheLocale() {
    typeInto(c().timestamp, QStringLiteral("1728451290"));
    QCOMPARE(c().relative->value(), QStringLiteral("now"));
    *now_ += 3 * 60 * 1000;
    // Nothing is typed after the clock moves, so only a tick can bring the new text.
    QTRY_COMPARE_WITH_TIMEOUT(c().relative->value(), QStringLiteral("3 minutes ago"), 3000);
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("de-DE"));
    if (qb::i18n::CurrentLocale::instance().code() != QStringLiteral("de-DE")) QSKIP("locale switching unavailable");
    // Compared without waiting: the locale change must update the text before set() returns.
    QCOMPARE(c().relative->value(), QStringLiteral("vor 3 Minuten"));
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));
    QCOMPARE(c().relative->value(), QStringLiteral("3 minutes ago"));
  }

  void datetimeCard_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<QString>("millis");
    // The day overflows into the next month: 30 February 2024 becomes 1 March, 00:00 in Berlin,
    // which is 23:00 UTC on 29 February.
    QTest::newRow("day 30 of February") << "2024-02-30" << false << "1709247600" << "1709247600000";
    // Berlin is one hour ahead of UTC here, so two seconds before local midnight is -2 - 3600 =
    // -3602.
    QTest::newRow("before the epoch") << "1969-12-31T23:59:58" << false << "-3602" << "-3602000";
    // Clocks jump from 02:00 to 03:00 that night, so 02:30 does not exist. The expected value is
    // 01:30 UTC, shown in Berlin as 03:30.
    QTest::newRow("in the gap") << "2024-03-31 02:30" << false << "1711848600" << "1711848600000";
    QTest::newRow("hour only") << "2024-01-05 07" << true << "" << "";
    QTest::newRow("slashes") << "2024/01/05" << true << "" << "";
  }
  void datetimeCard() {
    QFETCH(QString, text);
    QFETCH(bool, error);
    typeInto(c().datetime, text);
    QCOMPARE(c().datetimeError->isVisible(), error);
    QCOMPARE(c().datetimeResults->isVisible(), !error);
    if (error) {
      QCOMPARE(c().datetimeError->text(), catalogue("invalidDate"));
    } else {
      QFETCH(QString, seconds);
      QFETCH(QString, millis);
      QCOMPARE(c().datetimeSeconds->value(), seconds);
      QCOMPARE(c().datetimeMillis->value(), millis);
    }
  }

  void nowButtonFillsBothInputs() {
    QTest::mouseClick(c().now, Qt::LeftButton);
    QCOMPARE(c().timestamp->text(), QStringLiteral("1728451290"));
    QCOMPARE(c().datetime->text(), QStringLiteral("2024-10-09 07:21:30"));
    QVERIFY(c().timestampResults->isVisible());
    QCOMPARE(c().datetimeMillis->value(), QStringLiteral("1728451290000"));
  }

  void arithmeticFollowsItsControlsNotTheClock() {
    // First display: all amounts 0, the moment the view was made.
    QVERIFY(c().calcResults->isVisible());
    QCOMPARE(c().calcLocal->value(), QStringLiteral("2024-10-09 07:21:30"));
    QCOMPARE(c().calcSeconds->value(), QStringLiteral("1728451290"));
    *now_ += 10'000;
    // Longer than the 1000 ms tick interval, so the ticker has had time to fire.
    QTest::qWait(1200);  // a clock tick does not move the result
    QCOMPARE(c().calcSeconds->value(), QStringLiteral("1728451290"));

    typeInto(c().amounts[1], QStringLiteral("1"));  // + 1 month, read at the new present moment
    // The wall-clock time is kept although summer time ends in between, so the two moments are 31
    // days and one hour apart.
    QCOMPARE(c().calcLocal->value(), QStringLiteral("2024-11-09 07:21:40"));
    QTest::mouseClick(c().sub, Qt::LeftButton);
    QCOMPARE(c().calcLocal->value(), QStringLiteral("2024-09-09 07:21:40"));
    typeInto(c().amounts[1], QString());  // emptied: counts as 0, the result stays shown
    QVERIFY(c().calcResults->isVisible());
    QCOMPARE(c().calcLocal->value(), QStringLiteral("2024-10-09 07:21:40"));

    typeInto(c().amounts[0], QStringLiteral("300000"));  // beyond the valid range: hidden, no message
    QVERIFY(!c().calcResults->isVisible());
    // The view is still subtracting: 2024 - 1.5 = 2022.5, and the fraction is dropped rather than
    // turned into months.
    typeInto(c().amounts[0], QStringLiteral("1.5"));  // subtracting 1.5 years: 2022.5, truncated to 2022
    QVERIFY(c().calcResults->isVisible());
    QCOMPARE(c().calcLocal->value(), QStringLiteral("2022-10-09 07:21:40"));
  }

  void everyControlHasAnAccessibleName() {
    QVERIFY(!c().timestamp->accessibleName().isEmpty());
    QVERIFY(!c().datetime->accessibleName().isEmpty());
    // A button's text serves as its accessible name, while a line edit has no text of its own to
    // fall back on.
    QVERIFY(!c().now->text().isEmpty());
    QVERIFY(!c().add->text().isEmpty());
    for (QLineEdit* e : c().amounts) QVERIFY(!e->accessibleName().isEmpty());
  }
};

QTEST_MAIN(TimestampViewTest)
#include "view_test.moc"
