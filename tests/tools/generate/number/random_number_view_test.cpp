// RandomNumberView wiring: ten numbers from 1 to 100 on opening, the error notices in place of the
// results (with the count in the insufficient-range message), emptied fields, Copy all.
#include "shell/i18n/current_locale.h"
#include "shell/widgets/number_input.h"
#include "tools/generate/number/random_number_view.h"
#include "tools/support/number_typing.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using qb::views::RandomNumberView;

using qb::testkit::typeInto;

// Drives a RandomNumberView through its own controls, by typing into fields and clicking boxes,
// then compares the batch with the widgets that present it. Each test builds a fresh view, so the
// locale set in initTestCase is the only state they share. Tests that ask isVisible show the view
// first, because Qt reports children of an unshown window as not visible.
class RandomNumberViewTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this slot once before the tests; the error messages are compared as English text,
  // so the locale has to be fixed before a view is built.
  void initTestCase() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  void opensWithTenNumbersFromOneToHundred() {
    RandomNumberView view;
    view.show();
    QCOMPARE(view.batch().size(), 10);
    for (const QString& n : view.batch()) {
      bool ok = false;
      const int v = n.toInt(&ok);
      QVERIFY(ok && v >= 1 && v <= 100);
    }
    QCOMPARE(view.controls().copyAll->copyText(), view.batch().join(QStringLiteral(", ")));
    QVERIFY(view.controls().errorNotice->isHidden());
  }

  void errorsReplaceTheResults_data() {
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("unique");
    QTest::addColumn<QString>("message");
    // An emptied max gives the same notice as one equal to min. From 1 to 10 there are only 10
    // integers for 11 unique draws, between 1.2 and 1.8 there are none, and 0 to 10000000000 holds
    // 10000000001.
    QTest::newRow("equal") << "5" << "5" << "10" << false << "Max must be greater than min";
    QTest::newRow("emptiedMax") << "1" << "" << "10" << false << "Max must be greater than min";
    QTest::newRow("notEnough") << "1" << "10" << "11" << true << "Not enough integers in range for 11 unique numbers";
    QTest::newRow("noWhole") << "1.2" << "1.8" << "10" << false << "The range holds no whole number";
    QTest::newRow("tooWide") << "0" << "10000000000" << "10" << false
                             << "The range holds more than 4294967296 whole numbers";
  }
  void errorsReplaceTheResults() {
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, count);
    QFETCH(bool, unique);
    QFETCH(QString, message);
    RandomNumberView view;
    view.show();
    typeInto(view.controls().max, QStringLiteral("1000000000000"));
    typeInto(view.controls().min, min);
    typeInto(view.controls().max, max);
    typeInto(view.controls().count, count);
    // A click toggles, so this turns uniqueness on because the box starts cleared.
    if (unique) view.controls().unique->click();
    QVERIFY(view.controls().errorNotice->isVisible());
    QVERIFY(view.controls().results->isHidden());
    QCOMPARE(view.controls().errorText->text(), message);
    QVERIFY(view.batch().isEmpty());
  }

  void uniqueDrawUsesUpTheRange() {
    RandomNumberView view;
    // The opening count of ten stays, so a draw without repeats from 1 to 10 has to contain each
    // number once.
    typeInto(view.controls().max, QStringLiteral("10"));
    view.controls().unique->click();
    QStringList sorted = view.batch();
    // Compares as numbers, since text order would put "10" before "2".
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    QCOMPARE(sorted, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  }

  // An emptied count asks for nothing rather than being wrong, so the notice stays hidden while
  // Copy all is disabled.
  void emptiedCountGivesAnEmptyBatchWithoutError() {
    RandomNumberView view;
    view.show();
    typeInto(view.controls().count, QString());
    QVERIFY(view.batch().isEmpty());
    QVERIFY(view.controls().errorNotice->isHidden());
    QVERIFY(!view.controls().copyAll->isEnabled());
  }
};

QTEST_MAIN(RandomNumberViewTest)
#include "random_number_view_test.moc"
