// The JSON formatter's view, offscreen: the sample is formatted on open, edits and options compute
// the output again, an invalid input shows the error line and keeps the input, hidden options keep
// applying, a large input is computed off the interface thread, texts follow the locale.

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "shell/i18n/current_locale.h"
#include "shell/i18n/localizer.h"
#include "tools/format/json/json_view.h"

using qb::views::JsonView;

namespace {

// Looks the text up in the locale current at the time of the call, so a test has to switch the
// locale first and ask afterwards.
QString jsonText(const char* name) { return qb::i18n::tr(QStringLiteral("tools.json-format.") + QLatin1String(name)); }

// Replaces the input as a user would: select everything and type.
void typeInput(JsonView& view, const QString& text) {
  QPlainTextEdit* edit = view.transform()->inputEdit();
  edit->setFocus();
  edit->selectAll();
  // Typing an empty string presses no key and would leave the selected text in place, hence the
  // Delete key. Other text is sent key by key, so the view also sees each unfinished stage of it.
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  else QTest::keyClicks(edit, text);
}

}  // namespace

// Qt Test runs each private slot as a test, with init before each one and the _data slot supplying
// rows to its namesake. Every test builds its own view; what they share is the process-wide locale
// and the clipboard.
class JsonViewTest : public QObject {
  Q_OBJECT

 private slots:
  // A failed check returns from its test at once and may leave another locale set, so the locale
  // is put back before each test and not after it.
  void init() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  void sampleIsFormattedOnOpen() {
    JsonView view;
    const QString out = view.transform()->output();
    QCOMPARE(out.split('\n').size(), 8);
    QCOMPARE(out.split('\n').at(2), QStringLiteral("  \"tags\": ["));
    // The first array element lies two levels deep and so starts with four spaces.
    QVERIFY(out.split('\n').at(3).startsWith(QStringLiteral("    \"")));
    // The view is never shown in this test, so isVisible would be false for all its widgets.
    // isHidden tells whether the widget itself was hidden, and works without a window.
    QVERIFY(!view.validTag()->isHidden());
    QVERIFY(view.transform()->error().isEmpty());
    QVERIFY(view.formatButton()->isChecked());
    QVERIFY(view.indentButton(qb::json::Indent::Two)->isChecked());
    QVERIFY(!view.sortKeysSwitch()->isChecked());
    // The sample's keys are in order already: sorting changes nothing.
    view.sortKeysSwitch()->click();
    QCOMPARE(view.transform()->output(), out);
  }

  void invalidInputShowsTheErrorLineAndKeepsTheInput() {
    JsonView view;
    typeInput(view, QStringLiteral("{\"a\":1,}"));
    QCOMPARE(view.transform()->input(), QStringLiteral("{\"a\":1,}"));
    // The results are read straight after typing, without waiting, because an input this small is
    // computed within the edit itself.
    QCOMPARE(view.transform()->error(), QStringLiteral("Invalid JSON: Unexpected trailing comma at line 1, column 7"));
    QCOMPARE(view.transform()->output(), QString());
    QVERIFY(view.validTag()->isHidden());
    // Options do not touch the input either.
    view.minifyButton()->click();
    QCOMPARE(view.transform()->input(), QStringLiteral("{\"a\":1,}"));
    QVERIFY(!view.transform()->error().isEmpty());

    typeInput(view, QStringLiteral("  "));
    // The line feed is sent as a Return key between two runs of spaces, which gives the blank text
    // "  \n ". Blank input shows neither error nor output nor the tag.
    QTest::keyClick(view.transform()->inputEdit(), Qt::Key_Return);
    QTest::keyClicks(view.transform()->inputEdit(), QStringLiteral(" "));
    QCOMPARE(view.transform()->input(), QStringLiteral("  \n "));
    QVERIFY(view.transform()->error().isEmpty());
    QCOMPARE(view.transform()->output(), QString());
    QVERIFY(view.validTag()->isHidden());
  }

