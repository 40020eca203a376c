// DiffView: the samples' rows and tags in both modes, the notices, and large texts compared on a
// worker with the latest input winning.
#include "tools/text/diff/diff_panel.h"
#include "tools/text/diff/diff_view.h"

#include "shell/widgets/choice_group.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

using qb::views::DiffView;

namespace {

// Drives the diff view through its real controls and reads back the panel's rows, the count tags
// and the notices. Small texts are checked straight after each edit, with no wait, so their result
// has to be in place when the edit returns. Large texts need the event loop: those tests poll
// until the comparison has ended and the panel has taken in its rows, since the two finish
// separately. The signs helper joins the sign of each row into one string, so the order of
// removals, additions and common rows is checked in one comparison.
QString signs(const qb::views::DiffPanel* panel) {
  QString s;
  for (int i = 0; i < panel->rowCount(); ++i) s += panel->rowSign(i);
  return s;
}

}  // namespace

// QtTest finds the private slots through the meta-object and runs each as a test. Each slot builds
// its own view or panel, so no text or mode carries over from one to the next.
class DiffViewTest : public QObject {
  Q_OBJECT

 private slots:
  void samplesByLineThenByWord() {
    DiffView view;
    view.show();
    const auto& c = view.controls();
    QCOMPARE(c.panel->rowCount(), 5);
    // Both changed lines are removed before their replacements are added, and the closing brace is
    // the one common row: 2 + 2 + 1 = 5.
    QCOMPARE(signs(c.panel), QStringLiteral("--++ "));
    QVERIFY(c.panel->isVisibleTo(&view));
    QCOMPARE(c.addedTag->text(), QStringLiteral("+2"));
    QCOMPARE(c.removedTag->text(), QStringLiteral("-2"));
    QVERIFY(c.panel->document()->toPlainText().startsWith(QStringLiteral("function greet(name) {\n")));

    c.mode->buttonFor(qb::diff::Mode::Word)->click();
    // Word mode makes a row of each run of equal kind: 5 common, 4 added and 2 removed runs give
    // 11, and the tags count runs too.
    QCOMPARE(c.panel->rowCount(), 11);
    QCOMPARE(c.addedTag->text(), QStringLiteral("+4"));
    QCOMPARE(c.removedTag->text(), QStringLiteral("-2"));
    QCOMPARE(c.panel->document()->firstBlock().text(), QStringLiteral("function greet(name"));
  }

  void notices() {
    DiffView view;
    view.show();
    const auto& c = view.controls();
    // The texts differ by a blank line alone, which the line mode doesn't count as a change, so
    // the notice replaces the panel and the tags.
    c.original->setPlainText(QStringLiteral("same\n"));
    c.modified->setPlainText(QStringLiteral("same\n\n"));
    QVERIFY(c.identical->isVisibleTo(&view));
    QVERIFY(!c.panel->isVisibleTo(&view));
    QVERIFY(!c.addedTag->isVisibleTo(&view));
    QCOMPARE(c.identical->text(), QStringLiteral("The two texts are identical"));

    c.original->clear();
    c.modified->clear();
    QVERIFY(c.empty->isVisibleTo(&view));
    QCOMPARE(c.empty->text(), QStringLiteral("Type here…"));
    QVERIFY(!c.identical->isVisibleTo(&view));
    QVERIFY(!c.addedTag->isVisibleTo(&view));

    c.original->setPlainText(QStringLiteral("a"));
    c.modified->setPlainText(QStringLiteral("a\n"));
    // A line token includes its break, so "a" and "a\n" are different tokens: one removal and one
    // addition, although both rows show the same text.
    QCOMPARE(signs(c.panel), QStringLiteral("-+"));
    QCOMPARE(c.addedTag->text(), QStringLiteral("+1"));
  }

