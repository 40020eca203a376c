// UuidView wiring: a fresh batch on opening and on every option change, Regenerate, Copy all, the
// count field's rules, the generator state outliving the view, texts re-rendered on a locale change.
#include "shell/i18n/current_locale.h"
#include "shell/widgets/number_input.h"
#include "tools/generate/uuid/uuid_view.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using qb::uuid::Version;
using qb::views::UuidView;

namespace {

// The anchored pattern has to cover a whole row. An empty list passes, so callers that need rows
// check the size as well.
bool allMatch(const QStringList& rows, const QString& pattern) {
  const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
  for (const QString& row : rows)
    if (!re.match(row).hasMatch()) return false;
  return true;
}

// Compares without regard to case and hyphens, so an old UUID that was merely reformatted counts
// as shared. The QString copies are needed because remove() edits in place.
bool disjoint(const QStringList& a, const QStringList& b) {
  for (const QString& x : a)
    for (const QString& y : b)
      if (x.compare(y, Qt::CaseInsensitive) == 0 || QString(x).remove('-').compare(QString(y).remove('-'), Qt::CaseInsensitive) == 0)
        return false;
  return true;
}

// Replaces the count as a user would, key by key. The field passes through the empty state and
// every prefix of the text, and the view reacts to each of them.
void typeCount(UuidView& view, const QString& text) {
  auto* count = view.countInput();
  count->setFocus();
  count->selectAll();
  QTest::keyClick(count, Qt::Key_Backspace);
  if (!text.isEmpty()) QTest::keyClicks(count, text);
}

const QString kV4 = QStringLiteral("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class UuidViewTest : public QObject {
  Q_OBJECT
 private slots:
  void opensWithFiveLowerCaseV4() {
    UuidView view;
    QCOMPARE(view.batch().size(), 5);
    QVERIFY(allMatch(view.batch(), kV4));
    QVERIFY(view.versionButton(Version::V4)->isChecked());
    QCOMPARE(view.countInput()->value(), std::optional<double>(5));
    QVERIFY(!view.uppercaseSwitch()->isChecked());
    QVERIFY(!view.removeHyphensSwitch()->isChecked());
  }

  void copyAllIsTheRowsJoinedAndEachRowCopiesItself() {
    UuidView view;
    QCOMPARE(view.copyAllButton()->copyText(), view.batch().join('\n'));
    QVERIFY(!view.copyAllButton()->copyText().endsWith('\n'));
    // Row button i has to match row i of the batch, so the two lists must stay in step.
    for (int i = 0; i < view.batch().size(); ++i) QCOMPARE(view.rowCopyButton(i)->copyText(), view.batch()[i]);
  }

  void everyOptionChangeDrawsANewBatch_data() {
    // Selects the case in the switch of the test below; the numbers in the rows and the case
    // labels have to agree.
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("uppercase") << 0 << "[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}";
    QTest::newRow("removeHyphens") << 1 << "[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}";
    QTest::newRow("v7") << 2 << "[0-9a-f]{8}-[0-9a-f]{4}-7[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}";
    QTest::newRow("v1") << 3 << "[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f][13579bdf][0-9a-f]{10}";
    QTest::newRow("regenerate") << 4 << kV4;
    QTest::newRow("count") << 5 << kV4;
  }
  void everyOptionChangeDrawsANewBatch() {
    QFETCH(int, change);
    QFETCH(QString, pattern);
    UuidView view;
    // Kept from before the change, so the test can tell a new draw from the old UUIDs in another
    // format.
    const QStringList before = view.batch();
    switch (change) {
      case 0: view.uppercaseSwitch()->click(); break;
      case 1: view.removeHyphensSwitch()->click(); break;
      case 2: view.versionButton(Version::V7)->click(); break;
      case 3: view.versionButton(Version::V1)->click(); break;
      case 4: view.regenerateButton()->click(); break;
      case 5: typeCount(view, QStringLiteral("7")); break;
    }
    QVERIFY(allMatch(view.batch(), pattern));
    QVERIFY2(disjoint(before, view.batch()), "the old UUIDs must not come back reformatted");
    QCOMPARE(view.copyAllButton()->copyText(), view.batch().join('\n'));
  }

  void regenerateCountsAndKeepsOptions() {
    UuidView view;
    view.versionButton(Version::V7)->click();
    view.regenerateButton()->click();
    view.regenerateButton()->click();
    // Choosing version 7 also drew a batch, but only presses of the button are counted.
    QCOMPARE(view.regenerations(), 2);
    QVERIFY(view.versionButton(Version::V7)->isChecked());
    QCOMPARE(view.batch().size(), 5);
  }

  void upperCaseWithoutHyphens() {
    UuidView view;
    view.uppercaseSwitch()->click();
    view.removeHyphensSwitch()->click();
    // The second switch must not undo the first: both options apply to the same batch.
    QVERIFY(allMatch(view.batch(), QStringLiteral("[0-9A-F]{32}")));
  }

  void v7HundredIsStrictlyIncreasing() {
    UuidView view;
    view.versionButton(Version::V7)->click();
    // Typing runs through 1 and 10 before 100; the checks below look at the last batch only.
    typeCount(view, QStringLiteral("100"));
    QCOMPARE(view.batch().size(), 100);
    for (int i = 1; i < 100; ++i) QVERIFY(view.batch()[i - 1] < view.batch()[i]);
  }

  void v1RowsShareNodeAndClockSequence() {
    UuidView view;
    view.versionButton(Version::V1)->click();
    // Character 19 starts the fourth group, so the rest of the row is clock sequence and node.
    for (const QString& row : view.batch()) QCOMPARE(row.mid(19), view.batch().front().mid(19));
  }

  void countField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("commit");  // leave the field (Enter) after typing
    QTest::addColumn<int>("rows");
    QTest::newRow("fraction") << "2.5" << false << 2;
    QTest::newRow("emptied") << "" << false << 0;
    // Typing 5 and then 0 gives 50. The last 0 would make 500, above the maximum of 100, so it is
    // not taken and 50 rows remain.
    QTest::newRow("aboveMaximumNotTakenWhileTyping") << "500" << false << 50;
    QTest::newRow("aboveMaximumSnapsOnEnter") << "500" << true << 100;
    // An emptied field is allowed and gives no rows, while a committed 0 is raised to the minimum
    // of 1.
    QTest::newRow("zeroSnapsToOne") << "0" << true << 1;
  }
  void countField() {
    QFETCH(QString, typed);
    QFETCH(bool, commit);
    QFETCH(int, rows);
    UuidView view;
    view.show();
    typeCount(view, typed);
    if (commit) QTest::keyClick(view.countInput(), Qt::Key_Return);
    QCOMPARE(view.batch().size(), rows);
    // With no rows there is nothing to copy, so the button has to be disabled.
    QCOMPARE(view.copyAllButton()->isEnabled(), rows > 0);
  }

