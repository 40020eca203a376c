// RandomStringView wiring: five strings of sixteen on opening, a new batch on every change, the
// empty-pool notice, emptied fields, Copy all and the row copy buttons.
#include "shell/widgets/number_input.h"
#include "tools/generate/string/random_string_view.h"
#include "tools/support/number_typing.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using qb::testkit::typeInto;
using qb::views::RandomStringView;

namespace {

// Operates RandomStringView through its buttons, boxes and fields, then compares batch() with the
// notices and the texts behind the copy buttons. The strings are random, so most checks use
// allMatch, which anchors the pattern so that each row must fit from end to end. It returns true
// for an empty list and so says nothing about the number of rows.
bool allMatch(const QStringList& rows, const QString& pattern) {
  const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
  for (const QString& row : rows)
    if (!re.match(row).hasMatch()) return false;
  return true;
}

}  // namespace

class RandomStringViewTest : public QObject {
  Q_OBJECT
 private slots:
  void opensWithFiveStringsOfSixteen() {
    RandomStringView view;
    view.show();
    QCOMPARE(view.batch().size(), 5);
    QVERIFY(allMatch(view.batch(), QStringLiteral("[a-km-np-zA-HJ-NP-Z2-9]{16}")));
    QVERIFY(view.controls().emptyPoolNotice->isHidden());
    QCOMPARE(view.controls().copyAll->copyText(), view.batch().join('\n'));
    // Each row button copies its own row alone, without the line breaks that join the rows in Copy
    // all.
    for (int i = 0; i < 5; ++i) QCOMPARE(view.rowCopyButton(i)->copyText(), view.batch()[i]);
  }

  void everyChangeDrawsAgain() {
    RandomStringView view;
    // An opening batch holds 5 x 16 = 80 random characters, so two draws being equal by chance is
    // practically impossible and a difference shows a new draw.
    QStringList before = view.batch();
    view.controls().regenerate->click();
    QVERIFY(view.batch() != before);
    before = view.batch();
    view.controls().symbols->click();
    QVERIFY(view.batch() != before);
    view.controls().extra->insert(QStringLiteral("é"));
    QVERIFY(allMatch(view.batch(), QStringLiteral(".{16}")));
  }

  void onlyDigitsWithoutAmbiguous() {
    RandomStringView view;
    // The three sets start ticked, so these clicks clear the letters and leave digits; 0 and 1
    // stay out because the ambiguity filter is still on.
    view.controls().lowercase->click();
    view.controls().uppercase->click();
    typeInto(view.controls().length, QStringLiteral("40"));
    QVERIFY(allMatch(view.batch(), QStringLiteral("[2-9]{40}")));
  }

  void emptyPoolShowsTheErrorNotice() {
    RandomStringView view;
    view.show();
    view.controls().lowercase->click();
    view.controls().uppercase->click();
    view.controls().digits->click();
    // The field holds text, yet the ambiguity filter drops both 0 and 1, so the pool is still
    // empty.
    QTest::keyClicks(view.controls().extra, QStringLiteral("01"));
    QVERIFY(view.controls().emptyPoolNotice->isVisible());
    QVERIFY(view.controls().resultsHeader->isHidden());
    QVERIFY(view.batch().isEmpty());
  }

  // Half of a surrogate pair in the field (a broken paste) is drawn as U+FFFD, the way the field
  // shows it: never as '?' and never as a lone surrogate in the copied text.
  void loneSurrogateInExtraCharactersDrawsTheReplacement() {
    RandomStringView view;
    view.controls().lowercase->click();
    view.controls().uppercase->click();
    view.controls().digits->click();
    view.controls().extra->setText(QString(QChar(0xD83D)) + QStringLiteral("x"));
    QVERIFY(!view.batch().isEmpty());
    QVERIFY(allMatch(view.batch(), QStringLiteral("[\\x{FFFD}x]{16}")));
    // With two characters in the pool and 80 draws, a batch without U+FFFD has a chance of about 1
    // in 2^80.
    QVERIFY(view.batch().join(QString()).contains(QChar(0xFFFD)));
    // A lone surrogate cannot survive conversion to UTF-8 and back, so equality shows that the
    // copied text has none.
    QVERIFY(QString::fromUtf8(view.controls().copyAll->copyText().toUtf8()) == view.controls().copyAll->copyText());
  }

  void emptiedCountKeepsTheHeaderAndDisablesCopyAll() {
    RandomStringView view;
    view.show();
    typeInto(view.controls().count, QString());
    QVERIFY(view.batch().isEmpty());
    // Unlike an empty pool, an emptied count is no error, so the header stays.
    QVERIFY(view.controls().resultsHeader->isVisible());
    QVERIFY(!view.controls().copyAll->isEnabled());
    // A valid count brings the rows back, with 2.5 truncated to 2.
    typeInto(view.controls().count, QStringLiteral("2.5"));
    QCOMPARE(view.batch().size(), 2);
  }
};

QTEST_MAIN(RandomStringViewTest)
#include "random_string_view_test.moc"
