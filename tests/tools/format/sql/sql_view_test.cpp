// The SQL formatter's view, offscreen: the sample is formatted on open, the options reformat at once,
// a failure shows the error line and keeps the input, blank input shows nothing, a large paste is
// formatted off the interface thread, texts follow the locale.

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "shell/i18n/current_locale.h"
#include "tools/format/sql/sql_view.h"

using qb::views::SqlView;

namespace {

// Drives a real SqlView through its own widgets and reads the outcome back from controls(). Each
// test builds a fresh view, so options and text do not carry over; the locale is shared by the
// whole process and is set again before each test. Typed input goes through key events and its
// result is expected on the very next line, while the large paste sets the text directly and has
// to wait for the result.
void typeInput(SqlView& view, const QString& text) {
  QPlainTextEdit* edit = view.controls().transform->inputEdit();
  edit->setFocus();
  // With everything selected, the first key replaces the old text, so the sample does not mix with
  // the new input.
  edit->selectAll();
  // Typing an empty string sends no keys and would leave the old text in place, so emptying needs
  // a Delete on the selection.
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  else QTest::keyClicks(edit, text);
}

}  // namespace

class SqlViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init before each test function, which undoes the switch to German made by the
  // locale test whatever the order.
  void init() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  void sampleIsFormattedOnOpen() {
    SqlView view;
    const SqlView::Controls& c = view.controls();
    const QStringList lines = c.transform->output().split('\n');
    // QCOMPARE leaves the function on a mismatch, so at(16) below is reached only when the list is
    // long enough.
    QCOMPARE(lines.size(), 17);
    // Keywords are upper-cased here but the function name count keeps its case.
    QCOMPARE(lines.at(3), QStringLiteral("  count(o.id) AS order_count"));
    QCOMPARE(lines.at(16), QStringLiteral("  10;"));
    QVERIFY(c.format->isChecked());
    QCOMPARE(c.dialect->currentText(), QStringLiteral("sql"));
    QCOMPARE(c.dialect->count(), 12);
    // Pins the order of the list as well as its length; another test picks a dialect by its index.
    QCOMPARE(c.dialect->itemText(5), QStringLiteral("tsql"));
    QVERIFY(c.uppercase->isChecked());
    QVERIFY(c.transform->error().isEmpty());
  }

  void optionsReformatAtOnce() {
    SqlView view;
    const SqlView::Controls& c = view.controls();
    c.minify->click();
    QVERIFY(c.transform->output().startsWith(QStringLiteral("SELECT u.id, u.name, count(o.id) AS order_count FROM")));
    // The sample was upper-cased by default, so this click switches the option off. It stays off
    // for the rest of the test, which is why the last expected output has a lower-case "select".
    c.uppercase->click();
    QVERIFY(c.transform->output().startsWith(QStringLiteral("select u.id")));
    c.format->click();
    typeInput(view, QStringLiteral("select x::int"));
    // Only the first line of the error is compared. "select x" takes eight characters, so the
    // refused "::int" starts at column 9.
    QCOMPARE(c.transform->error().section('\n', 0, 0),
             QStringLiteral("Error: Parse error: Unexpected \"::int\" at line 1 column 9."));
    c.dialect->setCurrentIndex(3);  // postgresql
    QCOMPARE(c.transform->output(), QStringLiteral("select\n  x::int"));
    QVERIFY(c.transform->error().isEmpty());
  }

  void failureKeepsTheInputAndBlankShowsNothing() {
    SqlView view;
    const SqlView::Controls& c = view.controls();
    typeInput(view, QStringLiteral("select (1"));
    QCOMPARE(c.transform->input(), QStringLiteral("select (1"));
    QCOMPARE(c.transform->output(), QString());
    // The input has nine characters, so the missing bracket is noticed at column 10, just past the
    // end.
    QVERIFY(c.transform->error().startsWith(QStringLiteral("Error: Parse error at token: \u00ab" "EOF" "\u00bb at line 1 column 10")));
    // Typed over the failing input, so this also shows that blank text clears an earlier error.
    typeInput(view, QStringLiteral("   "));
    QCOMPARE(c.transform->output(), QString());
    QVERIFY(c.transform->error().isEmpty());
  }

  void largePasteIsFormattedOffTheInterfaceThread() {
    SqlView view;
    QString big;
    while (big.size() < 3 * 1024 * 1024) big += QStringLiteral("select a, b from t where c = 1;\n");
    QSignalSpy applied(&view, &SqlView::resultApplied);
    view.controls().transform->inputEdit()->setPlainText(big);
    // Checked before the event loop runs again, so the work must already be marked as under way
    // when setPlainText returns.
    QVERIFY(view.busy());
    // The waiting form keeps the event loop running, which a result from another thread needs to
    // be delivered; a plain check would see the view still busy.
    QTRY_VERIFY_WITH_TIMEOUT(!view.busy(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(view.controls().transform->output().startsWith(QStringLiteral("SELECT\n  a,\n  b\nFROM")), 20000);
  }

  void textsFollowTheLocale() {
    SqlView view;
    // The locale changes after the view is built, so the existing widgets must take the new texts.
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("de-DE"));
    QCOMPARE(view.controls().uppercase->text(), QStringLiteral("Schl\u00fcsselw\u00f6rter gro\u00dfschreiben"));
    QCOMPARE(view.controls().dialect->accessibleName(), QStringLiteral("Dialekt"));
  }
};

// Supplies main for this test program. The class is declared in a .cpp file, so its moc output has
// to be included after it.
QTEST_MAIN(SqlViewTest)
#include "sql_view_test.moc"
