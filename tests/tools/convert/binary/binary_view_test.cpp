// BinaryView wiring: the base re-reads the same text, the error line, and a 100,000-digit number in
// the fields' large-value mode (shown cut short, held whole).
#include "tools/convert/binary/binary_view.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "shell/widgets/live_compute.h"

using qb::radix::Base;
using qb::views::BinaryView;

// Drives BinaryView through the controls it exposes, with a fresh view in each slot. Text or base
// goes in and the result fields are read on the next line, so a small input must be converted
// before the setter returns. The fields are read by index: 0 is binary, 2 decimal and 3
// hexadecimal.
class BinaryViewTest : public QObject {
  Q_OBJECT
 private slots:
  void switchingTheBaseRereadsTheText() {
    BinaryView view;
    const auto& c = view.controls();
    QCOMPARE(c.input->placeholderText(), QStringLiteral("255"));
    c.input->setText(QStringLiteral("11"));
    QCOMPARE(c.fields[3]->value(), QStringLiteral("B"));
    // The text 11 stays while its meaning changes: eleven gives B, then three in binary and
    // seventeen in hexadecimal.
    c.base->setValue(Base::Bin);
    QCOMPARE(c.input->text(), QStringLiteral("11"));
    QCOMPARE(c.fields[2]->value(), QStringLiteral("3"));
    c.base->setValue(Base::Hex);
    QCOMPARE(c.input->placeholderText(), QStringLiteral("FF / 0xFF"));
    QCOMPARE(c.fields[2]->value(), QStringLiteral("17"));
  }

  void controlsHaveAccessibleNames() {
    BinaryView view;
    QCOMPARE(view.controls().base->accessibleName(), QStringLiteral("Source base"));
    QCOMPARE(view.controls().input->accessibleName(), QStringLiteral("Source base: 255"));
    QCOMPARE(view.controls().base->buttonFor(Base::Hex)->text(), QStringLiteral("HEX"));
  }

  void invalidNumberShowsTheErrorLine() {
    BinaryView view;
    const auto& c = view.controls();
    c.input->setText(QStringLiteral("-5"));
    // The view is never shown, so isVisible would be false either way; isHidden on the parent
    // tells the states apart.
    QVERIFY(!c.error->parentWidget()->isHidden());
    QCOMPARE(c.error->text(), QStringLiteral("Invalid number"));
    QCOMPARE(c.fields[0]->value(), QString());
    c.input->setText(QStringLiteral("5"));
    QVERIFY(c.error->parentWidget()->isHidden());
    QCOMPARE(c.fields[0]->value(), QStringLiteral("101"));
  }

  void hundredThousandDigits() {
    BinaryView view;
    const auto& c = view.controls();
    QString big(100000, QLatin1Char('9'));
    QSignalSpy published(view.compute(), &qb::widgets::LiveCompute::published);
    c.input->setText(big);
    QCOMPARE(c.input->text().size(), big.size());  // not cut at the line edit's default length
    // Waits only if the value is not there yet, since a signal already sent would leave the wait
    // to time out.
    if (c.fields[2]->value() != big) QVERIFY(published.wait(10000));
    QCOMPARE(c.fields[2]->value(), big);
    QVERIFY(c.fields[2]->cutShort());
    // 100,000 nines take 332,193 bits, so value() holds the whole number although the field shows
    // it cut.
    QVERIFY(c.fields[0]->value().size() > 300000);
  }
};

QTEST_MAIN(BinaryViewTest)
#include "binary_view_test.moc"
