// UrlCodecView wiring: the sample encoded on opening, both option groups, and the error line that
// replaces the output.
#include "tools/encode/url/url_codec_view.h"

#include <QTest>

using qb::urlcodec::Direction;
using qb::urlcodec::Mode;
using qb::views::UrlCodecView;

// Checks that a UrlCodecView refreshes its output and error line when an option or the input
// changes. Qt Test runs each private slot as a test of its own, and each builds a fresh view, so
// no setting carries over. Where input is typed, the slot first sets the text and then emits
// inputEdited with the same text before it reads the result.
class UrlCodecViewTest : public QObject {
  Q_OBJECT
 private slots:
  void sampleAndModes() {
    UrlCodecView view;
    QVERIFY(view.transform()->output().startsWith(QStringLiteral("https%3A%2F%2Fexample.com%2Fsearch%3Fq%3D%E5%BC%80")));
    // No inputEdited follows here, so the change of mode alone has to convert the sample again;
    // the tail now shows & and = unescaped.
    view.mode()->setValue(Mode::Uri);
    QVERIFY(view.transform()->output().endsWith(QStringLiteral("%20%E5%B7%A5%E5%85%B7&page=1")));
  }

  void decodeFailureShowsTheErrorLine() {
    UrlCodecView view;
    view.direction()->setValue(Direction::Decode);
    view.transform()->setInput(QStringLiteral("100%"));
    emit view.transform()->inputEdited(QStringLiteral("100%"));
    QCOMPARE(view.transform()->output(), QString());
    QCOMPARE(view.transform()->error(), QStringLiteral("Input is not valid URL encoding"));
    // Valid input after a failure has to clear the old error as well as fill the output.
    view.transform()->setInput(QStringLiteral("100%25"));
    emit view.transform()->inputEdited(QStringLiteral("100%25"));
    QCOMPARE(view.transform()->output(), QStringLiteral("100%"));
    QCOMPARE(view.transform()->error(), QString());
  }

  void loneSurrogateFailsToEncode() {
    UrlCodecView view;
    // A high surrogate with no low one after it has no valid UTF-8 form.
    const QString text = QStringLiteral("a") + QChar(0xD800);
    view.transform()->setInput(text);
    emit view.transform()->inputEdited(text);
    QCOMPARE(view.transform()->error(), QStringLiteral("Input is not valid URL encoding"));
  }
};

QTEST_MAIN(UrlCodecViewTest)
#include "url_codec_view_test.moc"
