// MarkdownHtmlView wiring: the initial conversion and preview, the examples of both directions, the
// preview switch hidden in HTML -> Markdown, no preview box for an empty output, and a preview that
// catches up with edits made while it was switched off.
#include "tools/convert/markdown-html/markdown_html_view.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "shell/widgets/switch.h"

using qb::markdown::Direction;
using qb::views::MarkdownHtmlView;

// Drives the view through its own controls and reads the results from transform() and the preview
// widgets. Each slot builds its own view, so no state passes between tests. An edit takes two
// steps: setInput puts the text in place, then the emitted inputEdited plays the part of the
// user's typing, and the output is read straight after it. Visibility checks need view.show()
// first, because Qt reports the children of a hidden window as not visible.
class MarkdownHtmlViewTest : public QObject {
  Q_OBJECT
 private slots:
  void initialPreviewAndExamples() {
    MarkdownHtmlView view;
    view.show();
    QCOMPARE(view.transform()->output(), QStringLiteral("<h1>Hello</h1>\n<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n"));
    QVERIFY(view.previewBox()->isVisible());
    QVERIFY(view.preview()->toPlainText().contains(QStringLiteral("Hello")));

    view.direction()->setValue(Direction::ToMarkdown);
    QVERIFY(!view.previewSwitch()->isVisible());
    QVERIFY(!view.previewBox()->isVisible());
    view.exampleButton()->click();
    QCOMPARE(view.transform()->output(), QStringLiteral("# Title\n\n**bold** and _italic_\n\n*   item 1\n*   item 2"));

    view.direction()->setValue(Direction::ToHtml);
    // The button follows the direction: the same click that gave Markdown above now loads a
    // document with a js code block.
    view.exampleButton()->click();
    QVERIFY(view.transform()->output().contains(QStringLiteral("<code class=\"language-js\">")));
    QVERIFY(view.previewSwitch()->isVisible());
    view.previewSwitch()->setChecked(false);
    QVERIFY(!view.previewBox()->isVisible());
    view.previewSwitch()->setChecked(true);
    QVERIFY(view.previewBox()->isVisible());

    view.transform()->setInput(QStringLiteral("  \n"));
    emit view.transform()->inputEdited(QStringLiteral("  \n"));
    // A null QString compares equal to an empty one, so either passes.
    QCOMPARE(view.transform()->output(), QString());
    QVERIFY(!view.previewBox()->isVisible());
  }

  void previewSwitchedBackOnShowsTheCurrentDocument() {
    MarkdownHtmlView view;
    view.show();
    // Off before the edit, so the conversion runs while the preview box is hidden.
    view.previewSwitch()->setChecked(false);
    view.transform()->setInput(QStringLiteral("# Edited while hidden"));
    emit view.transform()->inputEdited(view.transform()->input());
    QCOMPARE(view.transform()->output(), QStringLiteral("<h1>Edited while hidden</h1>\n"));
    view.previewSwitch()->setChecked(true);
    QVERIFY(view.previewBox()->isVisible());
    QCOMPARE(view.preview()->toPlainText().trimmed(), QStringLiteral("Edited while hidden"));
    // The box takes the height of what it shows.
    QVERIFY(view.preview()->height() < 200);
  }

  void imagesShowTheirTextOnly() {
    // The view is not shown here, since this test reads contents and not visibility.
    MarkdownHtmlView view;
    view.transform()->setInput(QStringLiteral("![alt text](http://example.invalid/x.png) <script>x()</script>"));
    emit view.transform()->inputEdited(view.transform()->input());
    QVERIFY(view.transform()->output().contains(QStringLiteral("<img")));
    // The image stays in the converted output and is dropped from the preview alone.
    QVERIFY(!view.preview()->toHtml().contains(QStringLiteral("<img")));
    QVERIFY(view.preview()->toPlainText().contains(QStringLiteral("alt text")));
    QVERIFY(!view.preview()->toPlainText().contains(QStringLiteral("x()")));
  }
};

QTEST_MAIN(MarkdownHtmlViewTest)
#include "markdown_html_view_test.moc"
