// Switch, FlowLayout, icons, themes, toasts, the confirmation bubble, the scroll areas' accessible interface
// and the text conversions between views and engines.

#include "widgets_fixture.h"

#include <QAccessible>

#include "shell/widgets/accessible_scroll_area.h"
#include "shell/widgets/wtf8.h"

using namespace qb::widgets::testing;

// Drives the small shared widgets as a user or an accessibility client would, and checks what they
// report and where they draw. Qt Test finds the private slots by itself and runs them one after
// another. The bridge made before the first test stays in a member until the test object goes, and
// the shared widget state is reset before each test. Geometry tests show a real window first,
// because positions settle only once a layout has run.
class SmallWidgetsTest : public QObject {
  Q_OBJECT

 private slots:
  void scrollAreaAnswersAStaleChildIndexWithNothing() {
    // An accessibility client asks for a child by an index from an earlier count. When the scroll
    // bar that was child 1 has been hidden since, Qt 6.4's own interface read past its list and
    // crashed; the installed one answers "none".
    qb::widgets::installAccessibleScrollAreas();
    QScrollArea area;
    // 2000 pixels of content in an area 200 high needs the bar, so it appears without being forced
    // on; the same policy lets it go again below.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area.setWidgetResizable(true);
    auto* content = new QWidget;
    content->setMinimumHeight(2000);
    area.setWidget(content);
    area.resize(300, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QTRY_VERIFY(area.verticalScrollBar()->isVisible());
    // This one pointer is used before and after the bar goes, as a client holding on to an
    // interface would do.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&area);
    QVERIFY(iface);
    QCOMPARE(iface->childCount(), 2);  // the viewport and the vertical bar's container
    QAccessibleInterface* bar = iface->child(1);
    QVERIFY(bar);
    QCOMPARE(iface->indexOfChild(bar), 1);
    QCOMPARE(iface->child(0)->object(), area.viewport());

    // 10 pixels fit the viewport, so the bar is no longer needed. It hides when the layout is next
    // worked out, hence the wait before the children are counted again.
    content->setMinimumHeight(10);
    QTRY_VERIFY(!area.verticalScrollBar()->isVisible());
    QCOMPARE(iface->childCount(), 1);
    QCOMPARE(iface->child(1), nullptr);
    QCOMPARE(iface->child(-1), nullptr);
    QCOMPARE(iface->child(0)->object(), area.viewport());
    // Text edits keep their own interfaces, with the text interface.
    QPlainTextEdit edit;
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(&edit);
    // QPlainTextEdit is a scroll area by inheritance too, so an interface installed for every
    // scroll area would take away its text interface.
    QVERIFY(text && text->textInterface());
  }


  // The views' conversions write their results directly; they must give exactly what the shared
  // text layer gives, unit for unit, on every kind of sequence and at the edges of the text.
  void engineTextMatchesTheTextLayer() {
    const std::u16string units[] = {
        u"",
        u"plain ascii",
        u"\u00e9\u00df caf\u00e9 \u4f60\u597d",
        u"\U0001F600 pair at the start and the end \U0001F680",
        std::u16string(1, char16_t(0xD83D)) + u" lone high",
        u"lone low at the end " + std::u16string(1, char16_t(0xDE00)),
        std::u16string(1, char16_t(0xDE00)) + std::u16string(1, char16_t(0xD83D)),  // reversed pair
        u"\ufeffbyte-order mark kept, \u007f \u0080 \u07ff \u0800 \uffff",
    };
    for (const std::u16string& u : units) {
      const QString text(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size()));
      // The text layer supplies the expected bytes, and the second check takes them back to the
      // same units. A lone U+D83D has to survive as the three bytes ED A0 BD, not turn into a
      // replacement character.
      const std::string expected = qb::text::wtf8FromUtf16(u.data(), u.size());
      QCOMPARE(qb::widgets::toEngineText(text), expected);
      QCOMPARE(qb::widgets::fromEngineText(expected), text);
    }
    // Bytes that are no (W)UTF-8: each one decoded as the text layer decodes it.
    const std::string bytes[] = {"\x80", "a\xC3", "\xE4\xBD", "\xF0\x9F\x98", "\xC0\xAF", "\xED\xA0\x80x", "\xF5\x80\x80\x80",
                                 "ok\xFF" "end"};
    for (const std::string& b : bytes) {
      // The expectation is computed, not written out, so what is held fast is agreement with the
      // text layer, including how many units a broken sequence gives.
      const std::u16string u = qb::text::utf16FromWtf8(b);
      QCOMPARE(qb::widgets::fromEngineText(b), QString(reinterpret_cast<const QChar*>(u.data()), static_cast<qsizetype>(u.size())));
    }
  }

  void initTestCase() { bridge_ = setUpWidgetTests(); }
  // Qt Test calls this before each test function, wherever it stands in the class.
  void init() { resetBetweenTests(); }

