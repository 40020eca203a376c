// Work held back until the first frame: it waits for the first window's expose and runs after that
// window's first paint, skips a context that is gone, and runs at once afterwards. The search boxes'
// clear buttons come that way, or sooner with the first text. One process, so the test functions run
// in order: the first ones see no frame yet.

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

#include "shell/dashboard/search_box.h"
#include "shell/i18n/localizer.h"
#include "shell/widgets/first_frame.h"

using qb::widgets::afterFirstFrame;
using qb::widgets::firstFrameShown;

namespace {

class PaintCounter : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

QToolButton* clearButton(QLineEdit* edit) {
  const auto buttons = edit->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
  return buttons.isEmpty() ? nullptr : buttons.first();
}

}  // namespace

class FirstFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void textBeforeAnyFrameBringsTheClearButton() {
    QVERIFY(!firstFrameShown());
    qb::shell::SearchBox box(14);
    QVERIFY(!box.isClearButtonEnabled());
    box.setText(QStringLiteral("json"));
    QVERIFY(box.isClearButtonEnabled());
    QToolButton* clear = clearButton(&box);
    QVERIFY(clear);
    QCOMPARE(clear->accessibleName(), qb::i18n::text(QStringLiteral("en-US"), QStringLiteral("app.clearSearch")));
    box.clear();
    box.setText(QStringLiteral("x"));
    QCOMPARE(box.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly).size(), 1);  // added once
  }

  void queuedWorkRunsAfterTheFirstPaint() {
    PaintCounter window;
    window.resize(200, 100);
    int paintsSeen = -1;
    int runs = 0;
    afterFirstFrame(&window, [&] {
      paintsSeen = window.paints;
      ++runs;
    });
    auto gone = std::make_unique<QObject>();
    bool ranForGone = false;
    afterFirstFrame(gone.get(), [&] { ranForGone = true; });
    gone.reset();
    qb::shell::SearchBox waiting(14);

    QTest::qWait(20);
    QCOMPARE(runs, 0);  // nothing is shown yet
    QVERIFY(!waiting.isClearButtonEnabled());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(runs, 1);
    QVERIFY(paintsSeen >= 1);
    QVERIFY(!ranForGone);
    QVERIFY(firstFrameShown());
    QVERIFY(waiting.isClearButtonEnabled());
    QVERIFY(clearButton(&waiting));
    QVERIFY(!clearButton(&waiting)->accessibleName().isEmpty());
  }

  void laterWorkRunsAtOnce() {
    QVERIFY(firstFrameShown());
    int runs = 0;
    QObject context;
    afterFirstFrame(&context, [&] { ++runs; });
    QCOMPARE(runs, 1);
    qb::shell::SearchBox box(16);
    QVERIFY(box.isClearButtonEnabled());
  }
};

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
