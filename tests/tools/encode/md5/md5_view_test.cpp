// Md5View wiring: the four rows follow the text at once, labels follow the interface locale.
#include "shell/i18n/current_locale.h"
#include "tools/encode/md5/md5_view.h"

#include <QPlainTextEdit>
#include <QTest>

using qb::views::Md5View;

// Checks that Md5View recalculates its rows within the call that changes the text, so results are
// read straight after an edit without waiting. Each row pairs a label with a value, in the fixed
// order 32 digits upper and lower case, then 16 digits upper and lower case. Labels come from the
// process-wide locale, and a view that already exists must follow a change to it.
class Md5ViewTest : public QObject {
  Q_OBJECT
 private slots:
  void rows_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("initial") << QStringLiteral("hello world")
                             << QStringList{"5EB63BBBE01EEED093CB22BB8F5ACDC3", "5eb63bbbe01eeed093cb22bb8f5acdc3",
                                            "E01EEED093CB22BB", "e01eeed093cb22bb"};
    QTest::newRow("empty") << QString()
                           << QStringList{"D41D8CD98F00B204E9800998ECF8427E", "d41d8cd98f00b204e9800998ecf8427e",
                                          "8F00B204E9800998", "8f00b204e9800998"};
    QTest::newRow("chinese") << QStringLiteral("你好")
                             << QStringList{"7ECA689F0D3389D9DEA66AE112E5CFD7", "7eca689f0d3389d9dea66ae112e5cfd7",
                                            "0D3389D9DEA66AE1", "0d3389d9dea66ae1"};
  }
  void rows() {
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    Md5View view;
    // The "initial" row matches the text the view starts with, so nothing is set and the rows
    // filled in at construction are checked.
    if (text != view.inputEdit()->toPlainText()) view.inputEdit()->setPlainText(text);
    const auto rows = view.rows();
    QCOMPARE(rows.size(), std::size_t{4});
    for (int i = 0; i < 4; ++i) QCOMPARE(rows[static_cast<std::size_t>(i)].second, values[i]);
  }

  void typingUpdatesAtOnce() {
    Md5View view;
    // Removes the starting text, so that the digest is that of "abc" alone.
    view.inputEdit()->clear();
    view.inputEdit()->setFocus();
    QTest::keyClicks(view.inputEdit(), QStringLiteral("abc"));
    QCOMPARE(view.rows()[1].second, QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
  }

  void labelsFollowTheLocale() {
    Md5View view;
    const QString dot = QStringLiteral(" \u00B7 ");
    QCOMPARE(view.rows()[0].first, QStringLiteral("MD5") + dot + "32 digits" + dot + "Uppercase");
    QCOMPARE(view.rows()[3].first, QStringLiteral("MD5") + dot + "16 digits");
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("fr-FR"));
    // Expected texts are looked up in the catalogue, so a reworded translation does not break the
    // test.
    QCOMPARE(view.rows()[1].first, QStringLiteral("MD5") + dot + qb::i18n::text("fr-FR", "tools.md5.bits32"));
    QCOMPARE(view.inputEdit()->placeholderText(), qb::i18n::text("fr-FR", "common.placeholder"));
    // Restores the shared locale, since the English labels expected above depend on it.
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));
  }
};

QTEST_MAIN(Md5ViewTest)
#include "md5_view_test.moc"
