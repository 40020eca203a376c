// The bridge's contract: permission refusal, asynchronous answers on the calling thread, matching of
// answers to commands, and in-order channel delivery from many threads.
#include "host/bridge/bridge.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>
#include <vector>

using qb::host::Bridge;
using qb::host::Call;
using qb::host::Reply;
using qb::host::Service;

namespace {

// QCoreApplication keeps a reference to argc and uses argv for its whole life, so these are
// globals and not locals of app().
int argc_ = 1;
char arg0_[] = "bridge_test";
char* argv_[] = {arg0_, nullptr};
// Built on the first call and shared by all tests, since a process may have only one application
// object. The thread that makes this call becomes Qt's main thread.
QCoreApplication& app() {
  static QCoreApplication a(argc_, argv_);
  return a;
}

// Echoes its arguments; "later" answers from another thread; counts calls.
class EchoService final : public Service {
 public:
  // Both pointers lead to members of the fixture, which lets a test look at them after the service
  // itself has been handed over to the bridge.
  std::atomic<int>* calls;
  std::vector<std::pair<qb::host::Responder, QJsonValue>>* held;
  EchoService(std::atomic<int>* c, std::vector<std::pair<qb::host::Responder, QJsonValue>>* h)
      : calls(c), held(h) {}
  QString name() const override { return QStringLiteral("echo"); }
  void handle(Call call) override {
    // Counted before the command is looked at, so a count of zero proves that handle was never
    // entered.
    ++*calls;
    if (call.command == QLatin1String("now")) {
      call.respond(Reply::ok(call.args.value(QLatin1String("x"))));
    } else if (call.command == QLatin1String("later")) {
      // The responder is copied out and outlives this call; the command stays unanswered until a
      // test calls the copy.
      held->emplace_back(call.respond, call.args.value(QLatin1String("x")));  // answered by the test
    } else if (call.command == QLatin1String("throw")) {
      throw std::runtime_error("boom");
    } else {
      call.respond(Reply::fail(QStringLiteral("unknown command ") + call.command));
    }
  }
};

// Answers arrive as events of the waiting thread, so it has to process events here; a plain sleep
// would hold them back. The condition is read once more at the end, so one that becomes true in
// the last round still counts.
bool waitUntil(const std::function<bool()>& cond, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!cond() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return cond();
}

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application must exist before the bridge, whose deliveries go through Qt's event
    // processing.
    app();
    bridge = std::make_unique<Bridge>();
    bridge->registerService(std::make_unique<EchoService>(&calls, &held));
    // Permission is given per window and full command name; the service sees only the part after
    // the bar, here "now".
    bridge->allow(QStringLiteral("main"), QStringLiteral("plugin:echo|now"));
    bridge->allow(QStringLiteral("main"), QStringLiteral("plugin:echo|later"));
    bridge->allow(QStringLiteral("main"), QStringLiteral("plugin:echo|throw"));
  }
  // calls and held are declared before bridge, so they are destroyed after it and the service's
  // pointers stay valid as long as the service lives.
  std::atomic<int> calls{0};
  std::vector<std::pair<qb::host::Responder, QJsonValue>> held;
  std::unique_ptr<Bridge> bridge;
};

}  // namespace

TEST_F(BridgeTest, RefusesCommandsOutsideThePermissionSetWithoutRunningThem) {
  struct Case { QString window, command; };
  // In turn: a known service with a command not allowed, an allowed command from another window,
  // and a service that is neither allowed nor registered.
  const std::vector<Case> cases = {
      {QStringLiteral("main"), QStringLiteral("plugin:echo|other")},
      {QStringLiteral("second"), QStringLiteral("plugin:echo|now")},
      {QStringLiteral("main"), QStringLiteral("plugin:window|create")},
  };
  for (const Case& c : cases) {
    std::optional<Reply> got;
    bridge->invoke(c.window, c.command, {}, [&](Reply r) { got = r; });
    // No events have been processed since invoke, so an answer present here could only have come
    // from inside the call.
    EXPECT_FALSE(got.has_value()) << "answered synchronously";
    ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
    EXPECT_TRUE(got->failed);
    EXPECT_EQ(got->error, QStringLiteral("Command ") + c.command + QStringLiteral(" not allowed by ACL"));
  }
  EXPECT_EQ(calls.load(), 0);
}

