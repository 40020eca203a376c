// The JavaScript formatter's view, offscreen: nothing happens until a button is pressed; Format uses
// the indent of the moment of the press; Minify runs on a worker with both buttons busy; a minifier
// failure shows the tool's prefix and empties the output.

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "tools/format/js/js_view.h"

using qb::views::JsView;

// Presses the buttons of JsView and reads its panes. Work that outlasts the call, such as filling
// in a large paste, showing a large result or minifying, keeps the view busy, and presses are
// ignored meanwhile. Tests therefore wait for the finished signal, or for busy to clear after a
// paste, before they read the result.
class JsViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  void outputStaysEmptyUntilFormatIsPressed() {
    JsView view;
    const auto& c = view.controls();
    QVERIFY(c.output->toPlainText().isEmpty());
    // The view is never shown, so isVisible would be false in any case; isHidden tells whether the
    // button itself was hidden.
    QVERIFY(c.copy->isHidden());
    QCOMPARE(c.output->placeholderText(), QStringLiteral("Please Input"));
    c.format->click();
    const QStringList lines = c.output->toPlainText().split('\n');
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(1), QStringLiteral("  return a + b"));
    QVERIFY(!c.copy->isHidden());
    // A new indent changes nothing until the next press.
    c.indent->setValue(qb::jsformat::Indent::Four);
    QCOMPARE(c.output->toPlainText().split('\n').at(1), QStringLiteral("  return a + b"));
    c.format->click();
    QCOMPARE(c.output->toPlainText().split('\n').at(1), QStringLiteral("    return a + b"));
  }

  void aLargePasteGoesInPieceByPiece() {
    JsView view;
    const auto& c = view.controls();
    QString big;
    while (big.size() < 1024 * 1024) big += QStringLiteral("function f(a){return a}\n");
    QGuiApplication::clipboard()->setText(big);
    // Selecting everything first makes the paste replace the sample, so the input can be compared
    // with the pasted text alone.
    c.input->selectAll();
    c.input->paste();
    QVERIFY(view.busy());  // still filling: the buttons ignore presses
    c.format->click();
    QVERIFY(c.output->toPlainText().isEmpty());
    // The filling goes on in the event loop, which this macro keeps running while it polls.
    QTRY_VERIFY_WITH_TIMEOUT(!view.busy(), 10000);
    QCOMPARE(c.input->toPlainText(), big);
    QVERIFY(!c.input->isReadOnly());
  }

  void aLargeResultKeepsThePageBusyUntilAllOfItIsShown() {
    JsView view;
    const auto& c = view.controls();
    QString big;
    while (big.size() < 1024 * 1024) big += QStringLiteral("function f(a){return a}\n");
    c.input->setPlainText(big);
    // Attached before the press so that no signal is missed; the count below also shows that
    // finished comes once, not once per piece.
    QSignalSpy finished(&view, &JsView::finished);
    c.format->click();
    QVERIFY(view.busy());
    QVERIFY(view.property("busy").toBool());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.size(), 1);
    QVERIFY(!view.busy());
    // The engine is called directly for the expected text, so a piece lost or repeated while the
    // pane is filled would show.
    const std::string expected = qb::jsformat::formatJs(big.toStdString(), qb::jsformat::Indent::Two).output;
    QCOMPARE(c.output->toPlainText(), QString::fromStdString(expected));
  }

  void minifyRunsOnAWorkerAndReportsSyntaxErrors() {
    JsView view;
    const auto& c = view.controls();
    if (!c.minify->isEnabled()) QSKIP("this build has no minifier");
    QSignalSpy finished(&view, &JsView::finished);
    c.minify->click();
    QVERIFY(view.busy());
    c.format->click();  // ignored while busy
    QVERIFY(finished.wait(10000));
    // A single signal shows that the Format press was dropped, not queued behind the minify run.
    QCOMPARE(finished.size(), 1);
    QVERIFY(!c.output->toPlainText().contains('\n'));
    QVERIFY(c.output->toPlainText().contains(QStringLiteral("console.log(")));

    c.input->setPlainText(QStringLiteral("const x = ;"));
    c.minify->click();
    // The spy already holds the first run's signal, but wait returns true only for a new one.
    QVERIFY(finished.wait(10000));
    QCOMPARE(c.error->text(), QStringLiteral("Minify failed, check the syntax: Unexpected token: punc (;)"));
    QVERIFY(c.output->toPlainText().isEmpty());
    // A failure empties the output but leaves the input as typed, ready to be corrected.
    QCOMPARE(c.input->toPlainText(), QStringLiteral("const x = ;"));
  }
};

QTEST_MAIN(JsViewTest)
#include "js_view_test.moc"
