// XmlView wiring: the sample formatted on opening, the mode switch, and the error line.
#include "tools/format/xml/xml_view.h"

#include <QTest>

using qb::views::XmlView;
using qb::xml::Mode;

// Walks a single view through opening, switching to minify, a bad document and blank input, each
// step starting from the state the last one left. After setInput the test emits inputEdited itself
// to stand for the user's edit.
class XmlViewTest : public QObject {
  Q_OBJECT
 private slots:
  void sampleModesAndErrors() {
    XmlView view;
    QVERIFY(view.transform()->output().startsWith(QStringLiteral("<root>\n  <item id=\"1\">")));
    view.mode()->setValue(Mode::Minify);
    QCOMPARE(view.transform()->output(),
             QStringLiteral(R"(<root><item id="1"><name>first</name></item><item id="2"><name>second</name></item></root>)"));
    view.transform()->setInput(QStringLiteral("<x:a/>"));
    emit view.transform()->inputEdited(QStringLiteral("<x:a/>"));
    QCOMPARE(view.transform()->output(), QString());
    // "<x:a" is four characters, so the error is placed at column 5, after the name.
    QCOMPARE(view.transform()->error(),
             QStringLiteral("Invalid XML: Namespace prefix x on a is not defined at line 1, column 5"));
    view.transform()->setInput(QStringLiteral("  "));
    emit view.transform()->inputEdited(QStringLiteral("  "));
    QCOMPARE(view.transform()->error(), QString());
  }
};

QTEST_MAIN(XmlViewTest)
#include "xml_view_test.moc"
