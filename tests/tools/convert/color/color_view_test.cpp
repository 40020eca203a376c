// ColorView wiring: notations and swatch follow the text, the error line for invalid text, the
// dialog's picks write upper-case text, and typing never moves the picker.
#include "tools/convert/color/color_view.h"

#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using qb::views::ColorView;

// Checks two states that move separately in a ColorView: the text, which the notations, swatch and
// error line follow, and the picker's colour, which pick or an accepted dialog changes but typing
// does not. Each slot starts from a fresh view. The fields are read by index in the order HEX,
// RGB, HSL, HSV.
class ColorViewTest : public QObject {
  Q_OBJECT
 private slots:
  void startsWithTheAccentColour() {
    ColorView view;
    const auto& c = view.controls();
    QCOMPARE(c.input->text(), QStringLiteral("#18a058"));
    QCOMPARE(c.fields[0]->value(), QStringLiteral("#18A058"));
    QCOMPARE(c.fields[2]->value(), QStringLiteral("hsl(148, 74%, 36%)"));
    QCOMPARE(c.swatch->color(), QColor(0x18, 0xa0, 0x58));
    QVERIFY(c.error->parentWidget()->isHidden());
  }

  void controlsHaveAccessibleNames() {
    ColorView view;
    QCOMPARE(view.controls().swatch->accessibleName(), QStringLiteral("Pick color"));
    QCOMPARE(view.controls().swatch->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(view.controls().input->accessibleName(), QStringLiteral("#18A058 / 18A058 / 1A8"));
  }

  void invalidAndBlankText() {
    ColorView view;
    const auto& c = view.controls();
    c.input->setText(QStringLiteral("#18A058FF"));
    QVERIFY(!c.error->parentWidget()->isHidden());
    QCOMPARE(c.error->text(), QStringLiteral("Invalid color value"));
    QCOMPARE(c.fields[3]->value(), QString());
    // Invalid text has no colour to show, so the swatch turns grey instead of keeping the accent
    // colour.
    QCOMPARE(c.swatch->color(), QColor(0x88, 0x88, 0x88));
    // Blank text follows invalid text directly, so the error line has to be taken down again.
    c.input->setText(QStringLiteral("  "));
    QVERIFY(c.error->parentWidget()->isHidden());
    QCOMPARE(c.fields[0]->value(), QString());
  }

  void picksWriteUpperCaseAndTypingKeepsThePicker() {
    ColorView view;
    const auto& c = view.controls();
    view.pick(QColor(0xab, 0xcd, 0xef));
    // Every pair holds letters, so a lower-case write would show up here.
    QCOMPARE(c.input->text(), QStringLiteral("#ABCDEF"));
    QCOMPARE(c.fields[1]->value(), QStringLiteral("rgb(171, 205, 239)"));
    c.input->setText(QStringLiteral("1A8"));
    QCOMPARE(c.fields[0]->value(), QStringLiteral("#11AA88"));
    QCOMPARE(view.pickerColor(), QColor(0xab, 0xcd, 0xef));
  }

  void openingTheDialogPresetsItWithoutTouchingTheText() {
    ColorView view;
    const auto& c = view.controls();
    view.pick(QColor(0x12, 0x34, 0x56));
    // zz is no colour, so the dialog can only get its preset from the last pick.
    c.input->setText(QStringLiteral("zz"));
    // click must return with the dialog still open, because the same thread drives it in the next
    // lines.
    c.swatch->click();
    QVERIFY(view.dialog());
    QCOMPARE(view.dialog()->currentColor(), QColor(0x12, 0x34, 0x56));
    QCOMPARE(c.input->text(), QStringLiteral("zz"));
    view.dialog()->setCurrentColor(QColor(0xff, 0x00, 0x01));  // as a drag in the dialog does
    QCOMPARE(c.input->text(), QStringLiteral("#FF0001"));
    QCOMPARE(c.fields[2]->value(), QStringLiteral("hsl(360, 100%, 50%)"));
    view.dialog()->reject();  // Cancel takes the drag back
    // Cancel restores the text as it was before opening, even though that text is invalid.
    QCOMPARE(c.input->text(), QStringLiteral("zz"));
    QCOMPARE(view.pickerColor(), QColor(0x12, 0x34, 0x56));
    // The second round ends in accept, which keeps both the text and the picker's colour.
    c.swatch->click();
    view.dialog()->setCurrentColor(QColor(0x00, 0x00, 0xff));
    view.dialog()->accept();
    QCOMPARE(c.input->text(), QStringLiteral("#0000FF"));
    QCOMPARE(view.pickerColor(), QColor(0x00, 0x00, 0xff));
  }
};

QTEST_MAIN(ColorViewTest)
#include "color_view_test.moc"