  // The generator outlives the view: with the clock set back between two views, the second view's
  // version-7 UUIDs still sort after the first's.
  void generatorStateOutlivesTheView() {
    // The clock lambda holds a reference to this variable, so it is declared before the generator
    // and outlives it.
    std::int64_t now = 1'800'000'000'000;
    qb::uuid::Sources real = qb::uuid::systemSources();
    // Only the clock is replaced; the random bytes still come from the system source.
    qb::uuid::Generator generator({[&now] { return now; }, real.random});
    QString last;
    {
      UuidView first(nullptr, generator);
      first.versionButton(Version::V7)->click();
      // Copied out because the first view is destroyed at the end of this block, while the
      // generator lives on.
      last = first.batch().back();
    }
    // One hour back. A view that started with fresh state would now produce UUIDs that sort before
    // the earlier ones.
    now -= 3'600'000;
    UuidView second(nullptr, generator);
    second.versionButton(Version::V7)->click();
    QVERIFY(second.batch().front() > last);
    // Eight digits, a hyphen and four digits are 13 characters, which hold the 48-bit timestamp.
    QCOMPARE(second.batch().front().left(13), last.left(13));  // the stored, later timestamp
  }

  void factoryUsesTheProcessGenerator() {
    // Equal addresses show that repeated calls return the same object and not a new generator.
    QCOMPARE(&qb::views::processUuidGenerator(), &qb::views::processUuidGenerator());
    // Created without a parent, so the test owns the widget and has to delete it.
    std::unique_ptr<QWidget> widget(qb::views::makeUuidView(nullptr));
    auto* view = qobject_cast<UuidView*>(widget.get());
    QVERIFY(view);
    view->versionButton(Version::V1)->click();
    // The click makes version-1 UUIDs, which sets a node. Finding it in the process generator
    // shows that the factory's view draws from there.
    QVERIFY(qb::views::processUuidGenerator().v1State().node.has_value());
  }

  void controlsAreNamedAndReachableByKeyboard() {
    UuidView view;
    for (Version v : {Version::V4, Version::V7, Version::V1}) {
      QVERIFY(!view.versionButton(v)->text().isEmpty());
      // The focus policy is a set of flags, so the Tab bit is tested instead of comparing the
      // whole value.
      QVERIFY(view.versionButton(v)->focusPolicy() & Qt::TabFocus);
    }
    QCOMPARE(view.countInput()->accessibleName(), qb::i18n::tr("common.count"));
    QVERIFY(view.countInput()->focusPolicy() & Qt::TabFocus);
    QVERIFY(!view.rowCopyButton(0)->accessibleName().isEmpty());
    QCOMPARE(view.uppercaseSwitch()->accessibleName(), QStringLiteral("Uppercase"));
    QCOMPARE(view.removeHyphensSwitch()->accessibleName(), QStringLiteral("Remove hyphens"));
    QVERIFY(view.uppercaseSwitch()->focusPolicy() & Qt::TabFocus);
  }

  void localeChangeReRendersTexts() {
    UuidView view;
    QCOMPARE(view.versionButton(Version::V7)->text(), QStringLiteral("v7 time-ordered"));
    QCOMPARE(view.regenerateButton()->text(), qb::i18n::text("en-US", "common.regenerate"));
    // The view already exists here: its texts have to change in place, without building it again.
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("ja-JP"));
    QCOMPARE(view.versionButton(Version::V7)->text(), qb::i18n::text("ja-JP", "tools.uuid.v7"));
    QCOMPARE(view.uppercaseSwitch()->accessibleName(), qb::i18n::text("ja-JP", "tools.uuid.uppercase"));
    QCOMPARE(view.removeHyphensSwitch()->accessibleName(), qb::i18n::text("ja-JP", "tools.uuid.removeHyphens"));
    QCOMPARE(view.regenerateButton()->text(), qb::i18n::text("ja-JP", "common.regenerate"));
    // The locale is shared by the whole process, and other tests compare with English texts, so it
    // is set back.
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));
  }
};

// Supplies main(), which creates the application object that widgets need and then runs the slots.
QTEST_MAIN(UuidViewTest)
#include "uuid_view_test.moc"
