// DocsView: search filtering and its empty state, example blocks where the sheet has them, and the
// search kept when one sheet's view replaces another's.
#include "tools/docs/docs_view.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using qb::views::DocsView;

class DocsViewTest : public QObject {
  Q_OBJECT

 private slots:
  void searchFiltersAndShowsTheEmptyState() {
    // Declared before the view so that it is destroyed after it. A parent widget deletes its
    // children, and the unique_ptr would then delete the view a second time.
    QWidget page;
    std::unique_ptr<DocsView> view(DocsView::forPath(QStringLiteral("/docs/sql"), &page));
    QVERIFY(view);
    view->show();
    // Six is the number of sections in the SQL sheet, so nothing is filtered out yet.
    QCOMPARE(view->shown().size(), std::size_t{6});
    QVERIFY(view->emptyState()->isHidden() || !view->emptyState()->isVisibleTo(view.get()));

    // Typed in capitals, and as key presses; the later steps use setText, so the filter has to
    // follow both ways of changing the text.
    QTest::keyClicks(view->searchField(), QStringLiteral("JOIN"));
    const auto shown = view->shown();
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown[0].title, QStringLiteral("连接查询"));
    QCOMPARE(shown[0].names.size(), 6);

    view->searchField()->setText(QStringLiteral("xyz"));
    QVERIFY(view->shown().empty());
    // The page itself is never shown, so isVisible() would be false whatever the view does.
    // isVisibleTo asks whether the label would appear if the view did.
    QVERIFY(view->emptyState()->isVisibleTo(view.get()));
    QCOMPARE(view->emptyState()->text(), QStringLiteral("No matching entries"));

    // A query of blanks counts as no query: all sections come back and the empty state goes away.
    view->searchField()->setText(QStringLiteral("   "));
    QCOMPARE(view->shown().size(), std::size_t{6});
    QVERIFY(!view->emptyState()->isVisibleTo(view.get()));
  }

  void examplesShowOnlyWhereTheSheetHasThem() {
    QWidget page;
    std::unique_ptr<DocsView> http(DocsView::forPath(QStringLiteral("/docs/http"), &page));
    QCOMPARE(http->visibleExampleCount(), 0);
    std::unique_ptr<DocsView> regex(DocsView::forPath(QStringLiteral("/docs/regex"), &page));
    // The same totals as in the sheet table: no HTTP entry has an example, and seven regex entries
    // do.
    QCOMPARE(regex->visibleExampleCount(), 7);
  }

  void searchStaysWhenMovingBetweenSheets() {
    QWidget page;
    // Plain pointers here, since the page owns its child widgets and deletes those left at the
    // end. sql has to live until git has been made, because its search text is what git takes
    // over.
    auto* sql = DocsView::forPath(QStringLiteral("/docs/sql"), &page);
    sql->searchField()->setText(QStringLiteral("push"));
    auto* git = DocsView::forPath(QStringLiteral("/docs/git"), &page);  // sql is the previous view
    QCOMPARE(git->searchText(), QStringLiteral("push"));
    QCOMPARE(git->shown().size(), std::size_t{2});  // git stash push, git push / git tag
    delete sql;

    auto* other = new QWidget(&page);  // any other view in between
    // The git view with "push" is still on the page, yet the search starts empty: only the view
    // directly before the new one counts, and here that is a plain QWidget.
    auto* linux = DocsView::forPath(QStringLiteral("/docs/linux"), &page);
    QVERIFY(linux->searchText().isEmpty());
    delete other;
  }

  void unknownPathGivesNoView() { QCOMPARE(DocsView::forPath(QStringLiteral("/docs/none"), nullptr), nullptr); }

  void everyControlHasAName() {
    QWidget page;
    std::unique_ptr<DocsView> view(DocsView::forPath(QStringLiteral("/docs/curl"), &page));
    // The accessible name is checked apart from the placeholder, as the two are separate
    // properties.
    QCOMPARE(view->searchField()->accessibleName(), QStringLiteral("Search commands…"));
    QCOMPARE(view->searchField()->placeholderText(), QStringLiteral("Search commands…"));
  }
};

QTEST_MAIN(DocsViewTest)
#include "docs_view_test.moc"
