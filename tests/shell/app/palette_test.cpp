// The command palette and the window's shortcuts: the palette's order of matches, opening a tool
// with the keyboard alone (and its use recorded), Escape, and Ctrl+L, Ctrl+, and Ctrl+1.

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>

#include "../stores/shell_fixture.h"
#include "shell/app/app_shell.h"
#include "shell/app/command_palette.h"
#include "shell/app/mount.h"
#include "shell/app/palette_match.h"
#include "shell/app/side_menu.h"
#include "shell/catalogue/catalogue.h"

using qb::shell::AppShell;
using qb::stores::ToolboxStore;
using qb::testing::ShellFixture;

namespace {

QStringList matchPaths(const QString& query, const QString& locale = QStringLiteral("en-US")) {
  const auto entries = qb::shell::paletteEntries(locale);
  QStringList out;
  for (int i : qb::shell::paletteMatches(entries, query)) out << entries[static_cast<std::size_t>(i)].path;
  return out;
}

}  // namespace

class PaletteTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  void matchOrder_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("firstPaths");
    // Scattered letters, each group in catalogue order: JSON Formatter before JavaScript Formatter.
    QTest::newRow("scattered") << "jf" << "en-US" << QStringList{"/format/json", "/format/js"};
    // A word start beats a contiguous match inside a word ("form" starts "Formatter" and "format").
    QTest::newRow("word start first") << "base" << "en-US" << QStringList{"/encode/base64"};
    QTest::newRow("id") << "url-codec" << "en-US" << QStringList{"/encode/url"};
    QTest::newRow("dashboard") << "dash" << "en-US" << QStringList{"/"};
    QTest::newRow("settings") << "settings" << "en-US" << QStringList{"/settings"};
    QTest::newRow("japanese title") << "ダッシュ" << "ja-JP" << QStringList{"/"};
    QTest::newRow("nothing") << "zzqqxx" << "en-US" << QStringList{};
  }
  void matchOrder() {
    QFETCH(QString, query);
    QFETCH(QString, locale);
    QFETCH(QStringList, firstPaths);
    const QStringList got = matchPaths(query, locale);
    QCOMPARE(got.mid(0, firstPaths.size()), firstPaths);
    if (firstPaths.isEmpty()) QVERIFY(got.isEmpty());
  }

  void blankQueryListsEverything() { QCOMPARE(matchPaths(QStringLiteral("  ")).size(), 32); }

  void keyboardOpensAToolAndRecordsItsUse() {
    ShellFixture f;
    QMainWindow window;
    window.resize(1200, 800);
    qb::shell::mount(&window, *f.bridge, QStringLiteral("main"));
    auto* shell = qobject_cast<AppShell*>(window.centralWidget());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());

    // Ctrl+K even from a line edit (which would keep Ctrl+K for itself otherwise).
    shell->sideMenu()->searchBox()->setFocus();
    QTest::keyClick(shell->sideMenu()->searchBox(), Qt::Key_K, Qt::ControlModifier);
    auto* palette = shell->palette();
    QVERIFY(palette->isVisible());
    QVERIFY(palette->searchField()->hasFocus());
    QCOMPARE(palette->accessibleName(), QStringLiteral("Command palette"));
    QTest::keyClicks(palette->searchField(), QStringLiteral("jf"));
    QCOMPARE(palette->shownPaths().mid(0, 2), (QStringList{"/format/json", "/format/js"}));
    QTest::keyClick(palette->searchField(), Qt::Key_Down);
    QTest::keyClick(palette->searchField(), Qt::Key_Up);
    QTest::keyClick(palette->searchField(), Qt::Key_Return);
    QVERIFY(!palette->isVisible());
    QCOMPARE(shell->currentPath(), QStringLiteral("/format/json"));
    QCOMPARE(ToolboxStore::instance().recents().first().toolId, QStringLiteral("json-format"));

    // Escape in a tool puts the keyboard back into its input.
    auto* input = shell->currentView()->findChild<QPlainTextEdit*>();
    QVERIFY(input);
    shell->sideMenu()->searchBox()->setFocus();
    QTest::keyClick(shell->sideMenu()->searchBox(), Qt::Key_Escape);
    QVERIFY(input->hasFocus());

    // The palette closes on Escape without going anywhere; no match shows the empty note.
    QTest::keyClick(input, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClicks(palette->searchField(), QStringLiteral("zzqqxx"));
    QVERIFY(palette->emptyNote()->isVisibleTo(palette));
    QTest::keyClick(palette->searchField(), Qt::Key_Escape);
    QVERIFY(!palette->isVisible());
    QCOMPARE(shell->currentPath(), QStringLiteral("/format/json"));

    // Ctrl+L: the menu's search; Ctrl+,: the settings; Ctrl+1: the first favourite.
    QTest::keyClick(input, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(shell->sideMenu()->searchBox()->hasFocus());
    QTest::keyClick(shell->sideMenu()->searchBox(), Qt::Key_Comma, Qt::ControlModifier);
    QCOMPARE(shell->currentPath(), QStringLiteral("/settings"));
    ToolboxStore::instance().toggleFavorite(QStringLiteral("base64"));
    QTRY_VERIFY(ToolboxStore::instance().favoriteIds().contains(QStringLiteral("base64")));
    QTest::keyClick(shell->currentView(), Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(shell->currentPath(), QStringLiteral("/encode/base64"));
  }
};

QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
