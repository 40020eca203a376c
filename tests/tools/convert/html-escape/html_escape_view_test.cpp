// HtmlEscapeView wiring: the sample escaped on opening, the direction converts the same input, and an
// input above the compute threshold converts off the interface thread.
#include "tools/convert/html-escape/html_escape_view.h"

#include <QSignalSpy>
#include <QTest>

#include "shell/widgets/live_compute.h"

using qb::htmlescape::Direction;
using qb::views::HtmlEscapeView;

// Checks HtmlEscapeView on both of its paths. The short sample converts at once, so its output is
// read right after the direction changes; a text of 600,000 characters goes to the background and
// its output is read after published arrives.
class HtmlEscapeViewTest : public QObject {
  Q_OBJECT
 private slots:
  void sampleBothWays() {
    HtmlEscapeView view;
    QCOMPARE(view.transform()->output(),
             QStringLiteral("&lt;a href=&quot;/index.html&quot; title=&quot;Home&quot;&gt;Home &amp;amp; About&lt;/a&gt;"));
    view.direction()->setValue(Direction::Unescape);
    QCOMPARE(view.transform()->output(), QStringLiteral("Home & About"));
    QVERIFY(view.transform()->input().startsWith(QStringLiteral("<a href")));
    QCOMPARE(view.transform()->error(), QString());
  }

  void largeInputConvertsOffTheInterfaceThread() {
    HtmlEscapeView view;
    view.direction()->setValue(Direction::Unescape);
    QString big;
    while (big.size() < 600000) big += QStringLiteral("<p>a &amp; b</p>");
    // The spy is set up before the edit so that the signal cannot be missed.
    QSignalSpy published(view.compute(), &qb::widgets::LiveCompute::published);
    view.transform()->setInput(big);
    emit view.transform()->inputEdited(big);
    // Busy straight after the edit means the call came back before the result was in.
    QVERIFY(view.compute()->busy());
    QVERIFY(published.wait(20000));
    // Two paragraphs join without a break, a & b and a & b, which makes exactly ten characters.
    QCOMPARE(view.transform()->output().left(10), QStringLiteral("a & ba & b"));
  }
};

QTEST_MAIN(HtmlEscapeViewTest)
#include "html_escape_view_test.moc"
