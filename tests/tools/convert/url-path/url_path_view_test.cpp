// UrlPathView wiring: slug in the output pane and the path below, following both options.
#include "tools/convert/url-path/url_path_view.h"

#include <QTest>

#include "shell/widgets/switch.h"

using qb::urlpath::Separator;
using qb::views::UrlPathView;

class UrlPathViewTest : public QObject {
  Q_OBJECT
 private slots:
  void followsInputAndOptions() {
    UrlPathView view;
    // A new view already holds a sample text, so both results are filled in before any input is
    // given.
    QCOMPARE(view.transform()->output(), QStringLiteral("my-first-blog-post"));
    QCOMPARE(view.path()->value(), QStringLiteral("/my-first-blog-post"));
    QCOMPARE(view.path()->label(), QStringLiteral("Path result"));
    view.separator()->setValue(Separator::Underscore);
    QCOMPARE(view.transform()->output(), QStringLiteral("my_first_blog_post"));
    // Underscore stays chosen from the step above, so this result shows the two options working
    // together.
    view.lowercase()->setChecked(false);
    QCOMPARE(view.path()->value(), QStringLiteral("/My_First_Blog_Post"));
    view.transform()->setInput(QStringLiteral("!!!"));
    // The edit signal is raised by hand after the text is set, so the checks don't rely on
    // setInput announcing the change.
    emit view.transform()->inputEdited(QStringLiteral("!!!"));
    QCOMPARE(view.transform()->output(), QString());
    // With no slug the path is empty too, not a lone "/".
    QCOMPARE(view.path()->value(), QString());
  }
};

QTEST_MAIN(UrlPathViewTest)
#include "url_path_view_test.moc"
