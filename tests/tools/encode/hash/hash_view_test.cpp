// HashView wiring: results for the latest input and letter case, computed off the interface thread,
// overtaken computations dropped, the missing-facility warning, re-rendering on a locale change.
#include "shell/i18n/current_locale.h"
#include "tools/encode/hash/hash_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

using qb::views::HashView;
using Rows = std::vector<std::pair<QString, QString>>;

namespace {

// Runs HashView with the real digest code or with a compute function supplied by the test, and
// checks which results reach the list. A change of text or letter case starts a computation with a
// new generation number, and the view emits published with that number when it shows the result.
// track() records the last published number and settle() waits until it equals the current one, so
// a test calls track() before its first settle(). Test functions that block or fail on purpose
// share flags with the test through atomics or a mutex, because they run on another thread.
const Rows kHelloWorld = {
    {"MD5", "5eb63bbbe01eeed093cb22bb8f5acdc3"},
    {"SHA-1", "2aae6c35c94fcfb415dbe95f408b9ce91ee846ed"},
    {"SHA-256", "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9"},
    {"SHA-384", "fdbd8e75a67f29f701a4e040385e2e23986303ea10239211af907fcbb83578b3e417cb71ce646efd0819dd8c088de1bd"},
    {"SHA-512", "309ecc489c12d6eb4cc40f50c902f2b4d0ed77ee511a7c7a9bcd3ca86d4cd86f989dd35bc5ff499670da34255b45b0cfd830e81f605dcf7dc5542e93ae9cd76f"},
};

// Takes a copy, so the constant list passed in stays unchanged.
Rows upper(Rows rows) {
  for (auto& r : rows) r.second = r.second.toUpper();
  return rows;
}

// Waits until the view has published the computation it started last.
bool settle(HashView& view) {
  // Waiting keeps the event loop running, which lets the result arrive from the other thread.
  // generation() is read again at each poll, and the wait gives up after five seconds.
  return QTest::qWaitFor([&] { return view.property("lastPublished").toULongLong() == view.generation(); }, 5000);
}

void track(HashView& view) {
  // The number is stored as a dynamic property of the view, so no extra object is needed. Before
  // the first signal it is unset and reads as 0.
  QObject::connect(&view, &HashView::published, &view,
                   [&view](quint64 g) { view.setProperty("lastPublished", QVariant::fromValue(g)); });
}

// A provider without any SHA algorithm, as libcrypto is when its configuration leaves them out.
class NoSha final : public qb::digest::Provider {
 public:
  const EVP_MD* digest(qb::digest::Algorithm a) const override {
    return a == qb::digest::Algorithm::Md5 ? qb::digest::libcrypto().digest(a) : nullptr;
  }
};

}  // namespace

class HashViewTest : public QObject {
  Q_OBJECT
 private slots:
  void initialTextListsFiveDigests() {
    HashView view;
    track(view);
    QVERIFY(view.shownRows().empty());  // nothing until the first computation is published
    QVERIFY(settle(view));
    QCOMPARE(view.shownRows(), kHelloWorld);
    QVERIFY(!view.warningShown());
  }

