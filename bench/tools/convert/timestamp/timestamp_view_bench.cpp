// The timestamp view's idle cost: the processor time of the whole process while the view sits in a
// shown window and its clock ticks once a second, against a plain clock (a window with two QLabels
// set from the same clock by a one-second timer), measured in the same run, one after the other.
// The argument is the idle time in seconds of each (30 by default runs; pass
// --benchmark_filter and an own build for shorter looks). The ratio counter is ours / plain clock.
//
// The platform is the environment's (QT_QPA_PLATFORM, DISPLAY); offscreen when none is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/resource.h>

#include "shell/widgets/theme.h"
#include "tools/convert/timestamp/timestamp_view.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "timestamp_view_bench";
  static char* argv[] = {name, nullptr};
  // Never destroyed: tearing it down among the other statics at exit crashes inside Qt.
  static QApplication* instance = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* application = new QApplication(argc, argv);
    qb::widgets::applyTheme(false);  // the program's style sheet: it decides what a relayout costs
    return application;
  }();
  return *instance;
}

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Shows `window`, lets it settle, then runs the event loop for `seconds`; the processor time spent.
double idleCpu(QWidget& window, int seconds) {
  window.resize(1100, 860);
  window.show();
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  const double before = processCpuSeconds();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  const double spent = processCpuSeconds() - before;
  window.hide();
  QCoreApplication::processEvents();
  return spent;
}

// The plain clock: two labels, seconds and milliseconds, set once a second.
class PlainClock : public QWidget {
 public:
  PlainClock() {
    auto* layout = new QVBoxLayout(this);
    seconds_ = new QLabel(this);
    millis_ = new QLabel(this);
    layout->addWidget(seconds_);
    layout->addWidget(millis_);
    layout->addStretch(1);
    connect(&timer_, &QTimer::timeout, this, &PlainClock::tick);
    timer_.start(1000);
    tick();
  }

 private:
  void tick() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    seconds_->setText(QString::number(now / 1000));
    millis_->setText(QString::number(now));
  }
  QLabel* seconds_;
  QLabel* millis_;
  QTimer timer_;
};

void BM_IdleClockAgainstPlainLabels(benchmark::State& state) {
  app();
  const int seconds = static_cast<int>(state.range(0));
  double ours = 0, plain = 0;
  for (auto _ : state) {
    {
      PlainClock clock;
      plain += idleCpu(clock, seconds);
    }
    {
      qb::views::TimestampView view;
      ours += idleCpu(view, seconds);
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_cpu_ms_per_tick"] = ours / n / seconds * 1000;
  state.counters["plain_cpu_ms_per_tick"] = plain / n / seconds * 1000;
  state.counters["ratio"] = ours / plain;  // target: at most 2
}

}  // namespace

BENCHMARK(BM_IdleClockAgainstPlainLabels)->Arg(30)->Arg(8)->Unit(benchmark::kSecond)->Iterations(1);
