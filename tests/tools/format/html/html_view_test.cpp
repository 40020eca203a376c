// The HTML formatter's view, offscreen: the sample is laid out on open in thirteen lines, and mode
// minify gives the sample back.

#include <QTest>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "tools/format/html/html_view.h"

using qb::views::HtmlView;

class HtmlViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US")); }

  void sampleInBothModes() {
    HtmlView view;
    auto* t = view.controls().transform;
    QCOMPARE(t->output().split('\n').size(), 13);
    QCOMPARE(t->output().split('\n').at(4), QStringLiteral("  <title>Demo</title>"));
    const QString sample = t->input();
    view.controls().mode->setValue(qb::htmlformat::Mode::Minify);
    QCOMPARE(t->output(), sample);
  }
};

QTEST_MAIN(HtmlViewTest)
#include "html_view_test.moc"
