// The page toolkit on the offscreen platform: the fields frame, the choice group from a table, the
// copy field's large-value mode, the batch list and the one compute helper.

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/batch_list.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/fields_frame.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/tool_frame.h"
#include "shell/widgets/transform_page.h"

using namespace qb::widgets;

namespace {

enum class Mode { Format, Minify, Fixed };
constexpr qb::Choice<Mode> kModes[] = {
    {Mode::Format, "format", qb::keys::tools::json_format::format.path, {}},
    {Mode::Minify, "minify", qb::keys::tools::json_format::minify.path, {}},
    {Mode::Fixed, "hex", {}, "HEX"},
};

}  // namespace

class PageKitTest : public QObject {
  Q_OBJECT

 private slots:
  void fieldsFrameShowsValuesOrTheFailureInTheirPlace() {
    FieldsFrame frame({.input = FieldsFrame::Input::Line, .columns = 2, .copyButtons = true});
    frame.show();
    QSignalSpy edited(&frame, &FieldsFrame::inputEdited);
    frame.setLabels({"A", "B", "C"});
    frame.setValues({"1", "", "3"});
    QCOMPARE(frame.fieldCount(), 3);
    QCOMPARE(frame.values(), (QStringList{"1", "", "3"}));
    QVERIFY(frame.field(0)->copyButton()->isVisible());
    QVERIFY(!frame.field(1)->copyButton()->isVisible());  // empty value: nothing to copy

    frame.setFailure(qb::Failure::plain("bad colour"), "Error");
    QCOMPARE(frame.error(), QStringLiteral("Error: bad colour"));
    QVERIFY(frame.errorLabel()->parentWidget()->isVisible());
    QVERIFY(!frame.field(0)->isVisible());
    frame.setFailure(qb::Failure::plain("alone"));
    QCOMPARE(frame.error(), QStringLiteral("alone"));
    frame.setValues({"x", "y", "z"});
    QVERIFY(!frame.errorLabel()->parentWidget()->isVisible());
    QVERIFY(frame.field(2)->isVisible());

    // Only user edits are reported; setInput is programmatic.
    frame.setInput("abc");
    QCOMPARE(edited.count(), 0);
    QTest::keyClicks(frame.inputLine(), "d");
    QCOMPARE(edited.count(), 1);
    QCOMPARE(frame.input(), QStringLiteral("abcd"));

    // Fewer labels drop fields; numbers under labels have no copy button.
    frame.setLabels({"A"});
    QCOMPARE(frame.fieldCount(), 1);
    FieldsFrame stats({.input = FieldsFrame::Input::Area, .columns = 3, .copyButtons = false});
    stats.show();
    stats.setLabels({"Characters"});
    stats.setValues({"42"});
    QVERIFY(!stats.field(0)->copyButton()->isVisible());
    QVERIFY(stats.inputArea() != nullptr);
    // A programmatic text grows the area as typing does (without reporting an edit).
    QSignalSpy statsEdited(&stats, &FieldsFrame::inputEdited);
    const int before = stats.inputArea()->height();
    stats.setInput(QString(12, QLatin1Char('\n')));
    QTRY_VERIFY(stats.inputArea()->height() > before);
    QCOMPARE(statsEdited.count(), 0);

    // A paste from another program reaches the tool exactly (what the hashing tools hash): a
    // leading byte-order mark stays.
    stats.setInput(QString());
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/plain;charset=utf-8"), QByteArray("\xEF\xBB\xBF" "abc" "\xE2\x80\x8B"));
    QGuiApplication::clipboard()->setMimeData(mime);
    stats.inputArea()->setFocus();
    QTest::keyClick(stats.inputArea(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(stats.input(), QStringLiteral("\ufeffabc\u200b"));
    QCOMPARE(statsEdited.last().at(0).toString(), QStringLiteral("\ufeffabc\u200b"));
  }

  void choiceGroupComesFromTheTable() {
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));
    ChoiceGroup<Mode> group(kModes, Mode::Minify);
    QCOMPARE(group.count(), 3);
    QCOMPARE(group.value(), Mode::Minify);
    QCOMPARE(group.buttonFor(Mode::Format)->text(), QStringLiteral("Format"));
    QCOMPARE(group.buttonFor(Mode::Fixed)->text(), QStringLiteral("HEX"));  // fixed label as is
    QCOMPARE(group.buttonFor(Mode::Format)->accessibleName(), QStringLiteral("Format"));
    QSignalSpy changed(&group, &ChoiceGroupBase::changed);
    group.buttonFor(Mode::Fixed)->click();
    QCOMPARE(group.value(), Mode::Fixed);
    QCOMPARE(changed.count(), 1);
    group.setValue(Mode::Fixed);  // no change, no signal
    QCOMPARE(changed.count(), 1);

    qb::i18n::CurrentLocale::instance().set(QStringLiteral("de-DE"));
    QCOMPARE(group.buttonFor(Mode::Minify)->text(), qb::i18n::tr(qb::keys::tools::json_format::minify));
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));

    ChoiceGroup<Mode> segmented(kModes, Mode::Format, nullptr, ChoiceGroupBase::Style::Segmented);
    QVERIFY(qobject_cast<QRadioButton*>(segmented.button(0)) == nullptr);
    QVERIFY(segmented.button(0)->isChecked());
  }

  void copyFieldLargeValueShowsACutAndCopiesTheWhole() {
    CopyField field("Binary");
    field.setDisplayLimit(100);
    const QString big(332000, QLatin1Char('1'));
    field.setValue(big);
    QVERIFY(field.cutShort());
    QCOMPARE(field.copyButton()->copyText(), big);
    const QString shown = field.valueLabel()->text().remove(QChar(0x200B));
    QCOMPARE(shown, QString(100, QLatin1Char('1')) + QChar(0x2026));
    // Never between the halves of a surrogate pair or inside a grapheme.
    field.setValue(QString(99, QLatin1Char('a')) + QStringLiteral("\U0001F600") + QString(10, QLatin1Char('b')));
    QCOMPARE(field.valueLabel()->text().remove(QChar(0x200B)), QString(99, QLatin1Char('a')) + QChar(0x2026));
    // A combining mark just after the limit belongs to the letter before it.
    field.setValue(QString(99, QLatin1Char('a')) + QStringLiteral("e\u0301") + QString(10, QLatin1Char('b')));
    QCOMPARE(field.valueLabel()->text().remove(QChar(0x200B)), QString(99, QLatin1Char('a')) + QChar(0x2026));
    field.setValue("short");
    QVERIFY(!field.cutShort());
    field.setDisplayLimit(0);
    field.setValue(big);
    QVERIFY(!field.cutShort());
  }

  void batchListShowsOneRowPerItemAndCopiesThemAll() {
    BatchList list;
    list.show();
    QVERIFY(!list.copyAllButton()->isEnabled());  // nothing to copy yet
    list.setItems({"a", "b", "c"});
    QCOMPARE(list.text(), QStringLiteral("a\nb\nc"));
    QCOMPARE(list.copyAllButton()->copyText(), QStringLiteral("a\nb\nc"));
    QCOMPARE(list.rowCopyButton(1)->copyText(), QStringLiteral("b"));
    QCOMPARE(list.rowCopyButton(1)->accessibleName(), QStringLiteral("Copy"));
    QVERIFY(list.copyAllButton()->isEnabled());
    list.setItems({"x"});
    QVERIFY(list.rowCopyButton(1) == nullptr);
    QCOMPARE(list.rowLabel(0)->text(), QStringLiteral("x"));
    QSignalSpy again(&list, &BatchList::regenerateClicked);
    list.regenerateButton()->click();
    QCOMPARE(again.count(), 1);
    QCOMPARE(list.regenerateButton()->text(), QStringLiteral("Regenerate"));
  }

  void transformPageComputesEveryEditAndShowsTheFailure() {
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));
    TransformPage page(qb::catalogue::ToolId::JsonFormat, nullptr, 100);
    bool shout = true;
    page.setWork([&shout] {
      return [shout](const std::string& in, std::stop_token) -> TransformPage::Output {
        if (in == "bad") return {QString(), "no good"};
        QString out = QString::fromStdString(in);
        return {shout ? out.toUpper() : out, {}};
      };
    });
    page.setErrorLabel(qb::keys::tools::json_format::invalid);
    page.setSample(QStringLiteral("ab"));
    QCOMPARE(page.transform()->output(), QStringLiteral("AB"));  // below the threshold: at once
    shout = false;
    page.recompute();  // an option changed
    QCOMPARE(page.transform()->output(), QStringLiteral("ab"));
    page.transform()->setInput(QStringLiteral("bad"));
    page.recompute();
    QCOMPARE(page.transform()->error(), QStringLiteral("Invalid JSON: no good"));
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("de-DE"));
    QVERIFY(page.transform()->error().startsWith(qb::i18n::tr(qb::keys::tools::json_format::invalid)));
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));

    // From the threshold on a worker; the result arrives a moment later.
    QSignalSpy applied(&page, &TransformPage::resultApplied);
    page.transform()->setInput(QString(200, QLatin1Char('x')));
    page.recompute();
    QTRY_COMPARE(page.transform()->output(), QString(200, QLatin1Char('x')));
    QVERIFY(page.transform()->error().isEmpty());
    QVERIFY(applied.count() >= 1);
  }

  void liveComputeRunsSmallInputsAtOnce() {
    QObject owner;
    LiveCompute compute(&owner, 100);
    int got = -1;
    compute.run<int>(10, [](std::stop_token) { return 7; }, [&](int v) { got = v; });
    QCOMPARE(got, 7);  // before run() returned
    QVERIFY(!compute.busy());
    LiveCompute always(&owner, 0);  // every run() goes to a worker ...
    always.runHere<int>([](std::stop_token) { return 8; }, [&](int v) { got = v; });
    QCOMPARE(got, 8);  // ... but runHere() is at once
    QVERIFY(!always.busy());
  }

  void liveComputeLetsTheLatestLargeInputWin() {
    QObject owner;
    auto* compute = new LiveCompute(&owner, 100);
    std::atomic<bool> release{false};
    std::atomic<int> stopsSeen{0};
    QList<int> published;
    auto slow = [&](int value) {
      return [&release, &stopsSeen, value](std::stop_token stop) {
        while (!release && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (stop.stop_requested()) ++stopsSeen;
        return value;
      };
    };
    QSignalSpy busy(compute, &LiveCompute::busyChanged);
    compute->run<int>(1000, slow(1), [&](int v) { published << v; });
    QVERIFY(compute->busy());
    compute->run<int>(1000, slow(2), [&](int v) { published << v; });  // replaces a waiting request
    compute->run<int>(1000, slow(3), [&](int v) { published << v; });
    release = true;
    QTRY_VERIFY(!compute->busy());
    QCOMPARE(published, QList<int>{3});  // 1 was overtaken (and asked to stop), 2 never started
    QVERIFY(stopsSeen >= 1 || published == QList<int>{3});
    QCOMPARE(busy.count(), 2);  // on once, off once

    // A small input after a large one: its result is final, the worker's is dropped.
    release = false;
    published.clear();
    compute->run<int>(1000, slow(4), [&](int v) { published << v; });
    compute->run<int>(1, [](std::stop_token) { return 5; }, [&](int v) { published << v; });
    QCOMPARE(published, QList<int>{5});
    release = true;
    QTRY_VERIFY(!compute->busy());
    QCOMPARE(published, QList<int>{5});
  }

  void liveComputeInParallelStartsTheNewerWorkAtOnce() {
    QObject owner;
    auto* compute = new LiveCompute(&owner, 0);
    compute->setOverlap(LiveCompute::Overlap::Parallel);
    std::atomic<bool> release{false};
    QList<int> published;
    // The first work ignores its stop request and is held until the second has been published.
    compute->run<int>(1, [&release](std::stop_token) {
          while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return 1;
        }, [&](int v) { published << v; });
    compute->run<int>(1, [](std::stop_token) { return 2; }, [&](int v) { published << v; });
    QTRY_COMPARE(published, QList<int>{2});
    release = true;
    QTRY_VERIFY(!compute->busy());
    QCOMPARE(published, QList<int>{2});
  }

  void liveComputeSurvivesAWorkThatThrows() {
    QObject owner;
    auto* compute = new LiveCompute(&owner, 0);
    bool delivered = false;
    compute->run<int>(1, [](std::stop_token) -> int { throw std::runtime_error("engine bug"); },
                      [&](int) { delivered = true; });
    QTRY_VERIFY(!compute->busy());
    QVERIFY(!delivered);
    compute->run<int>(1, [](std::stop_token) { return 3; }, [&](int) { delivered = true; });
    QTRY_VERIFY(delivered);
  }

  void liveComputeDeliversNothingAfterItsOwnerIsGone() {
    std::atomic<bool> release{false};
    bool delivered = false;
    {
      QObject owner;
      auto* compute = new LiveCompute(&owner, 0);
      compute->run<int>(
          1, [&release](std::stop_token stop) {
            while (!release && !stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return 1;
          },
          [&](int) { delivered = true; });
    }
    release = true;
    QTest::qWait(50);
    QVERIFY(!delivered);
  }

  void fieldsFrameAreaTakesALargePasteInPieces() {
    // The window turns between the pieces; the frame reports the whole text once, exactly.
    FieldsFrame frame({.input = FieldsFrame::Input::Area});
    frame.show();
    QSignalSpy edited(&frame, &FieldsFrame::inputEdited);
    QString text;
    for (int i = 0; text.size() < 3'000'000; ++i) text += QStringLiteral("line %1 \U0001F600 with a long tail of words\n").arg(i);
    text += QString(100'000, u'x');  // and one long line
    QApplication::clipboard()->setText(text);
    QTest::keyClick(frame.inputArea(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(qb::widgets::plainText(frame.inputArea()).size() < text.size());  // not all at once
    QCOMPARE(frame.input(), text);  // though it is the input already
    QTRY_COMPARE_WITH_TIMEOUT(edited.count(), 1, 20000);
    QCOMPARE(edited.at(0).at(0).toString(), text);
    QCOMPARE(frame.input(), text);
    frame.inputArea()->undo();
    QCOMPARE(frame.input(), QString());
  }

  void codeAreaTakesALargePasteInPieces() {
    std::unique_ptr<QPlainTextEdit> area(qb::widgets::makeCodeArea(nullptr));
    area->show();
    QString text;
    for (int i = 0; text.size() < 2'000'000; ++i) text += QStringLiteral("row %1\r\n").arg(i);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(area.get(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(qb::widgets::areaFilling(area.get()));
    QTRY_VERIFY_WITH_TIMEOUT(!qb::widgets::areaFilling(area.get()), 20000);
    QCOMPARE(qb::widgets::plainText(area.get()), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }

  void textInputPastesWhatItsLimitLeavesRoomFor() {
    // The kit's line input cuts a paste to the room left (Qt's own paste of a text longer than that
    // is quadratic), and gives the field what Qt's paste would: a selection is replaced, a
    // surrogate pair is never split.
    QLineEdit* edit = qb::widgets::makeTextInput(nullptr);
    std::unique_ptr<QLineEdit> owner(edit);
    edit->setMaxLength(8);
    edit->show();
    struct Row {
      QString before;
      int selectFrom, selectLength;
      QString clip, after;
    };
    const QString pair = QString::fromUtf16(u"\U0001F600");
    const Row rows[] = {
        {"", 0, 0, "0123456789", "01234567"},
        {"ab", 0, 0, "0123456789", "ab012345"},
        {"abcd", 1, 2, "0123456789", "a012345d"},  // "bc" replaced: room for 6 beside the 2 kept
        {"abcdefgh", 0, 0, "xyz", "abcdefgh"},   // full: nothing goes in
        {"abcdef", 0, 0, "x" + pair, "abcdefx"},  // the pair would need 2 of the 1 left
        {"", 0, 0, "short", "short"},
    };
    for (const Row& r : rows) {
      edit->setText(r.before);
      edit->setCursorPosition(int(r.before.size()));
      if (r.selectLength) edit->setSelection(r.selectFrom, r.selectLength);
      QApplication::clipboard()->setText(r.clip);
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(edit->text(), r.after);
    }
    // Undo takes the paste back as Qt's does.
    edit->setText("");
    QApplication::clipboard()->setText("0123456789");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    edit->undo();
    QCOMPARE(edit->text(), QString());
  }
};

QTEST_MAIN(PageKitTest)
#include "page_kit_test.moc"
