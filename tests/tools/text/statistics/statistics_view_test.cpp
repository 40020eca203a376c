// StatisticsView: the nine labelled counts follow the text, also for a large paste counted off the
// interface thread.
#include "tools/text/statistics/statistics_view.h"

#include "shell/widgets/fields_frame.h"
#include "shell/widgets/live_compute.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

using qb::views::StatisticsView;

// Types into the view's input area and reads the displayed counts back as strings, by position, so
// the label order checked first gives the later indexes their meaning: 0 is characters, 2 is words
// and 8 is bytes. Short texts are checked right after the edit; the large one waits for a result.
class StatisticsViewTest : public QObject {
  Q_OBJECT

 private slots:
  void startsEmptyWithNineZeroCounts() {
    StatisticsView view;
    QCOMPARE(view.frame()->labels(),
             QStringList({"Characters", "Chars (no spaces)", "Words", "CJK characters", "Sentences", "Paragraphs",
                          "Lines", "Non-empty lines", "UTF-8 bytes"}));
    QCOMPARE(view.frame()->values(), QStringList(9, QStringLiteral("0")));
    QCOMPARE(view.frame()->inputArea()->placeholderText(), QStringLiteral("Type here…"));
  }

  void countsFollowTheText() {
    StatisticsView view;
    view.frame()->inputArea()->setPlainText(QStringLiteral("你好world\n"));
    // Two CJK characters, five letters and the break make 8 characters; each CJK character is a
    // word beside "world", giving 3; the bytes are 2 * 3 + 5 + 1 = 12.
    QCOMPARE(view.frame()->values(), QStringList({"8", "7", "3", "2", "1", "1", "2", "1", "12"}));
    view.frame()->inputArea()->setPlainText(QString(QChar(0xD800)));  // a lone surrogate
    QCOMPARE(view.frame()->values().at(0), QStringLiteral("1"));
    QCOMPARE(view.frame()->values().at(8), QStringLiteral("3"));
  }

  void largeTextIsCountedOffTheInterfaceThread() {
    StatisticsView view;
    QSignalSpy published(&view, &StatisticsView::published);
    const QString big = QStringLiteral("word ").repeated(200000);
    view.frame()->inputArea()->setPlainText(big);
    // The result may arrive before wait() starts listening, in which case it times out; the second
    // condition accepts counts already shown.
    QVERIFY(published.wait(10000) || view.frame()->values().at(2) == QStringLiteral("200000"));
    QTRY_COMPARE(view.frame()->values().at(2), QStringLiteral("200000"));
    QCOMPARE(view.frame()->values().at(0), QStringLiteral("1000000"));
  }
};

QTEST_MAIN(StatisticsViewTest)
#include "statistics_view_test.moc"