  // A byte-order mark pasted from another program reaches the parser, which refuses it, as the CLI
  // does (after Ctrl+A the paste replaces the sample).
  void pastedByteOrderMarkIsAnError() {
    JsonView view;
    view.show();
    auto* mime = new QMimeData;
    // Set as raw bytes with a charset, so that the mark is in the clipboard data as another
    // program would put it there.
    mime->setData(QStringLiteral("text/plain;charset=utf-8"), QByteArray("\xEF\xBB\xBF{\"a\":1}"));
    // The clipboard takes ownership of the data object, so nothing here deletes it, and the second
    // paste needs a new one.
    QGuiApplication::clipboard()->setMimeData(mime);
    QPlainTextEdit* edit = view.transform()->inputEdit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(view.transform()->input(), QStringLiteral("\ufeff{\"a\":1}"));
    QTRY_COMPARE(view.transform()->error(), QStringLiteral("Invalid JSON: Unexpected byte-order mark at line 1, column 1"));

    // A raw paragraph separator inside a string is a character of the string, as in the CLI.
    mime = new QMimeData;
    // The editor uses U+2029 for its own paragraph breaks. If the character were handed on as a
    // line feed, the parser would refuse it as a control character inside a string.
    mime->setData(QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("{\"a\":\"x\u2029y\"}").toUtf8());
    QGuiApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTRY_VERIFY(view.transform()->error().isEmpty());
    QCOMPARE(view.transform()->output(), QStringLiteral("{\n  \"a\": \"x\u2029y\"\n}"));
  }