TEST_F(BridgeTest, ImmediateAnswersStillArriveLaterOnTheCallingThread) {
  std::optional<Reply> got;
  QThread* answeredOn = nullptr;
  // The service responds while still inside handle, so any delay seen below is the bridge's doing.
  bridge->invoke(QStringLiteral("main"), QStringLiteral("plugin:echo|now"), {{"x", 7}}, [&](Reply r) {
    got = r;
    answeredOn = QThread::currentThread();
  });
  EXPECT_FALSE(got.has_value());
  ASSERT_TRUE(waitUntil([&] { return got.has_value(); }));
  EXPECT_FALSE(got->failed);
  EXPECT_EQ(got->value.toInt(), 7);
  EXPECT_EQ(answeredOn, QThread::currentThread());
}

TEST_F(BridgeTest, AnswersFromWorkerThreadsAreMatchedToTheirCommandsAndGivenOnce) {
  // Three outstanding commands answered in reverse order of sending.
  std::vector<int> order;
  int answers = 0;
  for (int i = 0; i < 3; ++i) {
    // i is captured by value, so each callback compares the answer with the number its own command
    // sent.
    bridge->invoke(QStringLiteral("main"), QStringLiteral("plugin:echo|later"), {{"x", i}}, [&, i](Reply r) {
                     ++answers;
                     EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
                     EXPECT_FALSE(r.failed);
                     EXPECT_EQ(r.value.toInt(), i);
                     order.push_back(i);
                   });
  }
  // No events were processed since sending, so this also needs handle to have run by the time
  // invoke returns.
  ASSERT_EQ(held.size(), 3u);
  // Answers go out as 2, 1, 0 from a thread that isn't the caller's; they wait in the queue while
  // this thread is blocked in join.
  std::thread worker([this] {
    for (int i = 2; i >= 0; --i) {
      held[static_cast<size_t>(i)].first(Reply::ok(held[static_cast<size_t>(i)].second));
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    held[0].first(Reply::fail(QStringLiteral("second answer")));  // must be dropped
  });
  worker.join();
  ASSERT_TRUE(waitUntil([&] { return answers == 3; }));
  // One more round of events gives a wrongly queued second answer the chance to show before the
  // count is checked again.
  QCoreApplication::processEvents();
  EXPECT_EQ(answers, 3);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST_F(BridgeTest, UnknownServiceAndThrowingServiceFailWithATextAndTheProcessGoesOn) {
  // Allowed on purpose, so that the command passes the permission check and fails for want of a
  // service.
  bridge->allow(QStringLiteral("main"), QStringLiteral("plugin:nothing|x"));
  std::optional<Reply> a, b;
  bridge->invoke(QStringLiteral("main"), QStringLiteral("plugin:nothing|x"), {}, [&](Reply r) { a = r; });
  bridge->invoke(QStringLiteral("main"), QStringLiteral("plugin:echo|throw"), {}, [&](Reply r) { b = r; });
  ASSERT_TRUE(waitUntil([&] { return a && b; }));
  EXPECT_TRUE(a->failed);
  EXPECT_FALSE(a->error.isEmpty());
  EXPECT_TRUE(b->failed);
  EXPECT_EQ(b->error, QStringLiteral("boom"));
}

TEST_F(BridgeTest, DefaultPermissionsAreExactlyTheInterfaceCommands) {
  bridge->allowDefaultPermissions();
  for (const char* c : {"plugin:sql|load", "plugin:sql|execute", "plugin:sql|select", "plugin:sql|close",
                        "plugin:sql|set_aside", "plugin:clipboard-manager|write_text", "plugin:global-shortcut|register",
                        "plugin:global-shortcut|unregister", "plugin:global-shortcut|is_registered",
                        "plugin:window|is_visible", "plugin:window|show", "plugin:window|hide",
                        "plugin:window|unminimize", "plugin:window|set_focus"}) {
    EXPECT_TRUE(bridge->isAllowed(QStringLiteral("main"), QString::fromLatin1(c))) << c;
  }
  // The list above has 14 names, so this size leaves no room for a default command that isn't in
  // it.
  EXPECT_EQ(Bridge::defaultCommands().size(), 14);
  for (const char* c : {"plugin:window|create", "plugin:window|close", "plugin:sql|drop",
                        "plugin:clipboard-manager|read_text", "plugin:fs|read"}) {
    EXPECT_FALSE(bridge->isAllowed(QStringLiteral("main"), QString::fromLatin1(c))) << c;
  }
  EXPECT_FALSE(bridge->isAllowed(QStringLiteral("other"), QStringLiteral("plugin:sql|load")));
}

TEST_F(BridgeTest, ChannelMessagesFromManyThreadsArriveInPostingOrderPerThread) {
  // Each thread posts under a shared lock so the global posting order is known; the handler must see
  // exactly that order although the queued deliveries may be enqueued out of order.
  std::vector<int> seen;
  // seen has no lock of its own: the handler is expected to run only while this thread processes
  // events, after the posters have been joined.
  const auto id = bridge->createChannel([&](const QJsonValue& m) { seen.push_back(m.toInt()); });
  std::mutex postLock;
  std::vector<int> posted;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        // The lock spans both the record and the post; released in between, another thread could
        // post first and posted would no longer show the true order.
        std::lock_guard<std::mutex> g(postLock);
        // Values are unique because i stays below 1000: message 5 of thread 3 is 3005.
        posted.push_back(t * 1000 + i);
        bridge->postToChannel(id, t * 1000 + i);
      }
    });
  }
  for (auto& th : threads) th.join();
  ASSERT_TRUE(waitUntil([&] { return seen.size() == posted.size(); }));
  EXPECT_EQ(seen, posted);

  bridge->closeChannel(id);
  // Posting to a closed channel must do nothing; the events are processed so that a stray delivery
  // would show in the size.
  bridge->postToChannel(id, 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(seen.size(), posted.size());
}

