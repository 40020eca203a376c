// CopyButton and CopyField: what reaches the clipboard, the confirmation, the shown value.

#include "widgets_fixture.h"

using namespace qb::widgets::testing;

// Clicks CopyButton and CopyField widgets and checks where the text goes, which signals fire and
// what the widget then shows. Qt Test runs initTestCase() once to build the shared bridge, then
// init() before each test. Two tests point the shell context at a bridge of their own with a
// recording clipboard service; others swap the clipboard writers to force a local result or remove
// a fallback.
class CopyButtonTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { bridge_ = setUpWidgetTests(); }
  void init() { resetBetweenTests(); }


  void copyGoesThroughTheHostCommand() {
    QStringList seen;
    qb::host::Bridge bridge;
    // The service keeps a pointer to seen, so the list is declared before the bridge and outlives
    // it.
    bridge.registerService(std::make_unique<FakeClipboardService>(false, &seen));
    bridge.allow(QStringLiteral("main"), QStringLiteral("plugin:clipboard-manager|write_text"));
    qb::shell::setContext(&bridge, QStringLiteral("main"));
    // With a fallback that reports failure, the copied signal can come only from the host command.
    setClipboardWriters(nullptr, [](const QString&) { return false; });

    CopyButton button;
    button.setCopyText(QStringLiteral("héllo ✓"));
    QSignalSpy copied(&button, &CopyButton::copied);
    button.click();
    QVERIFY(copied.wait(2000));
    QCOMPARE(seen, QStringList{QStringLiteral("write_text:héllo ✓")});
    QVERIFY(button.confirming());
    // The context was given the address of the local bridge, which dies at the end of this test,
    // so it is pointed back at the shared one.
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
    // One entry shows that the host was asked first and only once, before the fallback filled the
    // clipboard.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("fallback text"));
    qb::shell::setContext(bridge_.get(), QStringLiteral("main"));
  }

  void refusedAndNoFallbackShowsCopyFailed() {
    // The shared bridge has no clipboard service: the command is refused by the permission check.
    setClipboardWriters(nullptr, nullptr);
    // A known text is put there first, so that an unwanted write would show in the last check.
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
    setClipboardWriters([](const QString&, std::function<void(bool)> done) { done(false); },
                        [](const QString&) { return false; });
    CopyButton button;
    button.setCopyText(QStringLiteral("x"));
    QSignalSpy failed(&button, &CopyButton::copyFailed);
    button.click();
    // The writer calls done(false) inside the click, so the signal is already counted and no wait
    // is needed.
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
    // Without a restart the confirmation would have ended at 300 ms and the next check would fail;
    // restarted, it runs until about 500 ms.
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
    // An empty label is not the same as no label: it leaves the button without text, while
    // clearLabel() brings back the default "Copy".
    button.setLabel(QString());
    QCOMPARE(button.text(), QString());
    QCOMPARE(button.accessibleName(), QStringLiteral("Copy"));  // icon-only keeps a name
    button.clearLabel();
    QCOMPARE(button.text(), QStringLiteral("Copy"));
  }


  void copyFieldShowsDashWhenEmpty() {
    CopyField field(QStringLiteral("UUID"));
    // isVisible() is false for any child of a hidden parent, so the field must be shown for the
    // button checks to mean something.
    field.show();
    QCOMPARE(shownValue(field), QStringLiteral("\u2014"));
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
    // 200 equal letters offer no word boundary, so the value has to break inside the word to fit
    // 320 pixels.
    auto* field = new CopyField(QStringLiteral("Hash"), QString(200, QLatin1Char('f')));
    v->addWidget(field);
    host.resize(320, 400);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(field->width() <= 320);
    const int oneLine = field->valueLabel()->fontMetrics().lineSpacing();
    QVERIFY(field->valueLabel()->height() > 3 * oneLine);
    // geometry() is relative to the parent widget, so this comparison holds only while label and
    // button share one.
    QVERIFY(field->valueLabel()->geometry().right() <= field->copyButton()->geometry().left());
  }

 private:
  std::unique_ptr<qb::host::Bridge> bridge_;
};

QTEST_MAIN(CopyButtonTest)
#include "copy_button_test.moc"
