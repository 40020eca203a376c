// The shared widgets on the offscreen platform: what shows and hides, what is emitted, what reaches
// the clipboard, and the number-input rules.

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QJsonObject>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "host/bridge/bridge.h"
#include "shell/app/context.h"
#include "shell/catalogue/catalogue.h"
#include "shell/i18n/current_locale.h"
#include "shell/stores/toolbox_store.h"
#include "shell/widgets/accessible_scroll_area.h"
#include "shell/widgets/confirm_bubble.h"
#include "shell/widgets/flow_layout.h"
#include "shell/widgets/icons.h"
#include "shell/widgets/number_input.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"
#include "shell/widgets/wrap.h"

using namespace qb::widgets;

namespace {

// The host's clipboard service as the bridge sees it: records what it was asked, answers as told.
class FakeClipboardService : public qb::host::Service {
 public:
  // The list is borrowed, not owned. The tests declare it before the bridge that takes the
  // service, so it is destroyed after both and handle() has somewhere to write for as long as it
  // can be called.
  explicit FakeClipboardService(bool refuse, QStringList* seen) : refuse_(refuse), seen_(seen) {}
  // Has to match the middle part of the permission the tests allow,
  // "plugin:clipboard-manager|write_text", or the command would not find this service.
  QString name() const override { return QStringLiteral("clipboard-manager"); }
  // Each call becomes one entry of the form "command:text", for example "write_text:héllo ✓", so a
  // test can check the command, its argument and the number of calls with a single list
  // comparison.
  void handle(qb::host::Call call) override {
    *seen_ << call.command + QLatin1Char(':') + call.args.value(QStringLiteral("text")).toString();
    // A refusing service stands for a host that was reached but could not write. That differs from
    // a bridge without the service, where nothing is recorded because the command stops before any
    // handler.
    call.respond(refuse_ ? qb::host::Reply::fail(QStringLiteral("clipboard busy")) : qb::host::Reply::ok());
  }

 private:
  bool refuse_;
  QStringList* seen_;
};

// Takes the zero-width spaces out of the label text so a test can compare it with the plain value.
// The removal works on the returned copy, so the label itself keeps its text.
QString shownValue(const CopyField& field) { return field.valueLabel()->text().remove(QChar(0x200B)); }

}  // namespace