  void largeTextsRunOnAWorkerAndTheLatestWins() {
    DiffView view;
    const auto& c = view.controls();
    QSignalSpy published(&view, &DiffView::published);
    QString a, b;
    for (int i = 0; i < 3000; ++i) {
      a += QStringLiteral("left %1\n").arg(i);
      b += QStringLiteral("right %1\n").arg(i);
    }
    c.original->setPlainText(a);
    c.modified->setPlainText(b);  // overtakes the search started by the first edit
    // An idle worker isn't enough, because the panel may still be inserting rows. The count of
    // 6000 (3000 removed and 3000 added, as no line is shared) also rules out the result of the
    // first edit.
    QTRY_VERIFY_WITH_TIMEOUT(!view.compute()->busy() && !c.panel->filling() && c.panel->rowCount() == 6000, 20000);
    QCOMPARE(c.addedTag->text(), QStringLiteral("+3000"));
    QCOMPARE(c.removedTag->text(), QStringLiteral("-3000"));
  }

  // A paste of many lines goes into its area over several turns of the event loop: the comparison
  // starts from the whole pasted text at once, and the area's later reports of that same text
  // (each piece, the end) start no second one.
  void largePasteIsComparedWholeAndOnce() {
    DiffView view;
    const auto& c = view.controls();
    c.original->setPlainText(QStringLiteral("same\n"));
    c.modified->clear();
    // The comparisons started by the setup must end before the spy is created below, or their
    // signals would be counted with the paste.
    QTRY_VERIFY(!view.compute()->busy());
    QString text;
    // Stops at the first line that reaches 600,000 characters, which is 55,556 lines.
    for (int i = 0; text.size() < 600'000; ++i) text += QStringLiteral("line %1\n").arg(i);
    QSignalSpy published(&view, &DiffView::published);
    QGuiApplication::clipboard()->setText(text);
    c.modified->setFocus();
    c.modified->paste();
    // No turn of the event loop has run since the paste, so the area must still be taking in text
    // here.
    QVERIFY(qb::widgets::areaFilling(c.modified));
    QVERIFY(view.compute()->busy());  // started before the area holds the text
    QTRY_VERIFY_WITH_TIMEOUT(!qb::widgets::areaFilling(c.modified) && !view.compute()->busy() && !c.panel->filling(), 20000);
    QCOMPARE(published.count(), 1);
    QCOMPARE(qb::widgets::areaText(c.modified), text);
    const int lines = int(text.count(QLatin1Char('\n')));
    QCOMPARE(c.addedTag->text(), QStringLiteral("+%1").arg(lines));
    // The original's single line "same" doesn't occur in the paste, so it is the one removal
    // beside the added lines.
    QCOMPARE(c.removedTag->text(), QStringLiteral("-1"));
    c.modified->undo();  // still one step
    QTRY_VERIFY(!view.compute()->busy());
    QCOMPARE(qb::widgets::areaText(c.modified), QString());
  }

  void manyRowsGoInPieceByPiece() {
    qb::views::DiffPanel panel;
    std::vector<qb::diff::Row> rows(25000, qb::diff::Row{qb::diff::Kind::Add, "x"});
    // The odd last row shows, by its sign, that the end of the list landed at the end of the
    // panel.
    rows.back().kind = qb::diff::Kind::Del;
    panel.setRows(rows);
    // The first 10000 rows are in place when setRows returns; the other 15000 follow from the
    // event loop.
    QCOMPARE(panel.rowCount(), 10000);
    QVERIFY(panel.filling());
    // If the first fill went on beside the second, the final count would pass 25000.
    panel.setRows(rows);  // new rows replace the fill that is going on
    QTRY_VERIFY(!panel.filling());
    QCOMPARE(panel.rowCount(), 25000);
    QCOMPARE(panel.document()->blockCount(), 25000);
    QCOMPARE(panel.rowSign(24999), QStringLiteral("-"));
  }

  void controlsHaveNames() {
    DiffView view;
    QCOMPARE(view.controls().original->accessibleName(), QStringLiteral("Original"));
    QCOMPARE(view.controls().modified->accessibleName(), QStringLiteral("Modified"));
    QCOMPARE(view.controls().panel->accessibleName(), QStringLiteral("Text Diff"));
  }
};

QTEST_MAIN(DiffViewTest)
#include "diff_view_test.moc"