TEST_F(BridgeTest, AHandlerThatSpinsANestedEventLoopStillSeesMessagesInOrder) {
  std::vector<int> seen;
  int depth = 0;
  int deepest = 0;
  Bridge* b = bridge.get();
  // Declared ahead of the lambda, which captures it by reference and reads it only after
  // createChannel has filled it in.
  qb::host::ChannelId id = 0;
  id = b->createChannel([&](const QJsonValue& m) {
    seen.push_back(m.toInt());
    deepest = std::max(deepest, ++depth);
    // Lowers depth on leaving the handler, so deepest goes above 1 only if a second call starts
    // while one is still running.
    struct Leave { int& d; ~Leave() { --d; } } leave{depth};
    if (m.toInt() == 0) {
      b->postToChannel(id, 2);  // queued behind 1
      QEventLoop nested;        // like a modal dialog opened from a handler
      // The nested loop runs for 50 ms with 1 and 2 waiting, which is when a bridge without
      // protection would call the handler again.
      QTimer::singleShot(50, &nested, &QEventLoop::quit);
      nested.exec();
    }
  });
  b->postToChannel(id, 0);
  b->postToChannel(id, 1);
  ASSERT_TRUE(waitUntil([&] { return seen.size() == 3; }));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(deepest, 1) << "a handler is never re-entered for its own channel";
}

TEST_F(BridgeTest, InvokeFromAnotherThreadAnswersOnThatThread) {
  std::atomic<bool> ok{false};
  std::atomic<bool> done{false};
  QThread worker;
  worker.start();
  QObject ctx;
  // A functor invoked on ctx runs in the thread ctx belongs to, so the move makes the call below
  // queue into the worker's event loop.
  ctx.moveToThread(&worker);
  Bridge* b = bridge.get();
  QMetaObject::invokeMethod(&ctx, [&, b] {
    QThread* self = QThread::currentThread();
    b->invoke(QStringLiteral("main"), QStringLiteral("plugin:echo|now"), {{"x", 1}}, [&, self](Reply r) {
      // ok is stored before done, so once the main thread sees done it reads the final ok.
      ok = !r.failed && QThread::currentThread() == self;
      done = true;
    });
  });
  ASSERT_TRUE(waitUntil([&] { return done.load(); }));
  EXPECT_TRUE(ok.load());
  // The thread must have finished before worker is destroyed, as Qt aborts on destroying a running
  // QThread; ctx, declared later, goes first.
  worker.quit();
  worker.wait();
}