  void switchTogglesLikeACheckBox() {
    Switch toggle(QStringLiteral("Enable shortcut"));
    toggle.show();
    QSignalSpy toggled(&toggle, &QCheckBox::toggled);
    // The click lands near the left end at half height, so that part of the widget must take the
    // mouse as well.
    QTest::mouseClick(&toggle, Qt::LeftButton, {}, QPoint(10, toggle.height() / 2));
    QVERIFY(toggle.isChecked());
    QTest::keyClick(&toggle, Qt::Key_Space);
    QVERIFY(!toggle.isChecked());
    // One signal for the click and one for the space bar: neither input may toggle twice.
    QCOMPARE(toggled.count(), 2);
  }


  void flowLayoutWraps() {
    QWidget bar;
    auto* flow = new FlowLayout(&bar, 12, 8);
    // Five items of 100 with gaps of 12 need 548 pixels, so a width of 1000 gives one row. At 250,
    // two items take 212 and a third would need 324, so the rows hold 2, 2 and 1: three heights of
    // 30 and two gaps of 8 make 106.
    for (int i = 0; i < 5; ++i) {
      auto* b = new QWidget();
      b->setFixedSize(100, 30);
      flow->addWidget(b);
    }
    QCOMPARE(flow->heightForWidth(1000), 30);
    QCOMPARE(flow->heightForWidth(250), 30 * 3 + 8 * 2);
    bar.resize(250, flow->heightForWidth(250));
    bar.show();
    // The third item opens the second row, at 30 + 8 = 38.
    QCOMPARE(flow->itemAt(2)->geometry().topLeft(), QPoint(0, 38));
  }

  void everyIconIsEmbeddedAndTinted() {
    for (const QString& name : qb::catalogue::iconNames()) QVERIFY2(hasIcon(name), qPrintable(name));
    QVERIFY(!hasIcon(QStringLiteral("no-such-icon")));
    const QImage image = iconPixmap(QStringLiteral("minus"), QColor(0x12, 0x34, 0x56), 24).toImage();
    QCOMPARE(image.size(), QSize(24, 24));
    // The middle pixel lies on the bar of the minus sign, away from its smoothed edges, so it
    // carries the tint unmixed.
    QCOMPARE(QColor(image.pixel(12, 12)).rgb(), QColor(0x12, 0x34, 0x56).rgb());
  }

  void themesAndFonts() {
    applyTheme(true);
    QVERIFY(darkThemeActive());
    // Lightness runs from 0 to 255. The wide bounds let a theme's colours be adjusted without
    // touching the test.
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 60);
    applyTheme(false);
    QVERIFY(!darkThemeActive());
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() > 200);

    const QFont code = codeFont();
    QCOMPARE(code.pixelSize(), 13);
    QVERIFY(code.styleStrategy() & QFont::PreferNoShaping);
    // QFontInfo names the font really in use, so a silent fallback to another family fails here,
    // where QFont would just repeat the request.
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
    // A toast is a child frame of the host window, known by its role property; the text then tells
    // the newer one from the older.
    for (QFrame* f : frames) {
      if (f->property("qbRole").toString() != QLatin1String("toast")) continue;
      auto* label = f->findChild<QLabel*>(QStringLiteral("toastText"));
      if (label && label->text().startsWith(QLatin1String("Registration"))) newest = f;
    }
    QVERIFY(newest);
    // One pixel of slack covers the rounding of integer centres.
    QVERIFY(qAbs(newest->geometry().center().x() - window.width() / 2) <= 1);
    // The lower edge must lie strictly between 640 and 700 in this window; a failure prints the
    // top, the bottom and the window height.
    QVERIFY2(newest->geometry().bottom() < window.height() && newest->geometry().bottom() > window.height() - 60,
             qPrintable(QStringLiteral("%1 %2 %3").arg(newest->geometry().top()).arg(newest->geometry().bottom()).arg(window.height())));
    // The toasts object outlives this window, so the host is taken back while the window still
    // exists.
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
    // The callback holds a reference to a local counter, so it may run only while this function
    // does.
    ConfirmBubble* bubble = ConfirmBubble::ask(button, QStringLiteral("Clear all usage history?"), [&] { ++confirmed; });
    QVERIFY(bubble->isVisible());
    QCOMPARE(bubble->confirmButton()->text(), QStringLiteral("Confirm"));
    QCOMPARE(bubble->cancelButton()->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(bubble->confirmButton(), Qt::LeftButton);
    QCOMPARE(confirmed, 1);

    // Escape makes the bubble delete itself, possibly on a later turn of the event loop. The
    // QPointer becomes null then, where a plain pointer would dangle.
    QPointer<ConfirmBubble> second = ConfirmBubble::ask(button, QStringLiteral("Again?"), [&] { ++confirmed; });
    QTest::keyClick(second->confirmButton(), Qt::Key_Escape);
    QTRY_VERIFY(second.isNull());
    // Still 1 from the first bubble: dismissing must not run the callback.
    QCOMPARE(confirmed, 1);
  }

 private:

 private:
  std::unique_ptr<qb::host::Bridge> bridge_;
};

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(SmallWidgetsTest)
#include "small_widgets_test.moc"