  // Every message of the parser reads in the interface language after the translated label; in
  // English it is the engine's own text, as the CLI prints it.
  void parserMessagesFollowTheLocale_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("english");
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("{"), QStringLiteral("Unexpected end of input at line 1, column 2")},
        {QStringLiteral("// c"), QStringLiteral("Unexpected comment at line 1, column 1")},
        {QStringLiteral("{\"a\" \"b\"}"), QStringLiteral("Unexpected string at line 1, column 6")},
        {QStringLiteral("[1 2]"), QStringLiteral("Unexpected number at line 1, column 4")},
        {QStringLiteral("[x]"), QStringLiteral("Unexpected character \"x\" at line 1, column 2")},
        {QStringLiteral("[\u00e9]"), QStringLiteral("Unexpected character U+00E9 at line 1, column 2")},
        {QStringLiteral("\ufeff{}"), QStringLiteral("Unexpected byte-order mark at line 1, column 1")},
        {QStringLiteral("\"abc"), QStringLiteral("Unterminated string at line 1, column 1")},
        {QStringLiteral("[\"a\u0001\"]"), QStringLiteral("Unexpected control character U+0001 in string at line 1, column 4")},
        {QStringLiteral("[\"\\u12\"]"), QStringLiteral("Invalid Unicode escape at line 1, column 3")},
        {QStringLiteral("[\"\\q\"]"), QStringLiteral("Invalid escape \"\\q\" in string at line 1, column 3")},
        {QStringLiteral("[01]"), QStringLiteral("Unexpected leading zero at line 1, column 2")},
        {QStringLiteral("[1,\n]"), QStringLiteral("Unexpected trailing comma at line 1, column 3")},
    };
    // The English message serves both as the row's name in the test report and as the expected
    // text.
    for (const auto& [input, english] : rows) QTest::newRow(qPrintable(english)) << input << english;
  }
  void parserMessagesFollowTheLocale() {
    QFETCH(QString, input);
    QFETCH(QString, english);
    // The message without its position, for instance "Unexpected trailing comma", used to prove
    // that no English text is left in the other languages.
    const QString plain = english.left(english.indexOf(QStringLiteral(" at line")));
    for (const QString& locale : qb::i18n::locales()) {
      // Set before the view is built, so this covers texts made in a locale from the start;
      // textsFollowTheLocale covers a switch while the view exists.
      qb::i18n::CurrentLocale::instance().set(locale);
      JsonView view;
      view.show();
      QGuiApplication::clipboard()->setText(input);  // a paste: control characters too
      QPlainTextEdit* edit = view.transform()->inputEdit();
      edit->setFocus();
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      // Makes sure the paste kept control characters and the byte-order mark; otherwise the error
      // below would belong to another text.
      QCOMPARE(view.transform()->input(), input);
      const QString label = qb::i18n::text(locale, QStringLiteral("tools.json-format.invalid")) + QStringLiteral(": ");
      const QString error = view.transform()->error();
      QVERIFY2(error.startsWith(label), qPrintable(locale + QLatin1Char(' ') + error));
      if (locale == QLatin1String("en-US")) {
        QCOMPARE(error, label + english);
      } else {
        QVERIFY2(!error.contains(plain), qPrintable(locale + QStringLiteral(": ") + error));
        QVERIFY2(error.contains(QLatin1Char('1')), qPrintable(locale + QStringLiteral(": ") + error));  // the line
      }
    }
  }

  void optionsChangeTheOutput() {
    JsonView view;
    typeInput(view, QStringLiteral("{\"b\":[1],\"a\":2}"));
    QCOMPARE(view.transform()->output(), QStringLiteral("{\n  \"b\": [\n    1\n  ],\n  \"a\": 2\n}"));
    view.indentButton(qb::json::Indent::Tab)->click();
    QCOMPARE(view.transform()->output(), QStringLiteral("{\n\t\"b\": [\n\t\t1\n\t],\n\t\"a\": 2\n}"));
    view.indentButton(qb::json::Indent::Four)->click();
    QCOMPARE(view.transform()->output(), QStringLiteral("{\n    \"b\": [\n        1\n    ],\n    \"a\": 2\n}"));
    view.sortKeysSwitch()->click();
    QCOMPARE(view.transform()->output(), QStringLiteral("{\n    \"a\": 2,\n    \"b\": [\n        1\n    ]\n}"));

    // Minify hides indent and sort, but sorting goes on applying; back in format the indent is kept.
    view.minifyButton()->click();
    QVERIFY(view.sortKeysSwitch()->isHidden());
    // Asks the parent because the row of indent buttons is hidden as a whole: a button inside a
    // hidden container does not count as hidden itself.
    QVERIFY(view.indentButton(qb::json::Indent::Two)->parentWidget()->isHidden());
    QCOMPARE(view.transform()->output(), QStringLiteral("{\"a\":2,\"b\":[1]}"));
    view.formatButton()->click();
    QVERIFY(!view.sortKeysSwitch()->isHidden());
    QVERIFY(view.indentButton(qb::json::Indent::Four)->isChecked());
    QCOMPARE(view.transform()->output(), QStringLiteral("{\n    \"a\": 2,\n    \"b\": [\n        1\n    ]\n}"));
  }

  void outputTooLargeToShowIsANoticeNotAnError() {
    // 10,000 nested arrays are 20 KB of text, but about 200 MB indented: valid, so the tag stays,
    // and in place of the output a notice gives the size and a way to the minified form.
    JsonView view;
    view.show();
    const QString nested = QString(10000, u'[') + QString(10000, u']');
    // Sets the text in one edit; typing 20,000 keys would compute the output for each of them.
    view.transform()->inputEdit()->setPlainText(nested);
    QTRY_VERIFY(!view.busy());
    QCOMPARE(view.transform()->output(), QString());
    QCOMPARE(view.transform()->error(), QString());
    QVERIFY(!view.validTag()->isHidden());
    QVERIFY(!view.tooLargeNotice()->isHidden());
    // By the 2 D^2 rule for two-space units, 10,000 levels take 200,000,000 bytes. The size is
    // worded by QLocale, so the test does not depend on how it writes units.
    const QString size = QLocale(QStringLiteral("en-US")).formattedDataSize(qint64{2} * 10000 * 10000);
    QCOMPARE(view.tooLargeText()->text(),
             QStringLiteral("The indented text would be %1, too large to show here.").arg(size));
    QCOMPARE(view.switchToMinifyButton()->text(), QStringLiteral("Switch to Minify"));
    // Switches while the notice is on screen: it must be translated in place, without a new
    // computation. Only the start of the German sentence is compared, as the size in it is written
    // in the German manner.
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("de-DE"));
    QVERIFY(view.tooLargeText()->text().startsWith(QStringLiteral("Der eingerückte Text")));
    QCOMPARE(view.switchToMinifyButton()->text(), QStringLiteral("Zu Minimieren wechseln"));
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));

    view.switchToMinifyButton()->click();
    QTRY_VERIFY(!view.busy());
    QVERIFY(view.minifyButton()->isChecked());
    // Minified, the nested arrays have no whitespace, so the output is the input again.
    QCOMPARE(view.transform()->output(), nested);
    QVERIFY(view.tooLargeNotice()->isHidden());
    QCOMPARE(view.transform()->input(), nested);  // the input is untouched
  }

  void nestingPastTheLimitIsNotCalledInvalid() {
    JsonView view;
    view.minifyButton()->click();
    // One bracket over the limit and none closed: the depth message must win over the one for an
    // early end, and it comes without the "Invalid JSON" label.
    view.transform()->inputEdit()->setPlainText(QString(qb::json::kMaxDepth + 1, u'['));
    QTRY_VERIFY(!view.busy());
    QCOMPARE(view.transform()->error(), QStringLiteral("Nested deeper than 100,000 levels: too deep to format."));
    QCOMPARE(view.transform()->output(), QString());
    QVERIFY(view.validTag()->isHidden());
    QVERIFY(view.tooLargeNotice()->isHidden());
  }

  void loneSurrogateInTheTextIsPrintedAsEscape() {
    JsonView view;
    QString text = QStringLiteral("[\"x\"]");
    // Index 2 is the x between the quotes. It is replaced by a high surrogate with no partner,
    // which the output must show as an escape.
    text[2] = QChar(0xD800);
    view.minifyButton()->click();
    view.transform()->inputEdit()->setPlainText(text);
    QCOMPARE(view.transform()->output(), QStringLiteral("[\"\\ud800\"]"));
  }

  void largeInputIsComputedOffTheInterfaceThread() {
    JsonView view;
    QString big = QStringLiteral("[");
    while (big.size() <= JsonView::kSyncLimit) big += QStringLiteral("{\"k\":\"value\",\"n\":12.5},");
    big += QStringLiteral("0]");
    QSignalSpy applied(&view, &JsonView::resultApplied);
    view.minifyButton()->click();
    // Switching to minify computes the sample again and may signal that result, so the count
    // starts afresh just before the edit under test.
    applied.clear();
    view.transform()->inputEdit()->setPlainText(big);
    // Checked at once after the edit: the call must return while the computation is still running.
    QVERIFY(view.busy());
    // A newer edit overtakes the running computation: only its result is shown.
    view.transform()->inputEdit()->appendPlainText(QStringLiteral("x"));
    QTRY_VERIFY_WITH_TIMEOUT(!view.busy(), 20000);
    // The appended x lands on a line of its own after the closing bracket, so this error can only
    // come from the newer text.
    QVERIFY(view.transform()->error().contains(QStringLiteral("Unexpected character \"x\"")));
    // One signal for two edits: the overtaken result is dropped without being shown, not shown and
    // then replaced.
    QCOMPARE(applied.count(), 1);
    QVERIFY(view.validTag()->isHidden());
  }

  void textsFollowTheLocale() {
    JsonView view;
    typeInput(view, QStringLiteral("[1,"));
    // The error is already on display when the locale changes, so it has to be worded anew without
    // any edit to the input.
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("de-DE"));
    QCOMPARE(view.formatButton()->text(), jsonText("format"));
    QCOMPARE(view.sortKeysSwitch()->text(), jsonText("sortKeys"));
    QCOMPARE(view.transform()->error(), jsonText("invalid") + QStringLiteral(": Unerwartetes Ende der Eingabe in Zeile 1, Spalte 4"));
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));
    QCOMPARE(view.minifyButton()->text(), jsonText("minify"));
  }
};

// Supplies main with an application object. The class is declared in a .cpp file, so its generated
// meta-object code has to be included below it.
QTEST_MAIN(JsonViewTest)
#include "json_view_test.moc"
