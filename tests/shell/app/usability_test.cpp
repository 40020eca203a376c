// The shell as a person meets it at the smallest window: every view fits the content width in every
// locale, its cards with one padding; the page ends with its content; cards of a dashboard row line up; the menu keeps closed
// groups closed; Tab follows reading order; Enter works on buttons, switches and choices; a
// destructive confirmation starts on Cancel; texts the shell adds are translated.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "../stores/shell_fixture.h"
#include "shell/app/app_shell.h"
#include "shell/app/mount.h"
#include "shell/app/side_menu.h"
#include "shell/catalogue/catalogue.h"
#include "shell/dashboard/dashboard_view.h"
#include "shell/i18n/localizer.h"
#include "shell/settings/settings_view.h"
#include "shell/view_registry.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/confirm_bubble.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"
#include "tools/generate/uuid/uuid_view.h"

using qb::shell::AppShell;
using qb::shell::ToolCard;
using qb::testing::ShellFixture;

namespace {

struct Window {
  explicit Window(ShellFixture& f, QSize size = {960, 640}) {
    window.resize(size);
    qb::shell::mount(&window, *f.bridge, QStringLiteral("main"));
    shell = qobject_cast<AppShell*>(window.centralWidget());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
  }
  QWidget* page() const { return shell->contentArea()->widget(); }
  QTreeWidgetItem* menuItem(const QString& key) const {
    for (QTreeWidgetItemIterator it(shell->sideMenu()->tree()); *it; ++it) {
      if ((*it)->data(0, Qt::UserRole + 1).toString() == key) return *it;
    }
    return nullptr;
  }
  QMainWindow window;
  AppShell* shell = nullptr;
};

// What of the page reaches past the content area's right edge (less the page's 24 px padding): the
// page itself, or the widest visible widget on it.
QString overflow(const Window& w) {
  const int room = w.shell->contentArea()->viewport()->width();
  if (w.page()->width() > room) return QStringLiteral("page %1 px > %2 px").arg(w.page()->width()).arg(room);
  int widest = 0;
  QString name;
  for (QWidget* child : w.page()->findChildren<QWidget*>()) {
    if (!child->isVisibleTo(w.page()) || child->isWindow()) continue;
    const int right = child->mapTo(w.page(), QPoint(child->width(), 0)).x();
    if (right > widest) {
      widest = right;
      name = child->accessibleName().isEmpty() ? QString::fromLatin1(child->metaObject()->className()) : child->accessibleName();
    }
  }
  if (widest > room - 24) return QStringLiteral("%1 ends at %2 px > %3 px").arg(name).arg(widest).arg(room - 24);
  return {};
}

// Views still too wide at 960 px, each for a layout of its own (not a shared widget): listed here so
// that the table keeps guarding the others; each is named in a warning on every run. None now.
const QStringList kKnownTooWide{};

QStringList routes() {
  QStringList paths{QStringLiteral("/"), QStringLiteral("/settings")};
  for (const auto& entry : qb::views::registry()) paths << qb::catalogue::byId(entry.id)->path;
  return paths;
}

}  // namespace

class UsabilityTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  // Every registered view, the dashboard and the settings fit 960 x 640 in every locale: nothing
  // is cut off at the right or needs a sideways scroll.
  void everyViewFitsTheContentWidth_data() {
    QTest::addColumn<QString>("locale");
    for (const QString& locale : qb::i18n::locales()) QTest::newRow(qPrintable(locale)) << locale;
  }
  void everyViewFitsTheContentWidth() {
    QFETCH(QString, locale);
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO app_settings (key, value) VALUES ('appearance.locale', $1)"), {locale});
    Window w(f);
    QStringList failures;
    for (const QString& path : routes()) {
      w.shell->navigate(path);
      QApplication::processEvents();  // layouts settle, late widgets appear
      QTest::qWait(20);
      // Every card has the one padding of the kit, whoever built it.
      for (QFrame* card : w.page()->findChildren<QFrame*>()) {
        if (card->property("qbRole").toString() != QLatin1String("card") || !card->isVisible() || !card->layout()) continue;
        if (card->layout()->contentsMargins() != qb::widgets::kCardPadding) failures << path + QStringLiteral(": a card's padding differs");
      }
      const QString what = overflow(w);
      if (what.isEmpty()) continue;
      if (kKnownTooWide.contains(path)) qWarning("%s is known to be too wide: %s", qPrintable(path), qPrintable(what));
      else failures << path + QStringLiteral(": ") + what;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
  }

  // The content area's page ends with its content, at every width: no empty page below the last
  // card, and no scroll bar taking room beside it.
  void dashboardEndsWithItsContent_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("960") << QSize(960, 640);
    QTest::newRow("1200") << QSize(1200, 800);
    QTest::newRow("1440") << QSize(1440, 900);
  }
  void dashboardEndsWithItsContent() {
    QFETCH(QSize, size);
    ShellFixture f;
    Window w(f, size);
    QTest::qWait(20);
    int bottom = 0;
    for (ToolCard* card : w.page()->findChildren<ToolCard*>()) {
      if (card->isVisible()) bottom = std::max(bottom, card->mapTo(w.page(), QPoint(0, card->height())).y());
    }
    QVERIFY(bottom > 0);
    // The page's bottom padding (32 px) and a little slack, no more.
    QVERIFY2(w.page()->height() - bottom <= 40, qPrintable(QStringLiteral("page %1, last card ends at %2")
                                                              .arg(w.page()->height())
                                                              .arg(bottom)));
    // The area's own bars never show: the thin bars lie over the page.
    QVERIFY(!w.shell->contentArea()->verticalScrollBar()->isVisible());
    QCOMPARE(w.shell->contentArea()->viewport()->width(), w.shell->contentArea()->width());
  }

  // In the languages with long titles, the cards of a row start their descriptions at one height.
  void dashboardRowsLineUp_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"en-US", "de-DE", "ru-RU", "ja-JP", "fr-FR"}) QTest::newRow(locale) << QString::fromLatin1(locale);
  }
  void dashboardRowsLineUp() {
    QFETCH(QString, locale);
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO app_settings (key, value) VALUES ('appearance.locale', $1)"), {locale});
    Window w(f);
    QTest::qWait(20);
    QMap<int, QList<ToolCard*>> rows;  // by the card's top on the page
    for (ToolCard* card : w.page()->findChildren<ToolCard*>()) {
      if (card->isVisible()) rows[card->mapTo(w.page(), QPoint(0, 0)).y()].append(card);
    }
    QVERIFY(rows.size() >= 8);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
      QSet<int> tops;
      QSet<int> heights;
      for (ToolCard* card : it.value()) {
        tops.insert(card->descriptionTop());
        heights.insert(card->height());
      }
      QVERIFY2(tops.size() == 1, qPrintable(it.value().first()->text()));
      QVERIFY2(heights.size() == 1, qPrintable(it.value().first()->text()));
    }
  }

  // Visiting a tool selects its menu row without opening its group; a group closed by hand stays
  // closed after the menu is rebuilt.
  void menuSelectsWithoutExpanding() {
    ShellFixture f;
    Window w(f, {1200, 800});
    auto* menu = w.shell->sideMenu();
    w.shell->navigate(QStringLiteral("/format/json"));
    QVERIFY(menu->expandedGroups().isEmpty());
    QTreeWidgetItem* json = w.menuItem(QStringLiteral("/format/json"));
    QVERIFY(json && json->isSelected());
    // The menu scrolls with the thin bars over its edge: its rows keep the full width.
    for (auto* group : {"category:convert", "category:format", "category:generate", "category:encode"})
      w.menuItem(QString::fromLatin1(group))->setExpanded(true);
    QApplication::processEvents();
    QVERIFY(menu->tree()->verticalScrollBar()->maximum() > 0);  // it does scroll now
    QCOMPARE(menu->tree()->viewport()->width(), menu->tree()->width());
    for (auto* group : {"category:convert", "category:format", "category:generate", "category:encode"})
      w.menuItem(QString::fromLatin1(group))->setExpanded(false);

    w.menuItem(QStringLiteral("category:format"))->setExpanded(true);
    w.menuItem(QStringLiteral("category:format"))->setExpanded(false);
    w.shell->navigate(QStringLiteral("/encode/md5"));
    menu->rebuild();
    w.shell->navigate(QStringLiteral("/format/json"));
    QVERIFY(menu->expandedGroups().isEmpty());
  }

  // Tab goes through the menu, the collapse handle, then the page in reading order: the star, the
  // options bar, Clear and the input, Copy and the output. The content area itself is no stop.
  void tabFollowsReadingOrder() {
    ShellFixture f;
    Window w(f, {1200, 800});
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.shell->open(QStringLiteral("/format/json"));
    auto* page = qobject_cast<qb::widgets::ToolPage*>(w.shell->currentView());
    QVERIFY(page);
    auto* layout = page->findChild<qb::widgets::TransformLayout*>();
    QVERIFY(layout);
    QVERIFY(!layout->inputEdit()->toPlainText().isEmpty());  // the sample: Clear and Copy are shown
    QCOMPARE(w.shell->contentArea()->focusPolicy(), Qt::NoFocus);

    w.shell->sideMenu()->searchBox()->setFocus();
    QList<QWidget*> stops;
    for (int i = 0; i < 40; ++i) {
      QWidget* focus = QApplication::focusWidget();
      if (!stops.isEmpty() && focus == stops.first()) break;
      stops.append(focus);
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    auto at = [&stops](QWidget* widget) { return stops.indexOf(widget); };
    QWidget* tree = w.shell->sideMenu()->tree();
    QWidget* handle = w.shell->collapseHandle();
    QWidget* star = page->favoriteButton();
    QWidget* firstOption = nullptr;
    for (QWidget* stop : stops) {
      if (layout->isAncestorOf(stop) && stop != layout->clearButton() && stop != layout->inputEdit()) {
        firstOption = stop;
        break;
      }
    }
    QVERIFY(firstOption);
    const QList<QWidget*> expected{w.shell->sideMenu()->searchBox(), tree, handle, star, firstOption,
                                   layout->clearButton(), layout->inputEdit(), layout->copyButton(),
                                   layout->outputEdit()};
    int last = -1;
    for (QWidget* want : expected) {
      const int index = at(want);
      QVERIFY2(index > last, qPrintable(QStringLiteral("%1 at %2, after %3")
                                            .arg(QString::fromLatin1(want->metaObject()->className()))
                                            .arg(index)
                                            .arg(last)));
      last = index;
    }
    // Every stop is a named control with a focus of its own (no invisible stop).
    for (QWidget* stop : stops) {
      QVERIFY2(stop != w.shell->contentArea() && stop != w.shell->contentArea()->viewport(),
               "the content area is no tab stop");
    }
  }

  // Enter activates the focused button, switch and choice as Space does.
  void enterActivatesButtonsSwitchesAndChoices() {
    ShellFixture f;
    Window w(f, {1200, 800});
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.shell->open(QStringLiteral("/generate/uuid"));
    QWidget* view = w.shell->currentView();
    QPushButton* regenerate = nullptr;
    for (auto* b : view->findChildren<QPushButton*>()) {
      if (b->text() == QStringLiteral("Regenerate")) regenerate = b;
    }
    QVERIFY(regenerate);
    QSignalSpy clicks(regenerate, &QPushButton::clicked);
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
      regenerate->setFocus();
      QTest::keyClick(regenerate, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    QCOMPARE(clicks.size(), 2);
    // Each row's Copy says which value it copies.
    auto* uuid = qobject_cast<qb::views::UuidView*>(view);
    QVERIFY(uuid && !uuid->batch().isEmpty());
    QCOMPARE(uuid->rowCopyButton(0)->accessibleDescription(), uuid->batch().at(0));

    auto* choice = view->findChild<qb::widgets::ChoiceGroupBase*>();
    QVERIFY(choice);
    QAbstractButton* other = choice->button(choice->index() == 0 ? 1 : 0);
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    QVERIFY(other->isChecked());
    // The segments read as radio buttons, checked or not.
    QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(other);
    QVERIFY(a11y);
    QCOMPARE(a11y->role(), QAccessible::RadioButton);
    QVERIFY(a11y->state().checked);

    auto* toggle = view->findChild<qb::widgets::Switch*>();
    QVERIFY(toggle);
    const bool was = toggle->isChecked();
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Return);
    QCOMPARE(toggle->isChecked(), !was);
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(toggle->isChecked(), was);
  }

  // Clear usage history asks first, with the focus on Cancel; Enter there cancels.
  void destructiveConfirmationStartsOnCancel() {
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO tool_usage (tool_id, use_count) VALUES ('cron', 3)"));
    Window w(f, {1200, 800});
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.shell->navigate(QStringLiteral("/settings"));
    auto* view = qobject_cast<qb::shell::SettingsView*>(w.shell->currentView());
    view->clearHistoryButton()->setFocus();
    QTest::keyClick(view->clearHistoryButton(), Qt::Key_Return);  // Enter opens the bubble
    QTRY_VERIFY(view->confirmBubble());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view->confirmBubble()->cancelButton()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!view->confirmBubble());
    QCOMPARE(qb::stores::ToolboxStore::instance().recents().size(), 1);
  }

  // The collapse handle and the search boxes' clear buttons are named in the interface language.
  void shellControlsAreNamedInEveryLocale_data() {
    QTest::addColumn<QString>("locale");
    for (const QString& locale : qb::i18n::locales()) QTest::newRow(qPrintable(locale)) << locale;
  }
  void shellControlsAreNamedInEveryLocale() {
    QFETCH(QString, locale);
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO app_settings (key, value) VALUES ('appearance.locale', $1)"), {locale});
    Window w(f, {1200, 800});
    QToolButton* handle = w.shell->collapseHandle();
    const QString collapse = qb::i18n::text(locale, QStringLiteral("app.collapseMenu"));
    QCOMPARE(handle->accessibleName(), collapse);
    QCOMPARE(handle->toolTip(), collapse);
    if (locale != QLatin1String("en-US")) QVERIFY(collapse != QStringLiteral("Collapse menu"));
    QTest::mouseClick(handle, Qt::LeftButton);
    QCOMPARE(handle->accessibleName(), qb::i18n::text(locale, QStringLiteral("app.expandMenu")));
    QTest::mouseClick(handle, Qt::LeftButton);

    QStringList unnamed;
    for (QLineEdit* edit : w.window.findChildren<QLineEdit*>()) {
      if (!edit->isClearButtonEnabled()) continue;
      for (QToolButton* b : edit->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (b->accessibleName().isEmpty()) unnamed << edit->placeholderText();
      }
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
  }
};

QTEST_MAIN(UsabilityTest)
#include "usability_test.moc"