  void inputAndCase_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("uppercase");
    QTest::addColumn<QString>("md5");
    QTest::newRow("empty") << QString() << false << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("chinese") << QStringLiteral("你好") << false << "7eca689f0d3389d9dea66ae112e5cfd7";
    QTest::newRow("trailingSpace") << QStringLiteral("hello world ") << false << "60c08e2b03b716a176aeb9c2a2fddb79";
    // toPlainText() of a QPlainTextEdit returns an ordinary space for U+00A0, so a view reading
    // its text that way would hash other bytes than those entered.
    QTest::newRow("noBreakSpaceKept") << QStringLiteral("a\u00A0b") << false << "7570c04097240e0563415b8d354c4607";
    QTest::newRow("uppercase") << QStringLiteral("hello world") << true << "5EB63BBBE01EEED093CB22BB8F5ACDC3";
  }
  void inputAndCase() {
    QFETCH(QString, text);
    QFETCH(bool, uppercase);
    QFETCH(QString, md5);
    HashView view;
    track(view);
    // Both calls may start a computation. Only the last one counts, and settle() waits for that
    // one.
    view.inputEdit()->setPlainText(text);
    view.uppercaseBox()->setChecked(uppercase);
    QVERIFY(settle(view));
    const Rows rows = view.shownRows();
    QCOMPARE(rows.size(), std::size_t{5});
    QCOMPARE(rows[0].second, md5);
    // Four bits per hex digit: SHA-384 gives 96 digits and SHA-512 gives 128.
    QCOMPARE(rows[3].second.size(), 96);
    QCOMPARE(rows[4].second.size(), 128);
    // Text equal to its own upper-case form means upper case was used; a lower-case digest
    // containing letters would differ.
    QCOMPARE(rows[4].second == rows[4].second.toUpper(), uppercase);
  }

  void uppercaseChangesOnlyTheLetterCase() {
    HashView view;
    track(view);
    QVERIFY(settle(view));
    view.uppercaseBox()->click();
    QVERIFY(settle(view));
    QCOMPARE(view.shownRows(), upper(kHelloWorld));
  }

  void computedOffTheInterfaceThread() {
    // Atomic because the computing thread writes it and the test thread reads it.
    std::atomic<QThread*> ranOn{nullptr};
    HashView view(nullptr, [&ranOn](const std::string& utf8, bool up, std::stop_token stop) {
      ranOn = QThread::currentThread();
      return HashView::libcryptoCompute()(utf8, up, stop);
    });
    track(view);
    QVERIFY(settle(view));
    QVERIFY(ranOn.load() != nullptr);
    QVERIFY(ranOn.load() != QThread::currentThread());
  }

  // The computation for "slow" is held back until after the one for "fast" has been published, and
  // then finishes with a result (it ignores the stop request): the list must stay that of "fast".
  void overtakenComputationIsDropped() {
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    std::atomic<int> slowDone{0};
    HashView view(nullptr, [&](const std::string& utf8, bool up, std::stop_token) {
      if (utf8 == "slow") {
        std::unique_lock lock(m);
        // The predicate makes the order irrelevant: if release is already true, the wait ends
        // without a notification. "fast" has to run while this thread is blocked, or settle()
        // below would time out.
        cv.wait(lock, [&] { return release; });
      }
      auto result = qb::digest::hashAll(utf8, up);
      if (utf8 == "slow") ++slowDone;
      return result;
    });
    track(view);
    QVERIFY(settle(view));
    // Created after the initial result has been published, so it records only what follows.
    QSignalSpy spy(&view, &HashView::published);

    view.inputEdit()->setPlainText(QStringLiteral("slow"));
    // Read before the next edit, which moves the view on to a new generation.
    const quint64 slowGeneration = view.generation();
    view.inputEdit()->setPlainText(QStringLiteral("fast"));
    QVERIFY(settle(view));
    const Rows fast = view.shownRows();
    QCOMPARE(fast[0].second, QStringLiteral("31d4541b8e926a24f0c9b835b68cfdf3"));

    {
      std::lock_guard lock(m);
      release = true;
    }
    cv.notify_all();
    // Also makes sure that the slow computation has finished with the mutex, the condition
    // variable and the flag before they go out of scope.
    QVERIFY(QTest::qWaitFor([&] { return slowDone.load() == 1; }, 5000));
    QTest::qWait(50);  // let the finished computation's notification arrive
    QCoreApplication::processEvents();
    QCOMPARE(view.shownRows(), fast);
    for (const auto& args : spy) QVERIFY(args.at(0).toULongLong() != slowGeneration);
  }

  void newChangeAsksTheRunningComputationToStop() {
    std::atomic<bool> sawStop{false};
    std::atomic<bool> started{false};
    HashView view(nullptr, [&](const std::string& utf8, bool up, std::stop_token stop) -> std::optional<qb::digest::Digests> {
      if (utf8 == "long") {
        started = true;
        // At most 500 rounds of 10 ms, about five seconds, so the loop ends even if no stop
        // request comes.
        for (int i = 0; i < 500 && !stop.stop_requested(); ++i) QThread::msleep(10);
        sawStop = stop.stop_requested();
        return std::nullopt;
      }
      return qb::digest::hashAll(utf8, up);
    });
    track(view);
    QVERIFY(settle(view));
    view.inputEdit()->setPlainText(QStringLiteral("long"));
    // The second edit must come while "long" is running; otherwise there might be no running
    // computation to stop.
    QVERIFY(QTest::qWaitFor([&] { return started.load(); }, 5000));
    view.inputEdit()->setPlainText(QStringLiteral("short"));
    QVERIFY(settle(view));
    // Waited for separately, since "short" can be published before the other thread wakes and
    // notices the request.
    QVERIFY(QTest::qWaitFor([&] { return sawStop.load(); }, 5000));
  }

  void missingFacilityShowsWarningAndMd5Alone() {
    std::atomic<bool> shaAvailable{false};
    HashView view(nullptr, [&](const std::string& utf8, bool up, std::stop_token stop) {
      static const NoSha noSha;
      // The provider is chosen inside the compute function, so changing the flag takes effect at
      // the next computation.
      const qb::digest::Provider& p = shaAvailable ? qb::digest::libcrypto() : noSha;
      return qb::digest::hashAll(utf8, up, p, stop);
    });
    track(view);
    QVERIFY(settle(view));
    QVERIFY(view.warningShown());
    QCOMPARE(view.warningLabel()->text(), QStringLiteral("WebCrypto is unavailable in this environment"));
    QCOMPARE(view.shownRows(), (Rows{kHelloWorld[0]}));

    // Checked again at every computation: the warning hides when the digests are back.
    shaAvailable = true;
    // The click does two things: it starts the computation that finds the SHA digests again, and
    // it switches to upper case.
    view.uppercaseBox()->click();
    QVERIFY(settle(view));
    QVERIFY(!view.warningShown());
    QCOMPARE(view.shownRows(), upper(kHelloWorld));
  }

  void localeChangeReRendersTexts() {
    HashView view;
    QCOMPARE(view.uppercaseBox()->text(), qb::i18n::text("en-US", "tools.hash.uppercase"));
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("de-DE"));
    // No settle() is needed, because labels change within set() and do not depend on a
    // computation. The warning's text is updated as well, whether or not the warning is showing.
    QCOMPARE(view.uppercaseBox()->text(), qb::i18n::text("de-DE", "tools.hash.uppercase"));
    QCOMPARE(view.inputEdit()->placeholderText(), qb::i18n::text("de-DE", "common.placeholder"));
    QCOMPARE(view.warningLabel()->text(), qb::i18n::text("de-DE", "tools.hash.unavailable"));
    // The locale is shared by the whole process, so it is put back for the tests that follow.
    qb::i18n::CurrentLocale::instance().set(QStringLiteral("en-US"));
    QCOMPARE(view.uppercaseBox()->text(), QStringLiteral("Uppercase"));
  }

  void closingWhileComputingIsSafe() {
    auto* view = new HashView;
    // Pasted (as a user would), replacing the text: a large single line.
    view->inputEdit()->selectAll();
    // Two million characters make it likely that the computation is still running when the view is
    // deleted.
    view->inputEdit()->insertPlainText(QString(2'000'000, QLatin1Char('x')));
    delete view;  // the computation finishes on its own; its result goes nowhere
    // Keeps the event loop running, so that a late notification would be delivered while the view
    // is already gone.
    QTest::qWait(100);
  }
};

QTEST_MAIN(HashViewTest)
#include "hash_view_test.moc"
