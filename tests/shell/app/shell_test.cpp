// The shell in a window (offscreen): start-up overlay and Retry, the side menu's search and
// selection, routes, recorded uses and the title, the dashboard's sections, the settings view's
// shortcut, history and language rules, and text that fits at the minimum width in every locale.

#include <QFileInfo>
#include <QFile>
#include <QDir>
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QToolButton>
#include <QTreeWidget>

#include "../stores/shell_fixture.h"
#include "shell/app/app_shell.h"
#include "shell/app/mount.h"
#include "shell/app/side_menu.h"
#include "shell/app/startup_overlay.h"
#include "shell/catalogue/catalogue.h"
#include "shell/dashboard/dashboard_view.h"
#include "shell/i18n/localizer.h"
#include "shell/widgets/switch.h"
#include "shell/settings/settings_view.h"
#include "shell/widgets/confirm_bubble.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/toast.h"

using qb::shell::AppShell;
using qb::shell::DashboardView;
using qb::shell::SettingsView;
using qb::shell::ToolCard;
using qb::stores::AppStore;
using qb::stores::SettingsStore;
using qb::stores::ToolboxStore;
using qb::testing::ShellFixture;

namespace {

// A mounted shell in a window of the given size, started up.
struct Window {
  // The size defaults to 1200 by 800, and start = false skips both waits, so a test can look at
  // the shell while it is still initializing. The wait ends on an error phase as well as on ready,
  // which lets the tests of failed start-ups use the same constructor.
  explicit Window(ShellFixture& f, QSize size = {1200, 800}, bool start = true) {
    window.resize(size);
    // The window is mounted on the fixture's bridge, so tests declare the fixture first. Locals
    // are destroyed in reverse order, and the window is gone before the bridge it was given.
    qb::shell::mount(&window, *f.bridge, QStringLiteral("main"));
    // Mounting puts the AppShell in as the central widget. The window owns it, and this pointer is
    // a borrowed view that must not be deleted here.
    shell = qobject_cast<AppShell*>(window.centralWidget());
    window.show();
    if (start) {
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
    }
  }
  // Both accessors ask the shell afresh and give null when another kind of view is open, so a test
  // can use them as a check of the route. Don't keep the result across a navigation, because the
  // shell discards a view on leaving it.
  DashboardView* dashboard() const { return qobject_cast<DashboardView*>(shell->currentView()); }
  SettingsView* settings() const { return qobject_cast<SettingsView*>(shell->currentView()); }
  // Finds an item by the key stored in its data, which is a route such as "/format/json" or a
  // group such as "category:format". The walk also reaches items in closed groups, so a result
  // doesn't mean that the item is on screen.
  QTreeWidgetItem* menuItem(const QString& key) const {
    for (QTreeWidgetItemIterator it(shell->sideMenu()->tree()); *it; ++it) {
      if ((*it)->data(0, Qt::UserRole + 1).toString() == key) return *it;
    }
    return nullptr;
  }
  void clickMenu(const QString& key) const {
    QTreeWidget* tree = shell->sideMenu()->tree();
    QTreeWidgetItem* item = menuItem(key);
    QVERIFY2(item, qPrintable(key));
    // The click goes to the viewport at the item's rectangle, so the item has to be scrolled into
    // view first. Callers open a tool's group beforehand, either by clicking the group or by
    // searching.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
  }
  // One tool can have a card in several sections, for example under Recents and under its
  // category. The first visible one is returned, or null if there is none.
  ToolCard* card(const QString& toolId) const {
    for (ToolCard* c : shell->currentView()->findChildren<ToolCard*>()) {
      if (c->tool().id == toolId && c->isVisible()) return c;
    }
    return nullptr;
  }
  QMainWindow window;
  AppShell* shell = nullptr;
};

// Reads the count from the database and not from the store, with 0 for a tool that has no row. The
// store is updated before the row is written, so callers poll this with QTRY_COMPARE.
qint64 useCount(ShellFixture& f, const QString& id) {
  const QJsonArray rows = f.rows(QStringLiteral("SELECT use_count FROM tool_usage WHERE tool_id = $1"), {id});
  return rows.isEmpty() ? 0 : rows.at(0).toObject().value(QStringLiteral("use_count")).toInteger();
}

// The id has to be one from the catalogue, since the result of the lookup is dereferenced
// directly.
QString title(const char* id) { return qb::catalogue::toolTitle(*qb::catalogue::byId(QString::fromLatin1(id))); }

}  // namespace

