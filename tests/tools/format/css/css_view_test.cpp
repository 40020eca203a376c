// The CSS formatter's view, offscreen: the sample is laid out on open, edits and the mode compute the
// output again at once, blank input shows nothing, a large paste is computed off the interface thread.

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "tools/format/css/css_view.h"

using qb::views::CssView;

// Drives CssView through its controls and reads the result back from the transform pane. Small
// input is computed before the triggering call returns, so those tests compare at once; input
// above kSyncLimit is finished later and announced by resultApplied, which the last test must wait
// for.
class CssViewTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls init before each test function, so every view is built under the same locale.
  void init() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  void sampleIsLaidOutOnOpenAndMinifyGivesItBack() {
    CssView view;
    auto* t = view.controls().transform;
    // Nine lines: four for each of the two rules and one blank line between them.
    QCOMPARE(t->output().split('\n').size(), 9);
    QCOMPARE(t->output().split('\n').at(0), QStringLiteral(".card {"));
    const QString sample = t->input();
    view.controls().mode->setValue(qb::css::Mode::Minify);
    QCOMPARE(t->output(), sample);
    QVERIFY(t->error().isEmpty());
  }

  void editsComputeAtOnce() {
    CssView view;
    auto* edit = view.controls().transform->inputEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("h1,h2{margin:0}"));
    QCOMPARE(view.controls().transform->output(), QStringLiteral("h1,\nh2 {\n  margin: 0\n}"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("   "));
    QCOMPARE(view.controls().transform->output(), QString());
    QVERIFY(view.controls().transform->error().isEmpty());
  }

  void largeInputIsComputedOffTheInterfaceThread() {
    CssView view;
    QString big;
    while (big.size() <= CssView::kSyncLimit) big += QStringLiteral(".a{color:red;margin:0 auto}");
    // The spy is attached before the input is sent, so the signal cannot be missed.
    QSignalSpy applied(&view, &CssView::resultApplied);
    // Emitting the pane's own signal hands over the text without typing it key by key.
    emit view.controls().transform->inputEdited(big);
    QVERIFY(view.busy());
    QVERIFY(applied.wait(20000));
    QVERIFY(view.controls().transform->output().startsWith(QStringLiteral(".a {\n  color: red;")));
  }
};

QTEST_MAIN(CssViewTest)
#include "css_view_test.moc"
