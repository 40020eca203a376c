// VariableNameView wiring: the eight styles follow the input; no word shows no field.
#include "tools/convert/variable-name/variable_name_view.h"

#include <QLineEdit>
#include <QTest>

#include "shell/widgets/fields_frame.h"

using qb::views::VariableNameView;

class VariableNameViewTest : public QObject {
  Q_OBJECT
 private slots:
  void stylesFollowTheInput() {
    VariableNameView view;
    auto* frame = view.frame();
    QCOMPARE(frame->fieldCount(), 8);
    QCOMPARE(frame->labels().first(), QStringLiteral("camelCase"));
    QCOMPARE(frame->values().first(), QStringLiteral("userProfileName"));
    QCOMPARE(frame->inputLine()->placeholderText(),
             QStringLiteral("e.g. user profile name / user_profile_name / userProfileName"));
    // keyClicks inserts into whatever the line already holds, so the line is emptied first.
    frame->inputLine()->clear();
    QTest::keyClicks(frame->inputLine(), QStringLiteral("XMLParser"));
    // Index 3 is CONSTANT_CASE. The capital run is split before its last letter, so XMLParser
    // gives XML and PARSER.
    QCOMPARE(frame->values().at(3), QStringLiteral("XML_PARSER"));
    QVERIFY(!frame->field(0)->isHidden());
    frame->inputLine()->setText(QStringLiteral(" _- "));
    // QLineEdit::setText does not count as a user edit (no textEdited), so the frame's signal is
    // raised here by hand.
    emit frame->inputEdited(QStringLiteral(" _- "));
    // Without words the fields are hidden rather than removed; the frame keeps its field count.
    for (int i = 0; i < frame->fieldCount(); ++i) QVERIFY(frame->field(i)->isHidden());
  }
};

QTEST_MAIN(VariableNameViewTest)
#include "variable_name_view_test.moc"