// Qt Test runs the private slots one after another, and a slot ending in _data supplies the rows
// for the test it is named after. Each test builds its own fixture and window, but the stores, the
// toasts and the current locale are process-wide instances, so a test can't assume that they are
// untouched by the one before it.
class ShellTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and each data row. Some tests leave the locale at German or Japanese,
  // and the English texts compared in the others would fail without this reset.
  void init() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  // ----- start-up -----------------------------------------------------------------------------------

  void firstRunEndsOnTheDashboard() {
    ShellFixture f;
    Window w(f);
    QCOMPARE(AppStore::instance().phaseName(), QStringLiteral("ready"));
    QVERIFY(w.shell->overlay()->isHidden());
    QCOMPARE(w.shell->currentPath(), QStringLiteral("/"));
    QVERIFY(w.dashboard());
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Quillbench"));
    // Fresh start: no Favorites and no Recents; the six categories with all thirty tools.
    QCOMPARE(w.dashboard()->sectionTitles(),
             (QStringList{"Convert", "Format", "Generate", "Encode & Hash", "Text", "Cheat Sheets"}));
    // The sum counts cards and not distinct tools. It equals 30 here because there are no
    // Favorites or Recents to repeat a tool that its category already lists.
    int cards = 0;
    for (const QStringList& ids : w.dashboard()->sectionTools()) cards += ids.size();
    QCOMPARE(cards, 30);
  }

  void overlayShowsSpinnerWhileInitializing() {
    ShellFixture f;
    // With start = false the constructor returns without waiting on the event loop, so the
    // start-up sequence hasn't answered when the next checks run.
    Window w(f, {1200, 800}, false);
    // Before the sequence has answered, the overlay covers the shell.
    QCOMPARE(w.shell->overlay()->pageName(), QStringLiteral("initializing"));
    QVERIFY(!w.shell->sideMenu()->isEnabled() || !w.shell->sideMenu()->parentWidget()->isEnabled());
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
    QTRY_VERIFY(w.shell->overlay()->isHidden());
  }

  void modifiedMigrationShowsErrorNoticeAndRetryRunsAgain() {
    // The folder is shared with the fixture so that the same files outlive the first database
    // object and are found again at start-up.
    auto folder = std::make_shared<QTemporaryDir>();
    const QString table = QString::fromLatin1(qb::host::Database::migrationTable());
    {
      // Runs the real migrations once, then overwrites the recorded checksums with 48 zero bytes.
      // The next start-up compares them with its own and refuses the file. The inner scope ends
      // this connection before the fixture opens the same database.
      qb::host::Database earlier(folder->path(), {{QStringLiteral("sqlite:app.db"), qb::host::appMigrations()}});
      QVERIFY(!earlier.load(QStringLiteral("sqlite:app.db")).failed);
      earlier.execute(QStringLiteral("sqlite:app.db"),
                      QStringLiteral("UPDATE %1 SET checksum = zeroblob(48)").arg(table), {});
    }
    ShellFixture f(folder);
    Window w(f);
    QCOMPARE(AppStore::instance().phaseName(), QStringLiteral("error"));
    auto* overlay = w.shell->overlay();
    QCOMPARE(overlay->pageName(), QStringLiteral("error"));
    QCOMPARE(overlay->shownMessage(), QStringLiteral("migration 1 was previously applied but has been modified"));
    QCOMPARE(overlay->retryButton()->text(), QStringLiteral("Retry"));

    // Retry with the record unchanged: the sequence runs again and ends in the same notice.
    QSignalSpy phases(&AppStore::instance(), &AppStore::phaseChanged);
    // The spy was attached after the first failure, so it counts just the phase changes caused by
    // this click.
    QTest::mouseClick(overlay->retryButton(), Qt::LeftButton);
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
    QCOMPARE(phases.size(), 2);  // initializing, then error
    QCOMPARE(overlay->pageName(), QStringLiteral("error"));

    // With the record removed by hand the next Retry reaches the dashboard.
    {
      // The empty migration list means this connection brings none of its own to compare with the
      // altered record. Deleting the rows makes the next Retry see no migration as applied, so it
      // runs them again over the database as it stands.
      qb::host::Database repair(folder->path(), {});
      repair.load(QStringLiteral("sqlite:app.db"));
      repair.execute(QStringLiteral("sqlite:app.db"), QStringLiteral("DELETE FROM %1").arg(table), {});
    }
    QTest::mouseClick(overlay->retryButton(), Qt::LeftButton);
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
    QCOMPARE(AppStore::instance().phaseName(), QStringLiteral("ready"));
    QTRY_VERIFY(overlay->isHidden());
  }

  void damagedDatabaseCanBeSetAsideAndStartedFresh() {
    // A file that is not a database: Retry fails again and again, so the notice offers to rename the
    // file (with its journal) and start fresh. The offer depends on the failure's kind, not its text.
    auto folder = std::make_shared<QTemporaryDir>();
    // The loop writes app.db and app.db-journal. A run of 'x' bytes lacks the header that SQLite
    // expects, which gives the "file is not a database" failure, and the known content lets the
    // end of the test prove that the bytes were kept.
    for (const char* suffix : {"", "-journal"}) {
      QFile f(folder->path() + QStringLiteral("/app.db") + QLatin1String(suffix));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(QByteArray(4096, 'x'));
    }
    ShellFixture f(folder);
    Window w(f);
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
    auto* overlay = w.shell->overlay();
    QCOMPARE(overlay->pageName(), QStringLiteral("error"));
    QCOMPARE(overlay->shownMessage(), QStringLiteral("error returned from database: file is not a database"));
    QVERIFY(overlay->setAsideButton()->isVisible());
    QCOMPARE(overlay->setAsideButton()->text(), QStringLiteral("Rename it and start fresh"));

    // One click does both steps: it renames the damaged file and runs the start-up sequence again,
    // which then creates a new app.db in the same folder.
    QTest::mouseClick(overlay->setAsideButton(), Qt::LeftButton);
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
    QCOMPARE(AppStore::instance().phaseName(), QStringLiteral("ready"));
    QTRY_VERIFY(overlay->isHidden());
    // Nothing deleted: the damaged file is beside the fresh one under a new name.
    const QStringList kept = QDir(folder->path()).entryList({QStringLiteral("app.db.damaged-*")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QVERIFY(QFileInfo::exists(folder->path() + QLatin1Char('/') + kept.first() + QStringLiteral("-journal")) ||
            !QFileInfo::exists(folder->path() + QStringLiteral("/app.db-journal")));
    // Comparing the content shows that the original file was moved as it was, and that the new
    // name doesn't belong to a freshly written one.
    QFile moved(folder->path() + QLatin1Char('/') + kept.first());
    QVERIFY(moved.open(QIODevice::ReadOnly));
    QCOMPARE(moved.readAll(), QByteArray(4096, 'x'));
  }

  void otherStartupErrorsOfferOnlyRetry() {
    auto folder = std::make_shared<QTemporaryDir>();
    {
      // Here the database can be read and just its migration record is altered, so the failure is
      // of another kind than a damaged file, although both end on the error page.
      qb::host::Database earlier(folder->path(), {{QStringLiteral("sqlite:app.db"), qb::host::appMigrations()}});
      QVERIFY(!earlier.load(QStringLiteral("sqlite:app.db")).failed);
      earlier.execute(QStringLiteral("sqlite:app.db"),
                      QStringLiteral("UPDATE %1 SET checksum = zeroblob(48)").arg(QString::fromLatin1(qb::host::Database::migrationTable())), {});
    }
    ShellFixture f(folder);
    Window w(f);
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
    QCOMPARE(w.shell->overlay()->pageName(), QStringLiteral("error"));
    // This check also gives the next one its meaning. A widget on a hidden page is not visible
    // either, so Retry being visible proves that the page is shown and that the other button is
    // really withheld.
    QVERIFY(w.shell->overlay()->retryButton()->isVisible());
    QVERIFY(!w.shell->overlay()->setAsideButton()->isVisible());
  }

  void errorWithoutARecordShowsTheWarning() {
    ShellFixture f;
    Window w(f);
    auto& app = AppStore::instance();
    app.resetForTests();  // no record
    // Setting the phase by hand reaches the error state without a failed start-up, so there is no
    // message to show. The checks follow without a wait, so the overlay has to react to the phase
    // change at once.
    app.setPhaseForTests(AppStore::Phase::Error);
    QCOMPARE(w.shell->overlay()->pageName(), QStringLiteral("warning"));
    QVERIFY(w.shell->overlay()->shownMessage().isEmpty());
    QVERIFY(!w.shell->overlay()->retryButton()->isVisible());
    QVERIFY(!w.shell->collapseHandle()->isVisible());
  }

  // ----- side menu ----------------------------------------------------------------------------------

  void menuSearch_data() {
    // The keys column lists the expected rows from top to bottom, each matching group followed by
    // its matching tools. The dashboard and settings entries stay in the list whatever the query
    // is.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("expanded");
    QTest::newRow("md") << "md"
                        << QStringList{"/", "category:convert", "/convert/markdown-html", "category:encode",
                                       "/encode/md5", "category:docs", "/docs/markdown", "/settings"}
                        << QStringList{"category:convert", "category:encode", "category:docs"};
    QTest::newRow("json") << "json" << QStringList{"/", "category:format", "/format/json", "/settings"}
                          << QStringList{"category:format"};
    QTest::newRow("nothing") << "zzzz-nothing" << QStringList{"/", "/settings"} << QStringList{};
    // Three blanks count as no search. The empty key list tells the test to skip the exact
    // comparison and to check the number of rows instead.
    QTest::newRow("blanks") << "   " << QStringList{} << QStringList{};
  }
  void menuSearch() {
    QFETCH(QString, query);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, expanded);
    ShellFixture f;
    Window w(f);
    auto* menu = w.shell->sideMenu();
    QVERIFY(menu->expandedGroups().isEmpty());  // at first no group is open
    QTest::keyClicks(menu->searchBox(), query);
    if (!keys.isEmpty()) QCOMPARE(menu->visibleKeys(), keys);
    if (query.trimmed().isEmpty()) {
      // 30 tools, 6 groups and 2 fixed entries make 38. No group is open in this case, so
      // visibleKeys() also counts tools inside closed groups: it lists what the filter lets
      // through, not what is on screen.
      QCOMPARE(menu->visibleKeys().size(), 30 + 6 + 2);
    }
    QCOMPARE(menu->expandedGroups(), expanded);
    // Clearing the search keeps the groups open.
    menu->searchBox()->clear();
    // For "json" this means that category:format is still open after the box is cleared, so the
    // user keeps sight of the tool that was found.
    for (const QString& group : expanded) QVERIFY(menu->expandedGroups().contains(group));
  }

  void menuNavigatesAndShowsTheSelection() {
    ShellFixture f;
    Window w(f);
    auto* menu = w.shell->sideMenu();
    QCOMPARE(menu->tree()->currentItem()->data(0, Qt::UserRole + 1).toString(), QStringLiteral("/"));
    // A group only opens or closes.
    w.clickMenu(QStringLiteral("category:format"));
    QCOMPARE(w.shell->currentPath(), QStringLiteral("/"));
    QVERIFY(menu->expandedGroups().contains(QStringLiteral("category:format")));
    w.clickMenu(QStringLiteral("/format/json"));
    QCOMPARE(w.shell->currentPath(), QStringLiteral("/format/json"));
    QVERIFY(w.menuItem(QStringLiteral("/format/json"))->isSelected());
    // A tool's page puts its title before the program's name. The settings page, checked at the
    // end, shows the program's name alone.
    QCOMPARE(w.window.windowTitle(), title("json-format") + QStringLiteral(" \u00b7 Quillbench"));
    // Choosing the current item again does nothing (no second use).
    QSignalSpy navigated(w.shell, &AppShell::navigated);
    w.clickMenu(QStringLiteral("/format/json"));
    QCOMPARE(navigated.size(), 0);
    w.clickMenu(QStringLiteral("/settings"));
    QVERIFY(w.settings());
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Quillbench"));
  }

  void collapsedMenuShowsIconsAndFlyouts() {
    ShellFixture f;
    Window w(f);
    auto* menu = w.shell->sideMenu();
    QTest::mouseClick(w.shell->collapseHandle(), Qt::LeftButton);
    QVERIFY(menu->collapsed());
    QCOMPARE(menu->width(), 64);
    QVERIFY(!menu->searchBox()->isVisible());
    // A group opens its tools in a flyout; choosing one navigates and marks the group.
    auto findFormat = [menu]() -> QToolButton* {
      // The strip's buttons share one object name and are told apart by the menuKey property,
      // which uses the same keys as the tree. The visibility check skips buttons that exist but
      // are not shown yet, so the caller can poll until the strip has appeared.
      for (auto* button : menu->findChildren<QToolButton*>(QStringLiteral("menuStripButton"))) {
        if (button->property("menuKey").toString() == QLatin1String("category:format") && button->isVisible()) return button;
      }
      return nullptr;
    };
    QTRY_VERIFY(findFormat());
    QToolButton* format = findFormat();
    QCOMPARE(format->accessibleName(), QStringLiteral("Format"));
    QStringList offered;
    // The timer has to be armed before the click. If the flyout runs its own event loop, the click
    // doesn't return until the flyout closes, and this lambda is what reads and closes it. Should
    // no popup be open, the list stays empty and the checks below fail.
    QTimer::singleShot(50, this, [&offered] {
      auto* flyout = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!flyout) return;
      for (QAction* action : flyout->actions()) offered << action->text();
      // Index 1 is the second tool of the group, the SQL formatter. Picking another than the first
      // shows that the chosen action decides the route.
      flyout->actions().at(1)->trigger();
      flyout->close();
    });
    QTest::mouseClick(format, Qt::LeftButton);
    QTRY_COMPARE(w.shell->currentPath(), QStringLiteral("/format/sql"));
    QCOMPARE(offered.size(), 6);
    QCOMPARE(offered.first(), title("json-format"));
    // The strip has no button for a single tool within a group, so the group's own button carries
    // the mark of the current route.
    QTRY_VERIFY(format->isChecked());
    QTest::mouseClick(w.shell->collapseHandle(), Qt::LeftButton);
    QCOMPARE(menu->width(), 232);
    QVERIFY(w.menuItem(QStringLiteral("/format/sql"))->isSelected());
  }

  void collapsedMenuButtonsFollowTheAccessibleToggleAction() {
    // The strip's buttons are checkable, so a screen reader offers them a toggle action, which emits
    // toggled() and not clicked(): it must navigate like a click.
    ShellFixture f;
    Window w(f);
    auto* menu = w.shell->sideMenu();
    QTest::mouseClick(w.shell->collapseHandle(), Qt::LeftButton);
    auto findKey = [menu](const QString& key) -> QToolButton* {
      for (auto* button : menu->findChildren<QToolButton*>(QStringLiteral("menuStripButton"))) {
        if (button->property("menuKey").toString() == key && button->isVisible()) return button;
      }
      return nullptr;
    };
    QTRY_VERIFY(findKey(QStringLiteral("/settings")));
    QToolButton* settings = findKey(QStringLiteral("/settings"));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(settings);
    QVERIFY(iface && iface->actionInterface());
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(w.shell->currentPath(), QStringLiteral("/settings"));
    QVERIFY(settings->isChecked());
    // Toggling the current one again leaves it current and marked.
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // On a checkable button outside an exclusive group, a toggle clears the check mark. The menu
    // has to keep or restore it, or the current page would appear unmarked.
    QCOMPARE(w.shell->currentPath(), QStringLiteral("/settings"));
    QVERIFY(settings->isChecked());
    QToolButton* dashboard = findKey(QStringLiteral("/"));
    QVERIFY(dashboard && !dashboard->isChecked());
    QAccessible::queryAccessibleInterface(dashboard)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(w.shell->currentPath(), QStringLiteral("/"));
    // The mark has to move with the route: setting it on the new button is not enough, the old one
    // must lose it too.
    QVERIFY(dashboard->isChecked() && !settings->isChecked());
  }

  void viewIsCreatedOnOpenAndDiscardedOnLeave() {
    ShellFixture f;
    Window w(f);
    // A QPointer turns null when its widget is destroyed, so isNull() proves that the view was
    // deleted and not merely hidden or replaced. The checks poll because the deletion may be
    // deferred to the event loop.
    QPointer<QWidget> dashboard = w.shell->currentView();
    w.shell->navigate(QStringLiteral("/encode/base64"));
    QTRY_VERIFY(dashboard.isNull());
    QPointer<QWidget> tool = w.shell->currentView();
    QVERIFY(tool);
    w.shell->navigate(QStringLiteral("/nowhere"));  // no catch-all: an empty content area
    QTRY_VERIFY(tool.isNull());
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Quillbench"));
    // For an unknown route currentView() still returns a widget, just one without children, so
    // code that dereferences it keeps working.
    QVERIFY(w.shell->currentView()->findChildren<QWidget*>().isEmpty());
  }

  void localeSwitchChangesTheMenuButNotTheTitle() {
    ShellFixture f;
    Window w(f);
    w.shell->navigate(QStringLiteral("/format/json"));
    const QString englishTitle = w.window.windowTitle();
    SettingsStore::instance().setLocale(QStringLiteral("de-DE"));
    QCOMPARE(w.menuItem(QStringLiteral("/settings"))->text(0), qb::i18n::text("de-DE", "app.settings"));
    QCOMPARE(w.window.windowTitle(), englishTitle);  // until the next navigation
    w.shell->navigate(QStringLiteral("/format/sql"));
    QCOMPARE(w.window.windowTitle(), qb::i18n::text("de-DE", "tools.sql-format.title") + QStringLiteral(" \u00b7 Quillbench"));
    // The names are compared through QLocale because it writes the locale as de_DE, with an
    // underscore, while the settings use de-DE.
    QCOMPARE(w.window.locale().name(), QLocale(QStringLiteral("de-DE")).name());
  }

  // ----- uses and the dashboard ---------------------------------------------------------------------

  void menuThenCardRecordsTwoUses() {
    ShellFixture f;
    Window w(f);
    // The search opens the tool's group, which clickMenu() needs in order to find the item on
    // screen.
    QTest::keyClicks(w.shell->sideMenu()->searchBox(), QStringLiteral("base64"));
    w.clickMenu(QStringLiteral("/encode/base64"));
    QCOMPARE(w.shell->currentPath(), QStringLiteral("/encode/base64"));
    w.clickMenu(QStringLiteral("/"));
    ToolCard* card = w.card(QStringLiteral("base64"));
    QVERIFY(card);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Return);  // the keyboard opens a card too
    QCOMPARE(w.shell->currentPath(), QStringLiteral("/encode/base64"));
    // The menu click makes the count 1, going back to the dashboard adds nothing, and the card
    // makes it 2. The store has this at once, while the database row follows later and is polled
    // for.
    QCOMPARE(ToolboxStore::instance().recents().first(), (qb::stores::RecentUse{"base64", 2}));
    QTRY_COMPARE(useCount(f, QStringLiteral("base64")), 2);
  }

  // Opening a view from the menu or a card puts the keyboard into it: the tool's first text input,
  // the dashboard's search, or the settings view itself (Tab then walks its controls); the menu's
  // search box is still reached with Shift+Tab.
  void openingAViewMovesTheFocusIntoIt() {
    ShellFixture f;
    Window w(f);
    // QApplication::focusWidget() is null unless a window of the program is active, so the focus
    // checks below depend on this activation.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QLineEdit* search = w.shell->sideMenu()->searchBox();
    auto inView = [&w] {
      QWidget* focus = QApplication::focusWidget();
      // The view itself counts as well as its children, because the settings view takes the focus
      // directly.
      return focus && (focus == w.shell->currentView() || w.shell->currentView()->isAncestorOf(focus));
    };

    // Typing in the menu's search, then a click on the tool.
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("json"));
    w.clickMenu(QStringLiteral("/format/json"));
    QCOMPARE(w.shell->currentPath(), QStringLiteral("/format/json"));
    QVERIFY(inView());
    auto* edit = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    // A read-only text box could have the same class, so the type alone wouldn't prove that the
    // input has the focus.
    QVERIFY2(edit && !edit->isReadOnly(), "the JSON input takes the keyboard");
    QTest::keyClicks(edit, QStringLiteral("x"));
    // The search box still holding "json" shows that the typed letter went to the tool and to no
    // other place.
    QVERIFY(search->text() == QStringLiteral("json"));
    QVERIFY(edit->toPlainText().contains(QLatin1Char('x')));

    // Keyboard only: search, Tab into the menu, Down to the tool, Enter.
    search->setFocus();
    search->clear();
    QTest::keyClicks(search, QStringLiteral("md5"));
    QTest::keyClick(search, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.shell->sideMenu()->tree());
    QTreeWidget* tree = w.shell->sideMenu()->tree();
    // Setting the current item stands in for the Down key, so the test doesn't depend on how many
    // rows lie between. The Return key that follows is what opens the tool.
    tree->setCurrentItem(w.menuItem(QStringLiteral("/encode/md5")));
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(w.shell->currentPath(), QStringLiteral("/encode/md5"));
    QVERIFY(inView());
    QVERIFY(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()));
    // Shift+Tab leads back out of the view to the menu and its search box.
    bool reached = false;
    // Each key goes to whichever widget has the focus at that moment, as it would for a user. The
    // limit of 40 steps ends the loop if the focus circles without reaching the search box.
    for (int i = 0; i < 40 && !reached; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      reached = QApplication::focusWidget() == search;
    }
    QVERIFY2(reached, "Shift+Tab reaches the menu's search box");

    // The dashboard from the menu: its search box; a card opened by the keyboard: the tool.
    w.clickMenu(QStringLiteral("/"));
    QCOMPARE(QApplication::focusWidget(), w.dashboard()->searchBox());
    ToolCard* card = w.card(QStringLiteral("json-format"));
    card->setFocus();
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(w.shell->currentPath(), QStringLiteral("/format/json"));
    QVERIFY(qobject_cast<QPlainTextEdit*>(QApplication::focusWidget()));

    // The settings view takes the focus itself (no text to type there); Tab goes to its first control.
    w.clickMenu(QStringLiteral("/settings"));
    QCOMPARE(QApplication::focusWidget(), w.shell->currentView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(inView());
    QCOMPARE(QApplication::focusWidget(), w.settings()->themeButton(QStringLiteral("light")));

    // A navigation the user did not make (start-up, tests, the title) leaves the focus alone.
    search->setFocus();
    w.shell->navigate(QStringLiteral("/format/json"));
    QCOMPARE(QApplication::focusWidget(), search);
  }

  void recentsShowEightCardsAfterElevenTools() {
    ShellFixture f;
    Window w(f);
    const auto& tools = qb::catalogue::tools();
    for (int i = 0; i < 11; ++i) w.shell->navigate(tools.at(static_cast<size_t>(i)).path);
    w.shell->navigate(QStringLiteral("/"));
    // Three limits apply to the same eleven uses: the store keeps the latest 10, the dashboard
    // shows 8 of those, and the table keeps a row for all 11. The last tool opened has index 10
    // and comes first.
    QCOMPARE(ToolboxStore::instance().recents().size(), 10);
    const QStringList titles = w.dashboard()->sectionTitles();
    QCOMPARE(titles.at(0), QStringLiteral("Recents"));
    const QStringList recent = w.dashboard()->sectionTools().at(0);
    QCOMPARE(recent.size(), 8);
    QCOMPARE(recent.first(), tools.at(10).id);  // most recent first
    QTRY_COMPARE(f.rows(QStringLiteral("SELECT tool_id FROM tool_usage")).size(), 11);
  }

  void dashboardSectionsFollowTheStores() {
    ShellFixture f;
    // The rows are written before the window exists, because start-up is when the stores read
    // them. Favorites are ordered newest first, so the retired tool would lead the list if it
    // weren't skipped, leaving uuid before md5.
    f.sql(QStringLiteral("INSERT INTO favorites (tool_id, created_at) VALUES ('retired-tool', '2024-01-03 00:00:00'), "
                         "('uuid', '2024-01-02 00:00:00'), ('md5', '2024-01-01 00:00:00')"));
    Window w(f);
    QCOMPARE(w.dashboard()->sectionTitles().at(0), QStringLiteral("Favorites"));
    QCOMPARE(w.dashboard()->sectionTools().at(0), (QStringList{"uuid", "md5"}));  // unknown id skipped
    // Favorites and the six categories make 7. Nothing has been used yet, so there is no Recents
    // section.
    QCOMPARE(w.dashboard()->sectionTitles().size(), 7);
  }

  void dashboardSearch_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("notice");
    QTest::newRow("base") << "base" << QString::fromUtf8("Result · 1") << QStringList{"base64"} << false;
    // A search without a match still yields one section, with a count of 0 and an empty tool list,
    // and the notice is shown in addition.
    QTest::newRow("nothing") << "qqqq" << QString::fromUtf8("Result · 0") << QStringList{} << true;
    QTest::newRow("http") << "http" << QString::fromUtf8("Result · 2") << QStringList{"doc-http", "doc-curl"} << false;
  }
  void dashboardSearch() {
    QFETCH(QString, query);
    QFETCH(QString, heading);
    QFETCH(QStringList, ids);
    QFETCH(bool, notice);
    ShellFixture f;
    // The favorite gives the dashboard a seventh section, so the test can show that a search
    // replaces Favorites too and that clearing brings it back.
    f.sql(QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('uuid')"));
    Window w(f);
    QTest::keyClicks(w.dashboard()->searchBox(), query);
    QCOMPARE(w.dashboard()->sectionTitles(), QStringList{heading});
    QCOMPARE(w.dashboard()->sectionTools().at(0), ids);
    QCOMPARE(w.dashboard()->showsNoResults(), notice);
    // Clearing brings favourites and categories back.
    w.dashboard()->searchBox()->clear();
    QCOMPARE(w.dashboard()->sectionTitles().size(), 7);
    // Leaving the dashboard discards the search text.
    QTest::keyClicks(w.dashboard()->searchBox(), query);
    w.shell->navigate(QStringLiteral("/settings"));
    w.shell->navigate(QStringLiteral("/"));
    // The shell built a new dashboard for this visit, so the text typed into the old one is gone
    // with that view.
    QVERIFY(w.dashboard()->searchBox()->text().isEmpty());
  }

  // ----- settings view ------------------------------------------------------------------------------

  void invalidAcceleratorWarnsWithoutRegistering() {
    ShellFixture f;
    Window w(f);
    w.shell->navigate(QStringLiteral("/settings"));
    SettingsView* view = w.settings();
    QSignalSpy toasts(&qb::widgets::Toasts::instance(), &qb::widgets::Toasts::shown);
    // The text names modifiers but no key, so it is turned down before the system is asked. That
    // is why the list of registration calls stays empty and the toast is a warning, while a
    // refusal by the system shows the same words as an error.
    view->acceleratorEdit()->setText(QStringLiteral("Alt+Shift"));
    QTest::mouseClick(view->shortcutSwitch(), Qt::LeftButton);  // on: applies at once
    QTRY_COMPARE(toasts.size(), 1);
    QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Registration failed, try another combination"));
    QCOMPARE(toasts.at(0).at(1).value<qb::widgets::ToastKind>(), qb::widgets::ToastKind::Warning);
    QVERIFY(f.shortcuts->calls.isEmpty());
    QCOMPARE(SettingsStore::instance().shortcutEnabled(), false);
  }

  void applyReportsSuccessAndRefusal() {
    ShellFixture f;
    Window w(f);
    w.shell->navigate(QStringLiteral("/settings"));
    SettingsView* view = w.settings();
    QSignalSpy toasts(&qb::widgets::Toasts::instance(), &qb::widgets::Toasts::shown);
    QVERIFY(!view->applyButton()->isEnabled());  // disabled while the switch is off
    QTest::mouseClick(view->shortcutSwitch(), Qt::LeftButton);
    QTRY_COMPARE(toasts.size(), 1);
    QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Shortcut updated"));
    // Switching on registers the combination already in the field, so the first registration needs
    // no click on Apply.
    QCOMPARE(f.shortcuts->calls, QStringList{"register Alt+Shift+D"});

    f.shortcuts->refused.insert(QStringLiteral("Ctrl+Alt+K"));
    view->acceleratorEdit()->setText(QStringLiteral("  Ctrl+Alt+K "));
    QVERIFY(view->applyButton()->isEnabled());
    QTest::mouseClick(view->applyButton(), Qt::LeftButton);
    // The click returns before the registration has answered, so the view is still applying here.
    // The flag has to drop again after a failure, which is polled for below.
    QVERIFY(view->applying());
    QTRY_COMPARE(toasts.size(), 2);
    QCOMPARE(toasts.at(1).at(0).toString(), QStringLiteral("Registration failed, try another combination"));
    QCOMPARE(toasts.at(1).at(1).value<qb::widgets::ToastKind>(), qb::widgets::ToastKind::Error);
    QTRY_VERIFY(!view->applying());
    QCOMPARE(f.shortcuts->calls.last(), QStringLiteral("register Ctrl+Alt+K"));  // trimmed
    // A refused change leaves the last working combination in the store, so the rejected text
    // exists in the field alone until the view is closed.
    QCOMPARE(SettingsStore::instance().shortcutAccelerator(), QStringLiteral("Alt+Shift+D"));
    // Reopening shows the store's values again.
    w.shell->navigate(QStringLiteral("/"));
    w.shell->navigate(QStringLiteral("/settings"));
    QCOMPARE(w.settings()->acceleratorEdit()->text(), QStringLiteral("Alt+Shift+D"));
  }

  void clearHistoryAsksThenShowsCleared() {
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO tool_usage (tool_id, use_count) VALUES ('cron', 3)"));
    f.sql(QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('uuid')"));
    Window w(f);
    w.shell->navigate(QStringLiteral("/settings"));
    SettingsView* view = w.settings();
    QCOMPARE(view->favoritesCount(), QStringLiteral("1"));
    QCOMPARE(view->versionText(), QStringLiteral("v0.1.0"));
    QVERIFY(!view->platformText().isEmpty());
    QSignalSpy toasts(&qb::widgets::Toasts::instance(), &qb::widgets::Toasts::shown);

    // Cancel closes the bubble and clears nothing.
    QTest::mouseClick(view->clearHistoryButton(), Qt::LeftButton);
    QTRY_VERIFY(view->confirmBubble());
    // This pointer is good until the bubble closes. The view then reports null, and the second
    // round below asks for the bubble again.
    qb::widgets::ConfirmBubble* bubble = view->confirmBubble();
    QCOMPARE(bubble->text(), QStringLiteral("Clear all usage history? Favorites are not affected."));
    QCOMPARE(bubble->cancelButton()->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(bubble->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!view->confirmBubble());
    QCOMPARE(ToolboxStore::instance().recents().size(), 1);

    QTest::mouseClick(view->clearHistoryButton(), Qt::LeftButton);
    QTRY_VERIFY(view->confirmBubble());
    QCOMPARE(view->confirmBubble()->confirmButton()->text(), QStringLiteral("Confirm"));
    QTest::mouseClick(view->confirmBubble()->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(toasts.size(), 1);
    QCOMPARE(toasts.at(0).at(0).toString(), QStringLiteral("Cleared"));
    QVERIFY(ToolboxStore::instance().recents().isEmpty());
    // Read without polling, because the toast has already been seen: "Cleared" may appear only
    // after the rows are really gone.
    QCOMPARE(f.rows(QStringLiteral("SELECT * FROM tool_usage")).size(), 0);
    QCOMPARE(view->favoritesCount(), QStringLiteral("1"));
  }

  // A screen reader reads each About value by its text, with the caption as its description, in the
  // interface language; the favourites count reads its new number after a star.
  void aboutValuesReadAsTheirValues() {
    ShellFixture f;
    Window w(f);
    w.shell->navigate(QStringLiteral("/settings"));
    SettingsView* view = w.settings();
    auto spoken = [view](const char* captionKey) -> QStringList {
      // The label is found by its description, which must equal the caption in the current
      // language. A description left in the old language after a switch would therefore find no
      // label, and the comparison would fail on an empty list.
      const QString caption = qb::i18n::tr(QString::fromLatin1(captionKey));
      for (QLabel* label : view->findChildren<QLabel*>()) {
        if (label->accessibleDescription() != caption) continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
        return {a->text(QAccessible::Name), a->text(QAccessible::Description), label->text()};
      }
      return {};
    };
    QCOMPARE(spoken("settings.version"), (QStringList{"v0.1.0", "Version", "v0.1.0"}));
    const QString platform = view->platformText();
    QCOMPARE(spoken("settings.platform"), (QStringList{platform, "Platform", platform}));
    QCOMPARE(spoken("app.favorites"), (QStringList{"0", "Favorites", "0"}));
    ToolboxStore::instance().toggleFavorite(QStringLiteral("uuid"));
    // value(0) gives an empty string when the list is empty, so polling goes on where at(0) would
    // stop the program. The star is set through the store, which shows that the open view follows
    // it.
    QTRY_COMPARE(spoken("app.favorites").value(0), QStringLiteral("1"));
    SettingsStore::instance().setLocale(QStringLiteral("de-DE"));
    QCOMPARE(spoken("settings.platform"), (QStringList{platform, qb::i18n::text("de-DE", "settings.platform"), platform}));
  }

  void themeAndLanguageApplyAtOnce() {
    ShellFixture f;
    Window w(f);
    w.shell->navigate(QStringLiteral("/settings"));
    SettingsView* view = w.settings();
    QTest::mouseClick(view->themeButton(QStringLiteral("dark")), Qt::LeftButton);
    QCOMPARE(SettingsStore::instance().theme(), QStringLiteral("dark"));
    QVERIFY(qb::widgets::darkThemeActive());
    // The store and the look change at once, but the setting reaches the database later and has to
    // be polled for.
    QTRY_COMPARE(f.setting(QStringLiteral("appearance.theme")), QStringLiteral("dark"));
    QTest::mouseClick(view->themeButton(QStringLiteral("light")), Qt::LeftButton);
    QVERIFY(!qb::widgets::darkThemeActive());

    QComboBox* language = view->languageBox();
    QCOMPARE(language->count(), 9);
    QCOMPARE(language->itemText(3), QStringLiteral("日本語"));
    language->setCurrentIndex(3);
    // setCurrentIndex() doesn't emit activated(), which Qt reserves for a choice made by the user.
    // The test sends the signal itself to stand for that choice.
    emit language->activated(3);
    QCOMPARE(qb::i18n::CurrentLocale::instance().code(), QStringLiteral("ja-JP"));
    QCOMPARE(w.menuItem(QStringLiteral("/"))->text(0), qb::i18n::text("ja-JP", "app.dashboard"));
    QVERIFY(view->findChildren<QLabel*>().size() > 0);
    bool found = false;
    // The settings view is still the same object, so finding the Japanese caption proves that an
    // open view changes its texts in place.
    for (QLabel* label : view->findChildren<QLabel*>()) found = found || label->text() == qb::i18n::text("ja-JP", "settings.appearance");
    QVERIFY(found);
    QTRY_COMPARE(f.setting(QStringLiteral("appearance.locale")), QStringLiteral("ja-JP"));
  }

  // ----- text fits at the minimum width -------------------------------------------------------------

  void noTextIsClippedAt960_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("route");
    for (const QString& locale : qb::i18n::locales()) {
      for (const char* route : {"/", "/settings"}) {
        QTest::newRow(qPrintable(locale + QLatin1Char(' ') + QLatin1String(route))) << locale << QString::fromLatin1(route);
      }
    }
  }
  void noTextIsClippedAt960() {
    QFETCH(QString, locale);
    QFETCH(QString, route);
    ShellFixture f;
    // Stored before start-up, so the shell comes up in this language as it would for a returning
    // user, in place of the en-US that init() has set.
    f.sql(QStringLiteral("INSERT INTO app_settings (key, value) VALUES ('appearance.locale', $1)"), {locale});
    Window w(f, {960, 640});
    w.shell->navigate(route);
    QWidget* root = &w.window;
    // The layout follows the locale's font a moment after start-up: measure once it has settled.
    auto findClipped = [root] {
      QStringList clipped;
      for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->width() <= 0) continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
          // Labels without text and labels that show a picture have nothing to measure.
          if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
          const QRect area = label->contentsRect();
          // A wrapping label runs out of height and a single-line label out of width, so each is
          // measured in its own direction. One pixel is allowed for rounding: with 120 pixels of
          // room, a text of 121 passes and one of 122 is reported.
          if (label->wordWrap()) {
            if (label->heightForWidth(area.width()) > label->height() + 1) clipped << label->text();
          } else if (label->fontMetrics().horizontalAdvance(label->text()) > area.width() + 1) {
            clipped << label->text();
          }
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
          // A placeholder must fit beside the glyph and the clear button.
          if (edit->text().isEmpty() && !edit->placeholderText().isEmpty()) {
            const QMargins margins = edit->textMargins();
            // In a box 200 pixels wide with text margins of 24 on both sides, 200 - 48 - 16 leaves
            // 136 pixels for the placeholder. It is measured just while the box is empty, since
            // typed text replaces it.
            const int room = edit->width() - margins.left() - margins.right() - 16;
            if (edit->fontMetrics().horizontalAdvance(edit->placeholderText()) > room) clipped << edit->placeholderText();
          }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
          // A tool card is a button as well, but its title wraps, so comparing one-line widths
          // would report it wrongly. Cards are measured in the loop below.
          if (qobject_cast<ToolCard*>(button) || button->text().isEmpty()) continue;
          if (button->sizeHint().width() > button->width() + 1) clipped << button->text();
        }
      }
      // The cards' titles wrap and their descriptions are cut to two lines by design; check that a
      // card is tall enough for its wrapped title.
      for (ToolCard* card : root->findChildren<ToolCard*>()) {
        if (!card->isVisible()) continue;
        if (card->heightForWidth(card->width()) > card->height() + 1) clipped << card->text();
        // A title wraps between words (or ideographs), never inside a word.
        QTextLayout layout(card->text(), card->titleFont());
        QTextOption option;
        // This mode breaks inside a word when the word alone is wider than the line, which is the
        // very case the test wants to notice. Plain word wrapping would let the word run over the
        // edge and hide it.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, card->text());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
          line.setLineWidth(card->titleTextWidth());
          // The end of a line includes its trailing space. "Hash Generator" broken after "Hash "
          // ends at 5, a permitted break, while a break after "Hash Gener" ends at 10, inside a
          // word, and is reported. The last line ends at the text's size and is left out.
          const qsizetype end = line.textStart() + line.textLength();
          breaks.setPosition(end);
          if (end < card->text().size() && !breaks.isAtBoundary()) clipped << card->text() + QStringLiteral(" (broken inside a word)");
        }
        layout.endLayout();
      }
      return clipped;
    };
    // Measures again until nothing is clipped or two seconds have passed. On failure the message
    // lists the clipped texts, so the row's name and the message together tell the language, the
    // page and the text.
    QTRY_VERIFY2_WITH_TIMEOUT(findClipped().isEmpty(), qPrintable(findClipped().join(QStringLiteral(" | "))), 2000);
  }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
