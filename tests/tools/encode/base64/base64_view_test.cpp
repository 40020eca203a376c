// Base64View wiring: the sample encoded on opening, the URL-safe switch, decoding and its error line.
#include "tools/encode/base64/base64_view.h"

#include <QTest>

#include "shell/widgets/switch.h"

using qb::base64::Direction;
using qb::views::Base64View;

class Base64ViewTest : public QObject {
  Q_OBJECT
 private slots:
  void encodeAndDecode() {
    Base64View view;
    // The sample is 18 bytes, a multiple of three, so its 24 characters need no padding.
    QCOMPARE(view.transform()->output(), QStringLiteral("5L2g5aW9LFF1aWxsYmVuY2gh"));
    QCOMPARE(view.urlSafe()->text(), QStringLiteral("URL-safe alphabet"));
    // Three 0x3F bytes split into the six-bit values 15, 51, 60 and 63. The last one is "/" in the
    // standard alphabet and "_" in the URL-safe one, so this input tells the two apart.
    view.transform()->setInput(QStringLiteral("???"));
    emit view.transform()->inputEdited(QStringLiteral("???"));
    QCOMPARE(view.transform()->output(), QStringLiteral("Pz8/"));
    // No edit is signalled here: the switch alone must bring the output up to date.
    view.urlSafe()->setChecked(true);
    QCOMPARE(view.transform()->output(), QStringLiteral("Pz8_"));
    view.transform()->setInput(QStringLiteral("Pz8_"));
    emit view.transform()->inputEdited(QStringLiteral("Pz8_"));
    // The text was set while still encoding, so changing the direction has to run the conversion
    // again on the input already there.
    view.direction()->setValue(Direction::Decode);
    QCOMPARE(view.transform()->output(), QStringLiteral("???"));
  }

  void decodeFailureShowsTheErrorLine() {
    Base64View view;
    view.direction()->setValue(Direction::Decode);
    // Well-formed Base64, but it decodes to the single byte 0xFF, which is not UTF-8 text.
    view.transform()->setInput(QStringLiteral("/w=="));
    emit view.transform()->inputEdited(QStringLiteral("/w=="));
    QCOMPARE(view.transform()->output(), QString());
    QCOMPARE(view.transform()->error(), QStringLiteral("Invalid Base64 input"));
    // Blank input decodes to nothing without being an error, and must also clear the line left by
    // the failure above.
    view.transform()->setInput(QStringLiteral("   "));
    emit view.transform()->inputEdited(QStringLiteral("   "));
    QCOMPARE(view.transform()->error(), QString());
    QCOMPARE(view.transform()->output(), QString());
  }
};

QTEST_MAIN(Base64ViewTest)
#include "base64_view_test.moc"
