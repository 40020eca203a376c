// A dashboard card's height at a width is what laying its title out gives: 2 x 12 px padding, the
// title's lines at 20 px (at least the 18 px icon), 8 px, and the two-line description's 38 px. The
// card skips the layout for a title well inside one line; this holds it to the layout for every
// title in every locale at every card width from 60 to 420 px (the narrow ones step the face down
// and wrap titles).

#include <QApplication>
#include <QTest>
#include <QTextLayout>

#include "shell/catalogue/catalogue.h"
#include "shell/dashboard/dashboard_view.h"
#include "shell/i18n/current_locale.h"
#include "shell/i18n/localizer.h"
#include "shell/widgets/theme.h"

namespace {

int laidOutLines(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    ++lines;
  }
  layout.endLayout();
  return lines;
}

}  // namespace

class ToolCardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qb::widgets::applyTheme(false); }

  void heightIsTheTitlesLayout_data() {
    QTest::addColumn<QString>("locale");
    for (const QString& locale : qb::i18n::locales()) QTest::newRow(qPrintable(locale)) << locale;
  }
  void heightIsTheTitlesLayout() {
    QFETCH(QString, locale);
    qb::i18n::CurrentLocale::instance().set(locale);
    for (const auto& tool : qb::catalogue::tools()) {
      qb::shell::ToolCard card(tool);
      const QString title = qb::catalogue::toolTitle(tool);
      for (int width = 60; width <= 420; ++width) {
        card.resize(width, 100);
        const int lines = laidOutLines(title, card.titleFont(), card.titleTextWidth());
        const int expected = 2 * 12 + std::max(18, lines * 20) + 8 + 38;
        QVERIFY2(card.heightForWidth(width) == expected,
                 qPrintable(QStringLiteral("%1 at %2 px: %3, laid out %4").arg(title).arg(width)
                                .arg(card.heightForWidth(width)).arg(expected)));
      }
    }
  }
};

QTEST_MAIN(ToolCardTest)
#include "tool_card_test.moc"
