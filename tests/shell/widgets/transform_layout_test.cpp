// TransformLayout on the offscreen platform: what shows and hides, what is reported, large texts.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>

#include <algorithm>

#include "widgets_fixture.h"

using namespace qb::widgets::testing;

class TransformLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { bridge_ = setUpWidgetTests(); }
  void init() { resetBetweenTests(); }


  void clearAndCopyFollowTheirPane() {
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    QVERIFY(!layout.clearButton()->isVisible());
    QVERIFY(!layout.copyButton()->isVisible());

    QTest::keyClicks(layout.inputEdit(), QStringLiteral("ab"));
    QVERIFY(layout.clearButton()->isVisible());
    layout.setOutput(QStringLiteral("AB"));
    QVERIFY(layout.copyButton()->isVisible());
    QCOMPARE(layout.copyButton()->copyText(), QStringLiteral("AB"));

    layout.setOutput(QString());
    QVERIFY(!layout.copyButton()->isVisible());
    QTest::keyClick(layout.inputEdit(), Qt::Key_Backspace);
    QTest::keyClick(layout.inputEdit(), Qt::Key_Backspace);
    QVERIFY(!layout.clearButton()->isVisible());
  }

  // A paste goes into the input pane exactly as it was copied: the bytes on the clipboard decoded
  // with every character kept (a leading byte-order mark too); only line breaks become line feeds.
  void pasteKeepsEveryCharacter_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("byte-order mark first") << QStringLiteral("\ufeff{\"a\":1}") << QStringLiteral("\ufeff{\"a\":1}");
    QTest::newRow("zero-width space") << QStringLiteral("a\u200bb") << QStringLiteral("a\u200bb");
    QTest::newRow("soft hyphen") << QStringLiteral("co\u00adop") << QStringLiteral("co\u00adop");
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b");
    QTest::newRow("no-break space") << QStringLiteral("a\u00a0b") << QStringLiteral("a\u00a0b");
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b\nc\u2029") << QStringLiteral("a\u2029b\nc\u2029");
    QTest::newRow("CR LF and lone CR") << QStringLiteral("a\r\nb\rc") << QStringLiteral("a\nb\nc");
    QTest::newRow("astral") << QStringLiteral("\U0001F600x") << QStringLiteral("\U0001F600x");
  }
  void pasteKeepsEveryCharacter() {
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    TransformLayout layout;
    layout.show();
    QString seen;
    connect(&layout, &TransformLayout::inputEdited, this, [&seen](const QString& t) { seen = t; });
    // As another program puts it there: bytes only (QMimeData::text() would decode them and drop a
    // leading byte-order mark).
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/plain;charset=utf-8"), pasted.toUtf8());
    QGuiApplication::clipboard()->setMimeData(mime);
    layout.inputEdit()->setFocus();
    QTest::keyClick(layout.inputEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(layout.input(), expected);
    QCOMPARE(seen, expected);
    // Typing after it keeps what was pasted; copying it out gives it back.
    QTest::keyClicks(layout.inputEdit(), QStringLiteral("z"));
    QCOMPARE(layout.input(), expected + QLatin1Char('z'));
    layout.inputEdit()->selectAll();
    layout.inputEdit()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), expected + QLatin1Char('z'));
    // The program's own text keeps it too.
    layout.setInput(expected);
    QCOMPARE(layout.input(), expected);
  }

  // A paste with nothing that is text in it (an image, or on X11 a clipboard whose owner has
  // gone, where Qt's own paste crashed) changes nothing and reports nothing.
  void pasteWithoutTextChangesNothing() {
    TransformLayout layout;
    layout.show();
    layout.setInput(QStringLiteral("kept"));
    QSignalSpy edited(&layout, &TransformLayout::inputEdited);
    auto* image = new QMimeData;
    image->setData(QStringLiteral("image/png"), QByteArray("\x89PNG"));
    QGuiApplication::clipboard()->setMimeData(image);
    layout.inputEdit()->setFocus();
    QTest::keyClick(layout.inputEdit(), Qt::Key_V, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();  // no owner at all
    QTest::keyClick(layout.inputEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(layout.input(), QStringLiteral("kept"));
    QCOMPARE(edited.count(), 0);
  }

  void clearEmptiesInputAndReportsIt() {
    TransformLayout layout;
    layout.show();
    QSignalSpy edited(&layout, &TransformLayout::inputEdited);
    QTest::keyClicks(layout.inputEdit(), QStringLiteral("x=>y"));
    QCOMPARE(edited.count(), 4);
    QCOMPARE(edited.last().at(0).toString(), QStringLiteral("x=>y"));

    edited.clear();
    QTest::mouseClick(layout.clearButton(), Qt::LeftButton);
    QCOMPARE(layout.input(), QString());
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.first().at(0).toString(), QString());
    QVERIFY(!layout.clearButton()->isVisible());
    // Clear goes through the undo stack, so a slip can be taken back.
    layout.inputEdit()->undo();
    QCOMPARE(layout.input(), QStringLiteral("x=>y"));
  }

  void setInputIsQuietAndKeepsTheCursorForAnEcho() {
    TransformLayout layout;
    QSignalSpy edited(&layout, &TransformLayout::inputEdited);
    layout.setInput(QStringLiteral("hello\nworld"));
    QCOMPARE(edited.count(), 0);
    QCOMPARE(layout.input(), QStringLiteral("hello\nworld"));
    QTextCursor cursor = layout.inputEdit()->textCursor();
    cursor.setPosition(3);
    layout.inputEdit()->setTextCursor(cursor);
    layout.setInput(QStringLiteral("hello\nworld"));  // the view echoing the edit back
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

    QWidget* bar = layout.options()->parentWidget();
    QVERIFY(!bar->isVisible());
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
    QCoreApplication::processEvents();
    const int empty = layout->inputEdit()->height();
    const int line = layout->inputEdit()->fontMetrics().lineSpacing();
    QVERIFY2(empty >= 12 * line, qPrintable(QString::number(empty)));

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
    for (qsizetype i = 0; i < big.size(); i += 97) big[i] = QLatin1Char('y');
    big += QStringLiteral("\nend\u00a0line");
    QSignalSpy shown(&layout, &TransformLayout::outputShown);
    layout.setOutput(big);
    QCOMPARE(layout.output(), big);
    QCOMPARE(layout.copyButton()->copyText(), big);
    QVERIFY(layout.outputPending());
    QVERIFY(shown.wait(10000));
    QVERIFY(!layout.outputPending());
    // A line this long is no code to read across: it wraps anywhere (laid out unwrapped, all of it
    // would be shaped on every change).
    QCOMPARE(layout.outputEdit()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(layout.outputEdit()->document()->defaultTextOption().wrapMode(), QTextOption::WrapAnywhere);
    QVERIFY(layout.outputEdit()->document()->blockCount() > 2);
    layout.outputEdit()->selectAll();
    layout.outputEdit()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), big);

    // A newer output while the worker runs wins; the stale document never shows.
    layout.setOutput(big + QStringLiteral("1"));
    layout.setOutput(big + QStringLiteral("2"));
    QTRY_VERIFY_WITH_TIMEOUT(!layout.outputPending(), 10000);
    QCOMPARE(layout.output(), big + QStringLiteral("2"));
    layout.outputEdit()->selectAll();
    layout.outputEdit()->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), big + QStringLiteral("2"));

    // A small output afterwards replaces it at once.
    layout.setOutput(QStringLiteral("small"));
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
    for (int i = 0; big.size() < 400'000; ++i) big += QStringLiteral("  \"k%1\": \"v\u2028w\",\n").arg(i);
    QSignalSpy shown(&layout, &TransformLayout::outputShown);
    layout.setOutput(big);
    QVERIFY(shown.wait(10000));
    QPlainTextEdit* out = layout.outputEdit();
    QVERIFY(out->document()->blockCount() < big.count(QLatin1Char('\n')) / 4);
    // Lines of code never wrap back to column 0: they scroll sideways.
    QCOMPARE(out->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(out->document()->defaultTextOption().wrapMode(), QTextOption::NoWrap);
    out->selectAll();
    out->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), big);
    QTextCursor part = out->textCursor();
    part.setPosition(1000);
    part.setPosition(250'000, QTextCursor::KeepAnchor);
    out->setTextCursor(part);
    out->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), big.mid(1000, 249'000));
  }

  // Every full row of each block's layout, the last row of a line excepted.
  static QList<int> rowLengths(QPlainTextEdit* out, int blocks) {
    QList<int> lengths;
    QTextBlock block = out->document()->begin();
    for (int b = 0; b < blocks && block.isValid() && block.next().isValid(); ++b, block = block.next()) {
      out->document()->documentLayout()->blockBoundingRect(block);  // lays the block out
      for (int i = 0; i < block.layout()->lineCount(); ++i) lengths << block.layout()->lineAt(i).textLength();
    }
    return lengths;
  }

  // A long line that wraps anywhere is shown in small blocks that end where a row ends: every row
  // is as full as in one block holding the whole line, at any width, and the text stays exact.
  void wrappedLongLineBlocksEndAtRowEnds() {
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layout));
    QString line;
    while (line.size() < 400'000) line += QStringLiteral("QWxhZGRpbjpvcGVuIHNlc2FtZQ%3D%3D+/_-");
    const QString output = line + QStringLiteral("\nsecond line, short");
    layout.setOutput(output);
    QTRY_VERIFY_WITH_TIMEOUT(!layout.outputPending(), 10000);
    QPlainTextEdit* out = layout.outputEdit();
    // Blocks of a few thousand characters, not one block per 16,384.
    QVERIFY2(out->document()->blockCount() > 400'000 / 4096, qPrintable(QString::number(out->document()->blockCount())));
    const QList<int> wide = rowLengths(out, 20);
    QVERIFY(wide.size() > 20);
    QVERIFY2(std::all_of(wide.begin(), wide.end(), [&](int n) { return n == wide.first(); }), qPrintable(QString::number(wide.first())));
    // The rows are counted before they are laid out: the scroll range covers the whole line at
    // once, and laying every block out changes nothing.
    const int rows = int((line.size() + wide.first() - 1) / wide.first()) + 1;
    QCOMPARE(out->document()->lineCount(), rows);
    QVERIFY(out->verticalScrollBar()->maximum() > rows - 60);
    for (QTextBlock b = out->document()->begin(); b.isValid(); b = b.next()) out->document()->documentLayout()->blockBoundingRect(b);
    QCOMPARE(out->document()->lineCount(), rows);

    QSignalSpy shown(&layout, &TransformLayout::outputShown);
    layout.resize(500, 600);  // narrower rows: the blocks are cut again
    QVERIFY(shown.wait(10000));
    QVERIFY(rowLengths(out, 1).value(0) < wide.first());
    const QList<int> narrow = rowLengths(out, 20);
    QVERIFY(std::all_of(narrow.begin(), narrow.end(), [&](int n) { return n == narrow.first(); }));
    QCOMPARE(out->document()->lineCount(), int((line.size() + narrow.first() - 1) / narrow.first()) + 1);
    QCOMPARE(layout.output(), output);
    out->selectAll();
    out->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), output);
    // Part of it, across many cuts: the characters as they are in the output, no separator added.
    QTextCursor part(out->document());
    part.setPosition(300'000, QTextCursor::KeepAnchor);
    out->setTextCursor(part);
    out->copy();
    const QString copied = QGuiApplication::clipboard()->text();
    QVERIFY(copied.size() > 299'000 && copied.size() < 300'000);
    QCOMPARE(copied, output.left(copied.size()));
  }

  void destroyedWhileALargeOutputIsPrepared() {
    auto* layout = new TransformLayout();
    layout->setOutput(QString(2'000'000, QLatin1Char('a')));
    delete layout;
    QTest::qWait(50);  // the worker's document is dropped when it arrives; nothing crashes
  }

  void longRunsSwitchTheInputToWrappingAnywhere() {
    TransformLayout layout;
    layout.resize(600, 400);
    layout.show();
    QCOMPARE(layout.inputEdit()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.inputEdit()->insertPlainText(QString(kLongRun * 3, QLatin1Char('q')));
    QCOMPARE(layout.inputEdit()->wordWrapMode(), QTextOption::WrapAnywhere);
    QTest::mouseClick(layout.clearButton(), Qt::LeftButton);
    QCOMPARE(layout.inputEdit()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  }

  void longInputLinesStayExact_data() {
    // Long lines are held as several blocks in the input pane; none of that may reach the text.
    QTest::addColumn<QString>("original");
    QString blanks;
    while (blanks.size() < 40'000) blanks += QStringLiteral("word\u00a0word ");
    QString pairs;
    while (pairs.size() < 40'000) pairs += QStringLiteral("a\U0001F600");  // cut points land inside pairs too
    QTest::newRow("one line without blanks") << QString(50'000, QLatin1Char('q'));
    QTest::newRow("blanks and no-break spaces") << blanks;
    QTest::newRow("surrogate pairs") << pairs;
    QTest::newRow("long and short lines") << (QStringLiteral("first\n") + QString(30'000, QLatin1Char('x')) + QStringLiteral("\n\nlast\u2028line\n"));
    QTest::newRow("carriage returns in a long line") << (QString(20'000, QLatin1Char('c')) + QStringLiteral("\r\nx\ry") + QString(20'000, QLatin1Char('d')));
  }

  void longInputLinesStayExact() {
    QFETCH(QString, original);
    // Line ends as any QPlainTextEdit keeps them (CR LF and CR become LF).
    QString text = original;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    QPlainTextEdit* in = layout.inputEdit();
    // Set by the program, then read back and copied.
    layout.setInput(original);
    QCOMPARE(layout.input(), text);
    QCOMPARE(plainText(in), text);
    QVERIFY(in->document()->blockCount() > text.count(QLatin1Char('\n')) + 1);  // really split
    in->selectAll();
    in->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    QTextCursor echo = in->textCursor();
    echo.setPosition(5);
    in->setTextCursor(echo);
    layout.setInput(text);  // the view echoing it back leaves the pane alone
    QCOMPARE(in->textCursor().position(), 5);

    // Pasted into the middle of a short text: one edit, reported once with the whole text, undone at once.
    layout.setInput(QStringLiteral("[]"));
    QSignalSpy edited(&layout, &TransformLayout::inputEdited);
    QTextCursor cursor = in->textCursor();
    cursor.setPosition(1);
    in->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(original);
    in->paste();
    const QString pasted = QLatin1Char('[') + text + QLatin1Char(']');
    QCOMPARE(layout.input(), pasted);
    QVERIFY(!edited.isEmpty());
    QCOMPARE(edited.last().at(0).toString(), pasted);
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
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.at(0).at(0).toString(), full);
    QCOMPARE(layout.input(), full);
    QVERIFY(in->document()->characterCount() < full.size());  // still filling
    QTRY_COMPARE(plainText(in), full);
    QCOMPARE(edited.size(), 1);
    QCOMPARE(in->textCursor().position(), in->document()->characterCount() - 2);  // before the "]"
    in->undo();
    QCOMPARE(layout.input(), QStringLiteral("[]"));
    in->redo();
    QCOMPARE(plainText(in), full);

    // A key pressed while the paste goes in lands after it.
    in->selectAll();
    in->paste();
    QTest::keyClicks(in, QStringLiteral("!"));
    QCOMPARE(layout.input(), text + QLatin1Char('!'));
    QCOMPARE(edited.last().at(0).toString(), text + QLatin1Char('!'));

    // Set by the program: the same pieces, quietly, without an undo step.
    layout.setInput(QStringLiteral("old"));
    const int reports = edited.size();
    layout.setInput(full);
    QCOMPARE(layout.input(), full);
    QTRY_COMPARE(plainText(in), full);
    QCOMPARE(edited.size(), reports);
    QVERIFY(!in->document()->isUndoAvailable());
    QCOMPARE(in->textCursor().position(), 0);

    // Clear while it goes in wins.
    in->selectAll();
    in->paste();
    QTest::mouseClick(layout.clearButton(), Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(layout.input(), QString());
    QCOMPARE(edited.last().at(0).toString(), QString());
  }

  void pasteInsideAContinuedPieceKeepsItsLineEnds_data() {
    // Pasted into the second piece of a split line: the lines pasted end where they end, short
    // pastes (one insertion) and long ones (put in already split) alike.
    QTest::addColumn<QString>("pasted");
    QString many;
    for (int i = 0; many.size() < 3 * kSplitChars; ++i) many += QStringLiteral("line %1\n").arg(i);
    QTest::newRow("two short lines") << QStringLiteral("x\ny\n");
    QTest::newRow("many short lines") << many;
    QTest::newRow("a long line then a short one") << (QString(3 * kSplitChars, QLatin1Char('p')) + QStringLiteral("\nq"));
  }

  void pasteInsideAContinuedPieceKeepsItsLineEnds() {
    QFETCH(QString, pasted);
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    QPlainTextEdit* in = layout.inputEdit();
    const QString line = QString(kSplitChars * 3, QLatin1Char('a'));
    layout.setInput(line);
    QVERIFY(isContinuation(in->document()->firstBlock().next()));
    QTextCursor cursor = in->textCursor();
    cursor.setPosition(in->document()->firstBlock().next().position() + 5);
    in->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(pasted);
    in->paste();
    QString expected = line;
    expected.insert(kSplitChars + 5, pasted);
    QTRY_COMPARE(plainText(in), expected);
    QCOMPARE(layout.input(), expected);
    in->undo();
    QCOMPARE(layout.input(), line);
    in->redo();
    QCOMPARE(layout.input(), expected);
  }

  void keysAtADisplayBreakActOnTheText() {
    TransformLayout layout;
    layout.resize(800, 600);
    layout.show();
    QPlainTextEdit* in = layout.inputEdit();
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
    cursorTo(at);
    QTest::keyClick(in, Qt::Key_Backspace);  // removes the character before the break
    QCOMPARE(layout.input(), QString(kSplitChars * 3 - 1, QLatin1Char('a')));
    cursorTo(in->document()->firstBlock().next().position() - 1);
    QTest::keyClick(in, Qt::Key_Delete);  // removes the character after it
    QCOMPARE(layout.input(), QString(kSplitChars * 3 - 2, QLatin1Char('a')));
    cursorTo(in->document()->firstBlock().next().position() + 2);
    QTest::keyClick(in, Qt::Key_Return);  // a real line end, even inside a continued piece
    QTest::keyClicks(in, QStringLiteral("b"));
    QString expected = QString(kSplitChars * 3 - 2, QLatin1Char('a'));
    expected.insert(kSplitChars - 1 + 2, QStringLiteral("\nb"));
    QCOMPARE(layout.input(), expected);
    in->undo();
    in->undo();
    QCOMPARE(layout.input(), QString(kSplitChars * 3 - 2, QLatin1Char('a')));

    // Typing a line long by hand gets it split once the edit is done; the text stays as typed.
    layout.setInput(QString());
    QString typed = QString(2 * kSplitChars + 10, QLatin1Char('t'));
    in->insertPlainText(typed);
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
    styleCodeArea(&edit);
    edit.resize(600, 400);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setPlainText(line);
    edit.viewport()->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(plainText(&edit).size(), line.size());
    edit.setPlainText(line + QStringLiteral("\nsecond line"));
    edit.viewport()->repaint();
    edit.setPlainText(QStringLiteral("short"));
    QCOMPARE(edit.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  }

 private:
  std::unique_ptr<qb::host::Bridge> bridge_;
};

QTEST_MAIN(TransformLayoutTest)
#include "transform_layout_test.moc"