// Checks the widgets through their public accessors, simulated keys and clicks, and signal spies.
// Qt Test runs each private slot as a test, initTestCase() once at the start and init() before
// each test; a slot ending in _data supplies the rows for its namesake. Theme, bridge context,
// locale, clipboard, toasts and favourites are shared by the whole process. init() restores the
// clipboard writers, the clipboard and the favourites, so a test that changes the context, locale,
// theme or toast host puts it back as its own last step.
class WidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    applyTheme(false);
    bridge_ = std::make_unique<qb::host::Bridge>();  // no services: every command is refused
    // The context gets a raw pointer, so this bridge is kept in a member for the whole run. Tests
    // that install a bridge of their own point the context back here at their end.
    qb::shell::setContext(bridge_.get(), QStringLiteral("main"));
  }

  // For a data-driven test this runs before every row, so no row sees the clipboard text left by
  // the row before it.
  void init() {
    // The writers are process-wide. Without this, the null or failing writers one test installs
    // would decide how the copy buttons behave in the next.
    resetClipboardWriters();
    QGuiApplication::clipboard()->clear();
    qb::stores::ToolboxStore::instance().resetForTests();
  }

  // --- TransformLayout ---------------------------------------------------------------------------

  void clearAndCopyFollowTheirPane() {
    TransformLayout layout;
    layout.resize(800, 600);
    // isVisible() is false for any child of a window that is not shown, so without show() the
    // "hidden" checks below would pass whatever the layout did.
    layout.show();
    QVERIFY(!layout.clearButton()->isVisible());
    QVERIFY(!layout.copyButton()->isVisible());

    QTest::keyClicks(layout.inputEdit(), QStringLiteral("ab"));
    QVERIFY(layout.clearButton()->isVisible());
    // The layout does not compute the output itself; the test plays the part of the tool and hands
    // over the result. Input and output are therefore independent, and each button follows its own
    // pane.
    layout.setOutput(QStringLiteral("AB"));
    QVERIFY(layout.copyButton()->isVisible());
    QCOMPARE(layout.copyButton()->copyText(), QStringLiteral("AB"));

    layout.setOutput(QString());
    QVERIFY(!layout.copyButton()->isVisible());
    // Two presses remove the two characters typed above. Clear has to go when the input becomes
    // empty by hand as well, not just after a click on it.
    QTest::keyClick(layout.inputEdit(), Qt::Key_Backspace);
    QTest::keyClick(layout.inputEdit(), Qt::Key_Backspace);
    QVERIFY(!layout.clearButton()->isVisible());
  }

  void clearEmptiesInputAndReportsIt() {
    TransformLayout layout;
    layout.show();
    QSignalSpy edited(&layout, &TransformLayout::inputEdited);
    QTest::keyClicks(layout.inputEdit(), QStringLiteral("x=>y"));
    // One report per key, each with the whole text so far: "x", "x=", "x=>", "x=>y".
    QCOMPARE(edited.count(), 4);
    QCOMPARE(edited.last().at(0).toString(), QStringLiteral("x=>y"));

    // Emptied so that the count below belongs to the click alone. Clearing must arrive as one edit
    // with an empty text, since a tool recomputes its result from this signal.
    edited.clear();
    QTest::mouseClick(layout.clearButton(), Qt::LeftButton);
    QCOMPARE(layout.input(), QString());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().at(0).toString(), QString());
    QVERIFY(!layout.clearButton()->isVisible());
    // Clear goes through the undo stack, so a slip can be taken back.
    layout.inputEdit()->undo();
    // A single undo step restores all four characters, although they were typed one by one.
    QCOMPARE(layout.input(), QStringLiteral("x=>y"));
  }

  void setInputIsQuietAndKeepsTheCursorForAnEcho() {
    TransformLayout layout;
    QSignalSpy edited(&layout, &TransformLayout::inputEdited);
    // Text set by the program is not reported. If it were, a view that answers inputEdited by
    // writing the text back would trigger itself again.
    layout.setInput(QStringLiteral("hello\nworld"));
    QCOMPARE(edited.count(), 0);
    QCOMPARE(layout.input(), QStringLiteral("hello\nworld"));
    QTextCursor cursor = layout.inputEdit()->textCursor();
    cursor.setPosition(3);
    layout.inputEdit()->setTextCursor(cursor);
    layout.setInput(QStringLiteral("hello\nworld"));  // the view echoing the edit back
    // Setting a plain text edit's content moves its cursor to the start, so position 3 survives
    // only if the layout notices the equal text and leaves the document alone.
    QCOMPARE(layout.inputEdit()->textCursor().position(), 3);
  }

  void textsAreKeptExactly() {
    // No-break spaces and line separators survive the panes (toPlainText() would turn U+00A0 into a
    // space, which changes what an escaper or a hash sees).
    const QString text = QStringLiteral("a\u00a0b\u2028c\n\td");
    TransformLayout layout;
    layout.setInput(text);
    QCOMPARE(layout.input(), text);
    layout.setOutput(text);
    QCOMPARE(plainText(layout.outputEdit()), text);
    // Copying from the pane takes a different route from reading it back: Qt builds the clipboard
    // data from the selection. Both have to preserve the special characters, so both are checked.
    layout.outputEdit()->selectAll();
    layout.outputEdit()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }

  void errorLineAndOptionsBarShowOnlyWithContent() {
    TransformLayout layout;
    layout.show();
    QVERIFY(!layout.errorLabel()->isVisible());
    layout.setError(QStringLiteral("JSON: Unexpected token at 1:2"));
    QVERIFY(layout.errorLabel()->isVisible());
    QCOMPARE(layout.errorLabel()->text(), QStringLiteral("JSON: Unexpected token at 1:2"));
    layout.setError(QString());
    QVERIFY(!layout.errorLabel()->isVisible());

    // options() is a layout, which has no visibility of its own; the widget it is installed on is
    // what shows and hides.
    QWidget* bar = layout.options()->parentWidget();
    QVERIFY(!bar->isVisible());
    // The bar must appear as soon as the widget is added, since no events are processed before the
    // check. Adding the button also makes the bar its parent, which frees it with the layout.
    layout.options()->addWidget(new QPushButton(QStringLiteral("Minify")));
    QVERIFY(bar->isVisible());
  }

  void placeholders() {
    TransformLayout layout;
    QCOMPARE(layout.inputEdit()->placeholderText(), QStringLiteral("Type here…"));
    QCOMPARE(layout.outputEdit()->placeholderText(), QString());
    layout.setInputPlaceholder(QStringLiteral("Paste JSON"));
    layout.setOutputPlaceholder(QStringLiteral("Result"));
    QCOMPARE(layout.inputEdit()->placeholderText(), QStringLiteral("Paste JSON"));
    QCOMPARE(layout.outputEdit()->placeholderText(), QStringLiteral("Result"));
    // An empty placeholder means "back to the default" for the input, not "show nothing". The
    // output pane's default is itself empty.
    layout.setInputPlaceholder(QString());
    QCOMPARE(layout.inputEdit()->placeholderText(), QStringLiteral("Type here…"));
    QCOMPARE(layout.inputEdit()->accessibleName(), QStringLiteral("Input"));
    QCOMPARE(layout.outputEdit()->accessibleName(), QStringLiteral("Output"));
  }

  void panesGrowUpToTheVisibleAreaThenScroll() {
    QScrollArea area;
    area.setWidgetResizable(true);
    area.resize(900, 600);
    auto* layout = new TransformLayout();
    area.setWidget(layout);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Pane heights result from layout work that is partly queued, so events are processed after
    // each change before a height is read.
    QCoreApplication::processEvents();
    const int empty = layout->inputEdit()->height();
    const int line = layout->inputEdit()->fontMetrics().lineSpacing();
    QVERIFY2(empty >= 12 * line, qPrintable(QString::number(empty)));

    // Lowers the minimum height first. At the default of at least twelve lines, the eight lines
    // set below would fit without any growth and the test would prove nothing.
    layout->setRows(4);
    QCoreApplication::processEvents();
    const int four = layout->inputEdit()->height();
    QVERIFY(four < empty);

    QStringList lines;
    for (int i = 0; i < 8; ++i) lines << QStringLiteral("line %1").arg(i);
    layout->setOutput(lines.join(QLatin1Char('\n')));
    QCoreApplication::processEvents();
    const int eight = layout->outputEdit()->height();
    QVERIFY(eight > four);
    QCOMPARE(layout->inputEdit()->height(), eight);  // both panes keep one height
    QCOMPARE(layout->outputEdit()->verticalScrollBar()->maximum(), 0);  // everything in view

    for (int i = 8; i < 2000; ++i) lines << QStringLiteral("line %1").arg(i);
    layout->setOutput(lines.join(QLatin1Char('\n')));
    QCoreApplication::processEvents();
    // The limit is the visible part of the surrounding scroll area. Past it the pane stops growing
    // and scrolls its own content, so 2000 lines do not stretch the page.
    QVERIFY(layout->outputEdit()->height() <= area.viewport()->height());
    QVERIFY(layout->outputEdit()->verticalScrollBar()->maximum() > 0);  // the pane scrolls inside
  }

  void largeOutputArrivesWholeAndCopiesExactly() {
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    // One line of 600 000 characters without a blank, then more text: shown in blocks, wrapped
    // anywhere, and copied back from the pane without the added separators.
    QString big(600'000, QLatin1Char('x'));
    // A marker every 97 characters gives the text a pattern, so pieces put together wrongly can
    // show in the comparison. A run of equal letters would reveal little more than a wrong length.
    for (qsizetype i = 0; i < big.size(); i += 97) big[i] = QLatin1Char('y');
    big += QStringLiteral("\nend\u00a0line");
    QSignalSpy shown(&layout, &TransformLayout::outputShown);
    layout.setOutput(big);
    // output() and the copy button answer from the full string at once, while the pane is still
    // being prepared. The pending check two lines down proves that these reads happened before the
    // document was shown.
    QCOMPARE(layout.output(), big);
    QCOMPARE(layout.copyButton()->copyText(), big);
    QVERIFY(layout.outputPending());
    QVERIFY(shown.wait(10000));
    QVERIFY(!layout.outputPending());
    QCOMPARE(layout.outputEdit()->wordWrapMode(), QTextOption::WrapAnywhere);
    // The text has one line end and would make two blocks as it stands. More than two shows that
    // the long line was really divided for display, which makes the exact copy below meaningful.
    QVERIFY(layout.outputEdit()->document()->blockCount() > 2);
    layout.outputEdit()->selectAll();
    layout.outputEdit()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), big);

    // A newer output while the worker runs wins; the stale document never shows.
    layout.setOutput(big + QStringLiteral("1"));
    // Set before the event loop has run again, so the result for the first text cannot have been
    // shown yet and is already out of date when it arrives.
    layout.setOutput(big + QStringLiteral("2"));
    QTRY_VERIFY_WITH_TIMEOUT(!layout.outputPending(), 10000);
    QCOMPARE(layout.output(), big + QStringLiteral("2"));
    layout.outputEdit()->selectAll();
    layout.outputEdit()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), big + QStringLiteral("2"));

    // A small output afterwards replaces it at once.
    layout.setOutput(QStringLiteral("small"));
    // The small text skips the pending state altogether, so the pane can be read straight away
    // without waiting for a signal.
    QVERIFY(!layout.outputPending());
    QCOMPARE(plainText(layout.outputEdit()), QStringLiteral("small"));
  }

  // A large output of many short lines (shown as blocks of several lines) copies back exactly,
  // a line separator of its own included, whole or in part.
  void largeOutputOfManyLinesCopiesExactly() {
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    QString big;
    // Each line carries its own U+2028, so the copy must tell a separator that belongs to the text
    // from any break introduced for display.
    for (int i = 0; big.size() < 400'000; ++i) big += QStringLiteral("  \"k%1\": \"v\u2028w\",\n").arg(i);
    QSignalSpy shown(&layout, &TransformLayout::outputShown);
    layout.setOutput(big);
    QVERIFY(shown.wait(10000));
    QPlainTextEdit* out = layout.outputEdit();
    // Normally each line is a block. Fewer than a quarter as many blocks as line ends proves that
    // several lines share one block here.
    QVERIFY(out->document()->blockCount() < big.count(QLatin1Char('\n')) / 4);
    out->selectAll();
    out->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), big);
    QTextCursor part = out->textCursor();
    part.setPosition(1000);
    // Selects 250 000 - 1000 = 249 000 characters, starting and ending at arbitrary places. The
    // comparison with mid() also requires document positions to equal offsets in the text, so
    // joining lines must not add or drop positions.
    part.setPosition(250'000, QTextCursor::KeepAnchor);
    out->setTextCursor(part);
    out->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), big.mid(1000, 249'000));
  }

  void destroyedWhileALargeOutputIsPrepared() {
    auto* layout = new TransformLayout();
    // Large enough to be prepared in the background. Deleting the layout in the next statement
    // leaves no turn of the event loop in which the result could be delivered first.
    layout->setOutput(QString(2'000'000, QLatin1Char('a')));
    delete layout;
    QTest::qWait(50);  // the worker's document is dropped when it arrives; nothing crashes
  }

  void longRunsSwitchTheInputToWrappingAnywhere() {
    TransformLayout layout;
    layout.resize(600, 400);
    layout.show();
    QCOMPARE(layout.inputEdit()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Inserted as an edit rather than through setInput(), so the wrap mode must follow changes the
    // user makes too. It is three times kLongRun, well clear of the threshold.
    layout.inputEdit()->insertPlainText(QString(kLongRun * 3, QLatin1Char('q')));
    QCOMPARE(layout.inputEdit()->wordWrapMode(), QTextOption::WrapAnywhere);
    QTest::mouseClick(layout.clearButton(), Qt::LeftButton);
    // The switch works in both directions: once the long run is gone, ordinary text wraps at words
    // again.
    QCOMPARE(layout.inputEdit()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  }

  void longInputLinesStayExact_data() {
    // Long lines are held as several blocks in the input pane; none of that may reach the text.
    QTest::addColumn<QString>("original");
    QString blanks;
    while (blanks.size() < 40'000) blanks += QStringLiteral("word\u00a0word ");
    // Each repeat is three UTF-16 units: the letter, then the two halves of the pair. A cut before
    // offset k would split a pair when k % 3 is 2, so a splitter working by plain character counts
    // must adjust its cut there.
    QString pairs;
    while (pairs.size() < 40'000) pairs += QStringLiteral("a\U0001F600");  // cut points land inside pairs too
    QTest::newRow("one line without blanks") << QString(50'000, QLatin1Char('q'));
    QTest::newRow("blanks and no-break spaces") << blanks;
    QTest::newRow("surrogate pairs") << pairs;
    // Combines an empty line, a U+2028 of the text's own and a trailing line end with a long line.
    // All of these must stay distinct from the breaks added for display.
    QTest::newRow("long and short lines") << (QStringLiteral("first\n") + QString(30'000, QLatin1Char('x')) + QStringLiteral("\n\nlast\u2028line\n"));
    // Two long lines around a short one. CR LF and the lone CR each become one LF, so 40 005
    // characters are expected back as 40 004.
    QTest::newRow("carriage returns in a long line") << (QString(20'000, QLatin1Char('c')) + QStringLiteral("\r\nx\ry") + QString(20'000, QLatin1Char('d')));
  }

  void longInputLinesStayExact() {
    QFETCH(QString, original);
    // Line ends as any QPlainTextEdit keeps them (CR LF and CR become LF).
    QString text = original;
    // The order matters: replacing lone CRs first would turn each CR LF into two line ends and add
    // an empty line to the expected text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    QPlainTextEdit* in = layout.inputEdit();
    // Set by the program, then read back and copied.
    layout.setInput(original);
    QCOMPARE(layout.input(), text);
    QCOMPARE(plainText(in), text);
    // Unsplit, a document has one block more than it has line ends. Exceeding that proves the
    // display breaks exist, so the comparisons above were not passed by an undivided pane.
    QVERIFY(in->document()->blockCount() > text.count(QLatin1Char('\n')) + 1);  // really split
    in->selectAll();
    in->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QTextCursor echo = in->textCursor();
    echo.setPosition(5);
    in->setTextCursor(echo);
    // The echo carries the normalised text that input() returned, not the original with its
    // carriage returns, and it must still be recognised as unchanged.
    layout.setInput(text);  // the view echoing it back leaves the pane alone
    QCOMPARE(in->textCursor().position(), 5);

    // Pasted into the middle of a short text: one edit, reported once with the whole text, undone at once.
    layout.setInput(QStringLiteral("[]"));
    QSignalSpy edited(&layout, &TransformLayout::inputEdited);
    QTextCursor cursor = in->textCursor();
    // Between the two brackets, so the paste has text on both sides and any shift at either edge
    // shows.
    cursor.setPosition(1);
    in->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(original);
    in->paste();
    const QString pasted = QLatin1Char('[') + text + QLatin1Char(']');
    QCOMPARE(layout.input(), pasted);
    QVERIFY(!edited.isEmpty());
    QCOMPARE(edited.last().at(0).toString(), pasted);
    // One undo has to take back the paste together with the display breaks made for it. If
    // splitting were an undo step of its own, this would stop halfway.
    in->undo();
    QCOMPARE(layout.input(), QStringLiteral("[]"));
    in->redo();
    QCOMPARE(layout.input(), pasted);
  }

  // A paste of many lines fills the pane over several turns of the event loop; the text is
  // reported whole at once, the pane holds it exactly afterwards, and it is one undo step.
  void largePasteFillsInPiecesAndIsOneEdit() {
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    QPlainTextEdit* in = layout.inputEdit();
    QString text;
    // Both %1 markers are replaced by the same number, so every line is different and a missing,
    // repeated or swapped piece changes the result.
    for (int i = 0; text.size() < 1'500'000; ++i) text += QStringLiteral("  \"key%1\": \"v\u00a0%1\",\n").arg(i);
    text += QString(40'000, QLatin1Char('z'));  // and a long last line
    layout.setInput(QStringLiteral("[]"));
    QSignalSpy edited(&layout, &TransformLayout::inputEdited);
    QTextCursor cursor = in->textCursor();
    cursor.setPosition(1);
    in->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(text);
    in->paste();
    const QString full = QLatin1Char('[') + text + QLatin1Char(']');
    // Checked directly after paste(), with no event processing: the report goes out at once and
    // contains text the pane does not hold yet.
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.at(0).at(0).toString(), full);
    QCOMPARE(layout.input(), full);
    // Confirms that the checks above really ran during the fill. If the paste were finished here,
    // they would say nothing about the unfinished state.
    QVERIFY(in->document()->characterCount() < full.size());  // still filling
    QTRY_COMPARE(plainText(in), full);
    // The later pieces are display work, not edits, so the count is still one after the pane is
    // complete.
    QCOMPARE(edited.size(), 1);
    // characterCount() includes the separator that ends the last block. For a plain "[]" it is 3,
    // and 3 - 2 = 1 is the position between the brackets; the same sum holds for the long text.
    QCOMPARE(in->textCursor().position(), in->document()->characterCount() - 2);  // before the "]"
    in->undo();
    QCOMPARE(layout.input(), QStringLiteral("[]"));

    // A key pressed while the paste goes in lands after it.
    in->selectAll();
    in->paste();
    // Sent without waiting for the fill to end. The key must neither land between two pieces nor
    // be lost, and its report has to include the whole paste.
    QTest::keyClicks(in, QStringLiteral("!"));
    QCOMPARE(layout.input(), text + QLatin1Char('!'));
    QCOMPARE(edited.last().at(0).toString(), text + QLatin1Char('!'));

    // Set by the program: the same pieces, quietly, without an undo step.
    layout.setInput(QStringLiteral("old"));
    // The spy already holds the reports of the paste and the key, so the quiet setInput() is
    // measured against this count instead of zero.
    const int reports = edited.size();
    layout.setInput(full);
    QCOMPARE(layout.input(), full);
    QTRY_COMPARE(plainText(in), full);
    QCOMPARE(edited.size(), reports);
    // A text set by the program starts a fresh history: the user cannot undo back into "old".
    QVERIFY(!in->document()->isUndoAvailable());
    QCOMPARE(in->textCursor().position(), 0);

    // Clear while it goes in wins.
    in->selectAll();
    in->paste();
    QTest::mouseClick(layout.clearButton(), Qt::LeftButton);
    // Gives pieces still queued from the paste time to run. They must be dropped, or text would
    // reappear in a pane the user has just cleared.
    QTest::qWait(50);
    QCOMPARE(layout.input(), QString());
    QCOMPARE(edited.last().at(0).toString(), QString());
  }

  void keysAtADisplayBreakActOnTheText() {
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    QPlainTextEdit* in = layout.inputEdit();
    // Three times the split length, so the single line is held as several blocks and has breaks
    // that are not part of the text.
    const QString line = QString(kSplitChars * 3, QLatin1Char('a'));
    layout.setInput(line);
    QTextBlock second = in->document()->firstBlock().next();
    QVERIFY(isContinuation(second));
    const int at = second.position();  // the text position there is one less (the break is no character)
    auto cursorTo = [&](int position) {
      QTextCursor c = in->textCursor();
      c.setPosition(position);
      in->setTextCursor(c);
    };
    // At the start of the second block, Backspace in a plain text edit would just join the two
    // blocks. Here that would remove nothing from the text, so the key has to reach past the
    // break.
    cursorTo(at);
    QTest::keyClick(in, Qt::Key_Backspace);  // removes the character before the break
    QCOMPARE(layout.input(), QString(kSplitChars * 3 - 1, QLatin1Char('a')));
    // The block start is looked up again because the previous key moved it. One position less is
    // the end of the first block, where Delete has the same break in front of it.
    cursorTo(in->document()->firstBlock().next().position() - 1);
    QTest::keyClick(in, Qt::Key_Delete);  // removes the character after it
    QCOMPARE(layout.input(), QString(kSplitChars * 3 - 2, QLatin1Char('a')));
    cursorTo(in->document()->firstBlock().next().position() + 2);
    QTest::keyClick(in, Qt::Key_Return);  // a real line end, even inside a continued piece
    QTest::keyClicks(in, QStringLiteral("b"));
    QString expected = QString(kSplitChars * 3 - 2, QLatin1Char('a'));
    // Backspace shortened the first piece to kSplitChars - 1 characters; Delete took its character
    // from the second. The cursor stood two characters into the second piece, so the line end
    // falls at text offset kSplitChars - 1 + 2.
    expected.insert(kSplitChars - 1 + 2, QStringLiteral("\nb"));
    QCOMPARE(layout.input(), expected);
    // Two steps: the first takes back the typed "b", the second the line end. The two deletions
    // made earlier stay in place.
    in->undo();
    in->undo();
    QCOMPARE(layout.input(), QString(kSplitChars * 3 - 2, QLatin1Char('a')));

    // Typing a line long by hand gets it split once the edit is done; the text stays as typed.
    layout.setInput(QString());
    QString typed = QString(2 * kSplitChars + 10, QLatin1Char('t'));
    in->insertPlainText(typed);
    // The split follows after the edit, in a later turn of the event loop, so the block count is
    // polled instead of read at once.
    QTRY_VERIFY(in->document()->blockCount() > 1);
    QCOMPARE(layout.input(), typed);
  }

  void hugeSingleLineSetProgrammaticallyDoesNotHang_data() {
    // Shapes of a 2-million-character line: no blank at all (base64, minified JSON), blanks every
    // few characters (a long sentence), and punctuation Qt may break at but no blank.
    QTest::addColumn<QString>("line");
    QTest::newRow("no blanks") << QString(2'000'000, QLatin1Char('x'));
    QString words;
    while (words.size() < 2'000'000) words += QStringLiteral("lorem ipsum ");
    QTest::newRow("words") << words;
    QString json;
    while (json.size() < 2'000'000) json += QStringLiteral("{\"k\":[1,2],\"v\":\"a-b\"},");
    QTest::newRow("punctuation") << json;
  }

  // A programmatic setPlainText() of one huge line on a styled area, shown and painted: only
  // catches a hang (laying the line out with word-boundary wrapping took tens of seconds).
  void hugeSingleLineSetProgrammaticallyDoesNotHang() {
    QFETCH(QString, line);
    QPlainTextEdit edit;
    // Applied to a bare text edit, so this covers areas that use the styling without a
    // TransformLayout around them.
    styleCodeArea(&edit);
    edit.resize(600, 400);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setPlainText(line);
    edit.viewport()->repaint();
    QCoreApplication::processEvents();
    // Compares just the lengths, which is enough to show that display handling neither added nor
    // dropped characters.
    QCOMPARE(plainText(&edit).size(), line.size());
    edit.setPlainText(line + QStringLiteral("\nsecond line"));
    edit.viewport()->repaint();
    edit.setPlainText(QStringLiteral("short"));
    // The wrap mode is chosen afresh for each text, so a short one after a huge one gets word
    // wrapping back.
    QCOMPARE(edit.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  }

  // --- CopyButton ------------------------------------------------------------------------------------

  void copyGoesThroughTheHostCommand() {
    QStringList seen;
    qb::host::Bridge bridge;
    bridge.registerService(std::make_unique<FakeClipboardService>(false, &seen));
    // Permission is granted per window name, so "main" has to be the same name the context is
    // given on the next line. Both the service and this grant are needed for the command to
    // arrive.
    bridge.allow(QStringLiteral("main"), QStringLiteral("plugin:clipboard-manager|write_text"));
    qb::shell::setContext(&bridge, QStringLiteral("main"));
    // A null first writer leaves the copy to the host command. The second is the local fallback;
    // making it return false ensures that a success seen below can come from the host alone.
    setClipboardWriters(nullptr, [](const QString&) { return false; });

    CopyButton button;
    button.setCopyText(QStringLiteral("héllo ✓"));
    QSignalSpy copied(&button, &CopyButton::copied);
    button.click();
    // The host's answer comes back through the event loop, so the signal is awaited, unlike in the
    // tests whose writer calls done directly.
    QVERIFY(copied.wait(2000));
    QCOMPARE(seen, QStringList{QStringLiteral("write_text:héllo ✓")});
    QVERIFY(button.confirming());
    qb::shell::setContext(bridge_.get(), QStringLiteral("main"));
  }

  void hostFailureFallsBackToTheInterfaceClipboard() {
    QStringList seen;
    qb::host::Bridge bridge;
    bridge.registerService(std::make_unique<FakeClipboardService>(true, &seen));
    bridge.allow(QStringLiteral("main"), QStringLiteral("plugin:clipboard-manager|write_text"));
    qb::shell::setContext(&bridge, QStringLiteral("main"));

    CopyButton button;
    button.setCopyText(QStringLiteral("fallback text"));
    QSignalSpy copied(&button, &CopyButton::copied);
    button.click();
    QVERIFY(copied.wait(2000));
    // The host is asked once and not retried before the fallback. copied() is still emitted,
    // because the text did reach a clipboard; which route it took is of no concern to the caller.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("fallback text"));
    qb::shell::setContext(bridge_.get(), QStringLiteral("main"));
  }

  void refusedAndNoFallbackShowsCopyFailed() {
    // The shared bridge has no clipboard service: the command is refused by the permission check.
    setClipboardWriters(nullptr, nullptr);
    // A known text put there first: finding it again at the end shows that the failed copy did not
    // empty or overwrite the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    CopyButton button;
    button.setCopyText(QStringLiteral("secret"));
    QSignalSpy failed(&button, &CopyButton::copyFailed);
    QSignalSpy toasts(&Toasts::instance(), &Toasts::shown);
    button.click();
    QVERIFY(failed.wait(2000));
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("Copy failed"));
    QCOMPARE(toasts.first().at(1).value<ToastKind>(), ToastKind::Error);
    QVERIFY(!button.confirming());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
  }

  void aFailingLocalWriteIsAFailureToo() {
    // This writer answers inside the call, so the failure is already reported when click() returns
    // and the count can be checked without waiting.
    setClipboardWriters([](const QString&, std::function<void(bool)> done) { done(false); },
                        [](const QString&) { return false; });
    CopyButton button;
    button.setCopyText(QStringLiteral("x"));
    QSignalSpy failed(&button, &CopyButton::copyFailed);
    button.click();
    QCOMPARE(failed.count(), 1);
  }

  void secondCopyRestartsTheConfirmation() {
    setClipboardWriters([](const QString&, std::function<void(bool)> done) { done(true); }, nullptr);
    CopyButton button;
    button.setConfirmInterval(300);
    button.setCopyText(QStringLiteral("x"));
    button.click();
    QVERIFY(button.confirming());
    QTest::qWait(200);
    button.click();
    // The first click's 300 ms would have run out at 300. Still confirming at 400 means the second
    // click restarted the time, which now ends at about 500.
    QTest::qWait(200);  // 400 ms after the first click, 200 after the second
    QVERIFY(button.confirming());
    QTRY_VERIFY_WITH_TIMEOUT(!button.confirming(), 1000);
  }

  void emptyTextDisablesAndLabelRules() {
    CopyButton button;
    QVERIFY(!button.isEnabled());
    QCOMPARE(button.text(), QStringLiteral("Copy"));
    button.setCopyText(QStringLiteral("a"));
    QVERIFY(button.isEnabled());
    button.setLabel(QStringLiteral("Copy all"));
    QCOMPARE(button.text(), QStringLiteral("Copy all"));
    // An empty label and no label are different states. setLabel() with an empty string asks for
    // an icon-only button, while clearLabel() returns to the default "Copy".
    button.setLabel(QString());
    QCOMPARE(button.text(), QString());
    QCOMPARE(button.accessibleName(), QStringLiteral("Copy"));  // icon-only keeps a name
    button.clearLabel();
    QCOMPARE(button.text(), QStringLiteral("Copy"));
  }

  // --- CopyField ---------------------------------------------------------------------------------------

  void copyFieldShowsDashWhenEmpty() {
    CopyField field(QStringLiteral("UUID"));
    field.show();
    QCOMPARE(shownValue(field), QStringLiteral("\u2014"));
    // The dash is just a sign for "no value". The copy button stays hidden with it, so the dash
    // itself cannot be copied.
    QVERIFY(!field.copyButton()->isVisible());
    field.setValue(QStringLiteral("0190c4a5"));
    QCOMPARE(shownValue(field), QStringLiteral("0190c4a5"));
    QVERIFY(field.copyButton()->isVisible());
    QCOMPARE(field.copyButton()->copyText(), QStringLiteral("0190c4a5"));
    QCOMPARE(field.copyButton()->text(), QString());
  }

  void copyFieldWrapsALongValueInsideTheBox() {
    QWidget host;
    auto* v = new QVBoxLayout(&host);
    // 200 letters without a blank offer no natural place to wrap, so the field has to make the
    // value breakable itself.
    auto* field = new CopyField(QStringLiteral("Hash"), QString(200, QLatin1Char('f')));
    v->addWidget(field);
    host.resize(320, 400);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(field->width() <= 320);
    const int oneLine = field->valueLabel()->fontMetrics().lineSpacing();
    QVERIFY(field->valueLabel()->height() > 3 * oneLine);
    // Besides growing in height, the label must end before the button starts; otherwise the value
    // would run underneath it.
    QVERIFY(field->valueLabel()->geometry().right() <= field->copyButton()->geometry().left());
  }

  // --- ToolPage ----------------------------------------------------------------------------------------

  void toolPageShowsTheCatalogueTexts() {
    ToolPage page(QStringLiteral("json-format"));
    QVERIFY(page.isKnownTool());
    QCOMPARE(page.titleLabel()->text(), QStringLiteral("JSON Formatter"));
    QVERIFY(!page.descriptionLabel()->text().isEmpty());
    QVERIFY(page.body());

    ToolPage unknown(QStringLiteral("no-such-tool"));
    QVERIFY(!unknown.isKnownTool());
    QCOMPARE(unknown.titleLabel()->text(), QStringLiteral("unknown tool: no-such-tool"));
    QVERIFY(unknown.body());
    // An unknown id still gives a page with a title and a body, but no star. Code using
    // favoriteButton() must be ready for a null pointer.
    QVERIFY(!unknown.favoriteButton());
  }

  void bodyKeepsItsHeightUnlessToldToFill() {
    ToolPage page(QStringLiteral("text-diff"));
    auto* content = new QWidget();
    content->setMinimumHeight(50);
    // An expanding widget takes all the height it is offered, so staying below 100 shows that the
    // page holds the body back, not that the content is modest.
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    page.body()->addWidget(content);
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(content->height() < 100);
    page.setFillHeight(true);
    // Polled, because the new height takes effect with the next layout pass and not inside
    // setFillHeight().
    QTRY_VERIFY(content->height() > 500);
  }

  void starFillsAndEmptiesAtOnce() {
    ToolPage page(QStringLiteral("uuid"));
    page.show();
    QToolButton* star = page.favoriteButton();
    QVERIFY(!star->isChecked());
    QCOMPARE(star->toolTip(), QStringLiteral("Favorite"));
    const QColor outline = centreColor(star);

    star->click();  // no event processing in between: the change is immediate
    QVERIFY(qb::stores::ToolboxStore::instance().isFavorite(QStringLiteral("uuid")));
    QVERIFY(star->isChecked());
    QCOMPARE(star->toolTip(), QStringLiteral("Unfavorite"));
    QCOMPARE(star->accessibleName(), QStringLiteral("Unfavorite"));
    const QColor filled = centreColor(star);
    QCOMPARE(filled.rgb(), kFavorite.rgb());
    // Checks the sampled point itself: before the click it was empty or of another colour. Without
    // this, the colour test above could pass on a star that looks the same in both states.
    QVERIFY(outline.alpha() == 0 || outline.rgb() != kFavorite.rgb());

    star->click();
    QVERIFY(!star->isChecked());
    QCOMPARE(star->toolTip(), QStringLiteral("Favorite"));
  }

  void scrollAreaAnswersAStaleChildIndexWithNothing() {
    // An accessibility client asks for a child by an index from an earlier count. When the scroll
    // bar that was child 1 has been hidden since, Qt 6.4's own interface read past its list and
    // crashed; the installed one answers "none".
    qb::widgets::installAccessibleScrollAreas();
    QScrollArea area;
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setWidgetResizable(true);
    auto* content = new QWidget;
    content->setMinimumHeight(2000);
    area.setWidget(content);
    area.resize(300, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QTRY_VERIFY(area.verticalScrollBar()->isVisible());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&area);
    QVERIFY(iface);
    QCOMPARE(iface->childCount(), 2);  // the viewport and the vertical bar's container
    QAccessibleInterface* bar = iface->child(1);
    QVERIFY(bar);
    QCOMPARE(iface->indexOfChild(bar), 1);
    QCOMPARE(iface->child(0)->object(), area.viewport());

    content->setMinimumHeight(10);
    QTRY_VERIFY(!area.verticalScrollBar()->isVisible());
    // The same interface object is used from before the bar was hidden, as a client would hold it,
    // so its count and children have to be worked out on each call.
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(1), nullptr);
    QCOMPARE(iface->child(-1), nullptr);
    QCOMPARE(iface->child(0)->object(), area.viewport());
    // Text edits keep their own interfaces, with the text interface.
    QPlainTextEdit edit;
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(text && text->textInterface());
  }

  void starFollowsTheAccessibleToggleAction() {
    // A screen reader's toggle action emits toggled() only, never clicked(): it must toggle the
    // favourite in the store as a click does, and the star must then show the store's state (a
    // failed write, as without a database here, may roll the change back at once).
    auto& store = qb::stores::ToolboxStore::instance();
    ToolPage page(QStringLiteral("hash"));
    page.show();
    QToolButton* star = page.favoriteButton();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(star);
    QVERIFY(iface && iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Two rounds, so that the action is tried from both starting states when the store keeps the
    // change.
    for (int round = 0; round < 2; ++round) {
      QSignalSpy toggledInStore(&store, &qb::stores::ToolboxStore::favoritesChanged);
      const bool before = store.isFavorite(QStringLiteral("hash"));
      iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      QVERIFY2(!toggledInStore.isEmpty(), "the toggle action did not reach the store");
      QCOMPARE(star->isChecked(), store.isFavorite(QStringLiteral("hash")));
      QCOMPARE(star->accessibleName(), store.isFavorite(QStringLiteral("hash")) ? QStringLiteral("Unfavorite")
                                                                                 : QStringLiteral("Favorite"));
      // One signal means the change was kept, so the state must have flipped. Two mean it was made
      // and rolled back, leaving the old state, so there is no flip to check.
      if (toggledInStore.size() == 1) QCOMPARE(store.isFavorite(QStringLiteral("hash")), !before);  // kept
    }
    // The space bar still goes through exactly one toggle of the store.
    star->setFocus();
    QSignalSpy toggledInStore(&store, &qb::stores::ToolboxStore::favoritesChanged);
    QTest::keyClick(star, Qt::Key_Space);
    QVERIFY(toggledInStore.size() == 1 || toggledInStore.size() == 2);  // the change, and maybe its roll-back
    QCOMPARE(star->isChecked(), store.isFavorite(QStringLiteral("hash")));
  }

  // --- NumberInput ---------------------------------------------------------------------------------------

  void numberInputRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("whileTyping");  // value after typing ("none" for no value)
    QTest::addColumn<QString>("afterCommit");  // value after Enter
    QTest::addColumn<QString>("textAfter");

    QTest::newRow("within") << "42" << "42" << "42" << "42";
    // "5" and "50" are within 1 to 100 and are taken in turn; "500" is not, so the value stays at
    // 50. Enter then limits the text still shown, 500, to 100.
    QTest::newRow("above keeps the last taken value") << "500" << "50" << "100" << "100";
    // Zero lies below the range, so there is no value at all while typing; Enter raises it to 1.
    QTest::newRow("below snaps to the minimum") << "0" << "none" << "1" << "1";
    QTest::newRow("leading zeros") << "007" << "7" << "7" << "7";
    // The point is swallowed and the digits around it are kept, so the field reads "15". No
    // decimals is the default, as the test does not set any.
    QTest::newRow("point is not typed for whole numbers") << "1.5" << "15" << "15" << "15";
    QTest::newRow("sign only when negatives allowed") << "-3" << "3" << "3" << "3";
    QTest::newRow("letters are not typed") << "1a2" << "12" << "12" << "12";
  }

  void numberInputRules() {
    QFETCH(QString, typed);
    QFETCH(QString, whileTyping);
    QFETCH(QString, afterCommit);
    QFETCH(QString, textAfter);
    // Gives "no value" a text of its own, so the rows can tell an empty input from one holding 0.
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
    // Focus changes take effect only in an active window. Without this wait, moving to the other
    // field might not count as leaving the input, and the value would not be committed.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QSignalSpy changed(input, &NumberInput::valueChanged);

    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    QVERIFY(!input->hasValue());
    QCOMPARE(changed.count(), 1);
    // Emptying is reported as a change to "no value". A listener has to expect nullopt and not
    // read it as 0 or as the minimum.
    QCOMPARE(changed.last().at(0).value<std::optional<double>>(), std::nullopt);
    other->setFocus();  // stays empty on focus loss
    QVERIFY(!input->hasValue());
    QCOMPARE(input->text(), QString());

    input->setFocus();
    QTest::keyClicks(input, QStringLiteral("-12.5"));
    QCOMPARE(*input->value(), -1.0);  // "-1" was taken, "-12" and "-12.5" were not
    other->setFocus();
    // Leaving the field commits like Enter: the text "-12.5" is limited to the minimum of -10,
    // replacing the -1 held while typing.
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
    input->stepBy(3);
    // 9.5 + 3 × 1 = 12.5, limited to the maximum of 10. The Down key then steps from that limited
    // value to 9, not from 12.5.
    QCOMPARE(*input->value(), 10.0);
    QTest::keyClick(input, Qt::Key_Down);
    QCOMPARE(*input->value(), 9.0);
    // Moves the cursor to the end without selecting, so the keys extend "9" to "9.12" and do not
    // replace it.
    input->end(false);
    QTest::keyClicks(input, QStringLiteral(".123"));  // a third decimal is not typed
    QCOMPARE(input->text(), QStringLiteral("9.12"));
    QCOMPARE(*input->value(), 9.12);
  }

  void textsFollowTheLocale() {
    TransformLayout layout;
    ToolPage page(QStringLiteral("base64"));
    CopyButton button;
    auto& locale = qb::i18n::CurrentLocale::instance();
    const QString before = locale.code();
    // The three widgets exist already at this point, so they pass only if they update their texts
    // on the change and not just when they are built.
    locale.set(QStringLiteral("de-DE"));
    const QString input = qb::i18n::text(QStringLiteral("de-DE"), QStringLiteral("common.input"));
    QCOMPARE(layout.inputEdit()->accessibleName(), input);
    QCOMPARE(layout.inputEdit()->placeholderText(), qb::i18n::text(QStringLiteral("de-DE"), QStringLiteral("common.placeholder")));
    QCOMPARE(page.titleLabel()->text(), qb::i18n::text(QStringLiteral("de-DE"), QStringLiteral("tools.base64.title")));
    QCOMPARE(button.text(), qb::i18n::text(QStringLiteral("de-DE"), QStringLiteral("common.copy")));
    // The locale is shared by the process, and other tests compare with the English texts, so it
    // is put back here.
    locale.set(before);
    QCOMPARE(layout.inputEdit()->accessibleName(), QStringLiteral("Input"));
  }

  void switchTogglesLikeACheckBox() {
    Switch toggle(QStringLiteral("Enable shortcut"));
    toggle.show();
    QSignalSpy toggled(&toggle, &QCheckBox::toggled);
    // Aims at the left end, half-way down, where the switch itself is drawn, instead of the centre
    // that mouseClick() uses by default.
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(10, toggle.height() / 2));
    QVERIFY(toggle.isChecked());
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(!toggle.isChecked());
    QCOMPARE(toggled.count(), 2);
  }

  // --- The rest -----------------------------------------------------------------------------------------

  void flowLayoutWraps() {
    QWidget bar;
    auto* flow = new FlowLayout(&bar, 12, 8);
    for (int i = 0; i < 5; ++i) {
      auto* b = new QWidget();
      b->setFixedSize(100, 30);
      flow->addWidget(b);
    }
    QCOMPARE(flow->heightForWidth(1000), 30);
    // Two widgets take 100 + 12 + 100 = 212 of the 250 pixels and a third would need 324. Five
    // therefore fill three rows with two gaps of 8, which makes 106.
    QCOMPARE(flow->heightForWidth(250), 30 * 3 + 8 * 2);
    bar.resize(250, flow->heightForWidth(250));
    bar.show();
    // The third widget opens the second row, at 30 + 8 = 38 from the top.
    QCOMPARE(flow->itemAt(2)->geometry().topLeft(), QPoint(0, 38));
  }

  void everyIconIsEmbeddedAndTinted() {
    for (const QString& name : qb::catalogue::iconNames()) QVERIFY2(hasIcon(name), qPrintable(name));
    QVERIFY(!hasIcon(QStringLiteral("no-such-icon")));
    const QImage image = iconPixmap(QStringLiteral("minus"), QColor(0x12, 0x34, 0x56), 24).toImage();
    QCOMPARE(image.size(), QSize(24, 24));
    // The middle of a minus sign lies on its stroke, so this pixel shows the requested colour in
    // full, without the blending found at the edges.
    QCOMPARE(QColor(image.pixel(12, 12)).rgb(), QColor(0x12, 0x34, 0x56).rgb());
  }

  void themesAndFonts() {
    applyTheme(true);
    QVERIFY(darkThemeActive());
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 60);
    // Also returns the program to the light theme set in initTestCase(), since init() does not
    // touch the theme.
    applyTheme(false);
    QVERIFY(!darkThemeActive());
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() > 200);

    const QFont code = codeFont();
    QCOMPARE(code.pixelSize(), 13);
    QVERIFY(code.styleStrategy() & QFont::PreferNoShaping);
    // QFontInfo names the font actually found, while QFont would repeat the name that was asked
    // for. A family that failed to load is noticed here and not silently substituted.
    QCOMPARE(QFontInfo(code).family(), QStringLiteral("JetBrains Mono"));
    QCOMPARE(QFontInfo(textFont()).family(), QStringLiteral("Inter"));
    QVERIFY(textFamilies().contains(QStringLiteral("Noto Sans CJK SC")));
  }

  void toastsStackAtTheBottomCentre() {
    QMainWindow window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Toasts::instance().setHost(&window);
    showToast(QStringLiteral("Shortcut updated"));
    showToast(QStringLiteral("Registration failed, try another combination"), ToastKind::Error);
    QCOMPARE(Toasts::instance().visibleTexts(),
             (QStringList{QStringLiteral("Shortcut updated"), QStringLiteral("Registration failed, try another combination")}));
    const auto frames = window.findChildren<QFrame*>();
    QFrame* newest = nullptr;
    for (QFrame* f : frames) {
      // The search also returns other frames, labels among them since QLabel is a QFrame, so the
      // role property picks out the toasts.
      if (f->property("qbRole").toString() != QLatin1String("toast")) continue;
      auto* label = f->findChild<QLabel*>(QStringLiteral("toastText"));
      if (label && label->text().startsWith(QLatin1String("Registration"))) newest = f;
    }
    QVERIFY(newest);
    // One pixel of tolerance covers the rounding when an odd width is centred.
    QVERIFY(qAbs(newest->geometry().center().x() - window.width() / 2) <= 1);
    QVERIFY2(newest->geometry().bottom() < window.height() && newest->geometry().bottom() > window.height() - 60,
             qPrintable(QStringLiteral("%1 %2 %3").arg(newest->geometry().top()).arg(newest->geometry().bottom()).arg(window.height())));
    // The toasts outlive this test but the window does not, so they are detached before it is
    // destroyed.
    Toasts::instance().setHost(nullptr);
  }

  void confirmBubble() {
    QWidget window;
    window.resize(600, 400);
    auto* button = new QPushButton(QStringLiteral("Clear usage history"), &window);
    button->move(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int confirmed = 0;
    // ask() returns with the bubble open and does not wait for an answer; the callback runs on
    // confirmation. It captures the counter by reference, which works because the counter outlives
    // both bubbles.
    ConfirmBubble* bubble = ConfirmBubble::ask(button, QStringLiteral("Clear all usage history?"), [&] { ++confirmed; });
    QVERIFY(bubble->isVisible());
    QCOMPARE(bubble->confirmButton()->text(), QStringLiteral("Confirm"));
    QCOMPARE(bubble->cancelButton()->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(bubble->confirmButton(), Qt::LeftButton);
    QCOMPARE(confirmed, 1);

    // The bubble deletes itself after closing, so a QPointer is used: it turns null at that
    // moment, where a plain pointer could not be tested.
    QPointer<ConfirmBubble> second = ConfirmBubble::ask(button, QStringLiteral("Again?"), [&] { ++confirmed; });
    // Sent to the confirm button on purpose: Escape must cancel the bubble even when that button
    // has the key. The unchanged count below shows that the callback did not run.
    QTest::keyClick(second->confirmButton(), Qt::Key_Escape);
    QTRY_VERIFY(second.isNull());
    QCOMPARE(confirmed, 1);
  }

 private:
  // Draws the icon at 18 × 18 in the button's current state of code and samples (9, 10), just
  // below the middle, where a filled star is solid. An outlined one gives a transparent or
  // different pixel there.
  static QColor centreColor(QToolButton* button) {
    const QImage image = button->icon().pixmap(QSize(18, 18)).toImage();
    return image.pixelColor(9, 10);
  }

  std::unique_ptr<qb::host::Bridge> bridge_;
};

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
