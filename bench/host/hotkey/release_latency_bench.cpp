// Release latency of the global shortcut: the time from the key going up to the "Released" message
// reaching the channel handler on the interface thread, through the real bridge, service and X11
// layer on a real X server (run it with run.sh, which starts a private Xvfb).
//
// Each iteration presses Alt+Shift+D with xdotool, holds it for a varying time (so that the release
// falls at every phase of the 50 ms poll), and lets D go up. The key-up moment is when the app sees
// the KeyRelease event of D (a native event filter on the same thread; the event loop is idle then),
// or when xdotool has exited, whichever is earlier. By design the latency is at most one poll
// interval plus a round trip: expect a median near 25 ms and a maximum near 50 ms.
#include <benchmark/benchmark.h>

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "host/bridge/bridge.h"
#include "host/shortcut/shortcut_service.h"

namespace {

QElapsedTimer clock_;

// Records when the KeyRelease of one keycode reaches the application.
class ReleaseSpy : public QAbstractNativeEventFilter {
 public:
  std::optional<qint64> lastRelease;
  xcb_keycode_t keycode = 0;
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* e = static_cast<xcb_generic_event_t*>(message);
    if ((e->response_type & ~0x80) == XCB_KEY_RELEASE) {
      auto* k = reinterpret_cast<xcb_key_release_event_t*>(e);
      if (keycode == 0 || k->detail == keycode) lastRelease = clock_.nsecsElapsed();
    }
    if ((e->response_type & ~0x80) == XCB_KEY_PRESS && keycode == 0)
      keycode = reinterpret_cast<xcb_key_press_event_t*>(e)->detail;  // the grabbed key's press
    return false;
  }
};

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return true;
}

// xdotool without blocking the event loop; answers when it exited.
std::optional<qint64> xdotool(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!waitFor([&p] { return p.state() == QProcess::NotRunning; }, 5000)) return std::nullopt;
  return clock_.nsecsElapsed();
}

void BM_ShortcutReleaseLatency(benchmark::State& state) {
  qb::host::Bridge bridge;
  bridge.registerService(qb::host::makeShortcutService());
  bridge.allowDefaultPermissions(QStringLiteral("main"));
  std::vector<std::pair<QString, qint64>> events;
  const auto channel = bridge.createChannel([&events](const QJsonValue& m) {
    events.emplace_back(m.toObject().value(QLatin1String("state")).toString(), clock_.nsecsElapsed());
  });
  bool answered = false, failed = true;
  QString error;
  bridge.invoke(QStringLiteral("main"), QStringLiteral("plugin:global-shortcut|register"),
                {{QStringLiteral("shortcuts"), QJsonArray{QStringLiteral("Alt+Shift+D")}}, {QStringLiteral("handler"), channel}},
                [&](const qb::host::Reply& r) {
                  answered = true;
                  failed = r.failed;
                  error = r.error;
                });
  waitFor([&] { return answered; }, 5000);
  if (failed) {
    state.SkipWithError(qPrintable(QStringLiteral("register failed: ") + error));
    return;
  }
  ReleaseSpy spy;
  qApp->installNativeEventFilter(&spy);

  std::vector<double> samples;
  int i = 0;
  for (auto _ : state) {
    events.clear();
    spy.lastRelease.reset();
    xdotool({QStringLiteral("keydown"), QStringLiteral("alt+shift+d")});
    if (!waitFor([&] { return !events.empty(); }, 3000)) {
      state.SkipWithError("no Pressed");
      break;
    }
    const int holdMs = 60 + (i++ * 37) % 97;  // spreads the release over the poll's phases
    QElapsedTimer hold;
    hold.start();
    waitFor([&] { return hold.elapsed() >= holdMs; }, holdMs + 100);
    spy.lastRelease.reset();
    const auto exited = xdotool({QStringLiteral("keyup"), QStringLiteral("d")});
    if (!waitFor([&] { return events.size() >= 2; }, 3000) || !exited) {
      state.SkipWithError("no Released");
      break;
    }
    waitFor([&] { return spy.lastRelease.has_value(); }, 200);
    qint64 keyUp = *exited;
    if (spy.lastRelease) keyUp = std::min(keyUp, *spy.lastRelease);
    const double seconds = double(std::max<qint64>(0, events[1].second - keyUp)) / 1e9;
    samples.push_back(seconds * 1e3);
    state.SetIterationTime(seconds);
    xdotool({QStringLiteral("keyup"), QStringLiteral("alt+shift")});
  }
  qApp->removeNativeEventFilter(&spy);
  if (!samples.empty()) {
    std::sort(samples.begin(), samples.end());
    state.counters["median_ms"] = samples[samples.size() / 2];
    state.counters["p90_ms"] = samples[samples.size() * 9 / 10];
    state.counters["max_ms"] = samples.back();
  }
}
BENCHMARK(BM_ShortcutReleaseLatency)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  clock_.start();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
