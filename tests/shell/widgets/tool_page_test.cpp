// ToolPage: catalogue texts, the favourite star, the body; texts of the shared widgets follow the locale.

#include "widgets_fixture.h"

#include <QAccessible>

using namespace qb::widgets::testing;

// Checks the frame around a tool: its texts from the catalogue, the height of its body and the
// star that marks a favourite. The star is a view of the toolbox store, so its tests change it
// through the button and compare it with what the store then says. Store and locale are shared by
// the whole process, which is why the tests reset or restore what they change.
class ToolPageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { bridge_ = setUpWidgetTests(); }
  void init() { resetBetweenTests(); }


  void toolPageShowsTheCatalogueTexts() {
    ToolPage page(QStringLiteral("json-format"));
    QVERIFY(page.isKnownTool());
    QCOMPARE(page.titleLabel()->text(), QStringLiteral("JSON Formatter"));
    QVERIFY(!page.descriptionLabel()->text().isEmpty());
    QVERIFY(page.body());

    ToolPage unknown(QStringLiteral("no-such-tool"));
    QVERIFY(!unknown.isKnownTool());
    // An unknown id still gives a usable page with the id in its title, but no star:
    // favoriteButton() is null there, so callers have to check it.
    QCOMPARE(unknown.titleLabel()->text(), QStringLiteral("unknown tool: no-such-tool"));
    QVERIFY(unknown.body());
    QVERIFY(!unknown.favoriteButton());
  }

  void bodyKeepsItsHeightUnlessToldToFill() {
    ToolPage page(QStringLiteral("text-diff"));
    auto* content = new QWidget();
    content->setMinimumHeight(50);
    // An expanding policy asks for all the height there is, so only the page can be what holds the
    // content near its minimum of 50.
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    page.body()->addWidget(content);
    page.resize(900, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(content->height() < 100);
    page.setFillHeight(true);
    // The new height comes with a later layout pass, so it is waited for. Most of the 700 pixels
    // must go to the content.
    QTRY_VERIFY(content->height() > 500);
  }

  void starFillsAndEmptiesAtOnce() {
    ToolPage page(QStringLiteral("uuid"));
    page.show();
    QToolButton* star = page.favoriteButton();
    QVERIFY(!star->isChecked());
    QCOMPARE(star->toolTip(), QStringLiteral("Favorite"));
    // Sampled before the click, to show below that the star's middle was not already in the
    // favourite colour.
    const QColor outline = centreColor(star);

    star->click();  // no event processing in between: the change is immediate
    QVERIFY(qb::stores::ToolboxStore::instance().isFavorite(QStringLiteral("uuid")));
    QVERIFY(star->isChecked());
    QCOMPARE(star->toolTip(), QStringLiteral("Unfavorite"));
    QCOMPARE(star->accessibleName(), QStringLiteral("Unfavorite"));
    const QColor filled = centreColor(star);
    QCOMPARE(filled.rgb(), kFavorite.rgb());
    // An outlined star may have a transparent middle, whose colour values mean nothing, so
    // transparency is accepted as well as a different colour.
    QVERIFY(outline.alpha() == 0 || outline.rgb() != kFavorite.rgb());

    // The second click also leaves the store as the test found it.
    star->click();
    QVERIFY(!star->isChecked());
    QCOMPARE(star->toolTip(), QStringLiteral("Favorite"));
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
    // Two rounds cover setting and clearing the favourite when the store keeps the change; each
    // round has a spy of its own, so signals are not carried over.
    for (int round = 0; round < 2; ++round) {
      QSignalSpy toggledInStore(&store, &qb::stores::ToolboxStore::favoritesChanged);
      const bool before = store.isFavorite(QStringLiteral("hash"));
      iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
      QVERIFY2(!toggledInStore.isEmpty(), "the toggle action did not reach the store");
      QCOMPARE(star->isChecked(), store.isFavorite(QStringLiteral("hash")));
      QCOMPARE(star->accessibleName(), store.isFavorite(QStringLiteral("hash")) ? QStringLiteral("Unfavorite")
                                                                                 : QStringLiteral("Favorite"));
      // One signal means the change stood, so the state must be flipped. Two mean it was made and
      // rolled back, and then only the agreement of star and store can be checked.
      if (toggledInStore.size() == 1) QCOMPARE(store.isFavorite(QStringLiteral("hash")), !before);  // kept
    }
    // The space bar still goes through exactly one toggle of the store.
    star->setFocus();
    // A key press emits both clicked() and toggled(). If each of them toggled the store, the
    // favourite would end where it began, with more signals than one change and its roll-back
    // explain.
    QSignalSpy toggledInStore(&store, &qb::stores::ToolboxStore::favoritesChanged);
    QTest::keyClick(star, Qt::Key_Space);
    QVERIFY(toggledInStore.size() == 1 || toggledInStore.size() == 2);  // the change, and maybe its roll-back
    QCOMPARE(star->isChecked(), store.isFavorite(QStringLiteral("hash")));
  }


  void textsFollowTheLocale() {
    // The widgets exist before the locale changes, so they must update their texts live and not
    // just read them when built.
    TransformLayout layout;
    ToolPage page(QStringLiteral("base64"));
    CopyButton button;
    auto& locale = qb::i18n::CurrentLocale::instance();
    const QString before = locale.code();
    locale.set(QStringLiteral("de-DE"));
    const QString input = qb::i18n::text(QStringLiteral("de-DE"), QStringLiteral("common.input"));
    QCOMPARE(layout.inputEdit()->accessibleName(), input);
    QCOMPARE(layout.inputEdit()->placeholderText(), qb::i18n::text(QStringLiteral("de-DE"), QStringLiteral("common.placeholder")));
    QCOMPARE(page.titleLabel()->text(), qb::i18n::text(QStringLiteral("de-DE"), QStringLiteral("tools.base64.title")));
    QCOMPARE(button.text(), qb::i18n::text(QStringLiteral("de-DE"), QStringLiteral("common.copy")));
    // The locale belongs to the process, so it is put back; the English text in the last check
    // relies on the run having started in English.
    locale.set(before);
    QCOMPARE(layout.inputEdit()->accessibleName(), QStringLiteral("Input"));
  }

 private:
  // Not a slot, so Qt Test does not run it as a test. It reads the button's icon, not the screen,
  // so no repaint is needed between a click and the sample.
  static QColor centreColor(QToolButton* button) {
    const QImage image = button->icon().pixmap(QSize(18, 18)).toImage();
    return image.pixelColor(9, 10);
  }

 private:
  // Held for the whole run, since every test's widgets use what the fixture set up.
  std::unique_ptr<qb::host::Bridge> bridge_;
};

QTEST_MAIN(ToolPageTest)
#include "tool_page_test.moc"
