#pragma once
// One way for a view to compute its result from the latest input without freezing the window.
//
//   below the threshold  the work runs at once on the interface thread and its result is published
//                        before run() returns (what a live tool does on every keystroke);
//   from the threshold   the work runs on a pool thread with a stop token; the latest request wins:
//                        a newer request asks the running work to stop and an overtaken result is
//                        dropped. How a newer request meets a running work is the Overlap:
//                          Wait      (default) at most one work runs; requests that arrive meanwhile
//                                    replace each other and the last is started when it ends (for
//                                    work that shares state or cannot stop early);
//                          Parallel  the newer work starts at once beside the stopping one (for
//                                    independent work that honours its stop token).
//
// The result is handed to `publish` on the interface thread, never after the LiveCompute (a child of
// the view) is gone: a work still running then finishes on its own thread with its own copies and
// its result goes nowhere. Work must therefore capture only values (or shared pointers), never the
// view.
//
//   compute_ = new qb::widgets::LiveCompute(this, /*threshold*/ 256 * 1024);
//   compute_->run<std::string>(text.size(),
//       [utf8 = text.toStdString()](std::stop_token stop) { return engine(utf8, stop); },
//       [this](std::string out) { show(out); });

#include <QObject>

#include <functional>
#include <memory>
#include <stop_token>
#include <utility>
#include <vector>

template <class T>
class QFutureWatcher;

namespace qb::widgets {

class LiveCompute : public QObject {
  Q_OBJECT
 public:
  // 256 K units (a view measures its input in UTF-16 code units or bytes): about what the engines
  // handle within one frame.
  static constexpr qsizetype kDefaultThreshold = 256 * 1024;

  explicit LiveCompute(QObject* parent, qsizetype threshold = kDefaultThreshold);
  ~LiveCompute() override;

  enum class Overlap { Wait, Parallel };
  void setOverlap(Overlap overlap) { overlap_ = overlap; }

  void setThreshold(qsizetype threshold) { threshold_ = threshold; }
  qsizetype threshold() const { return threshold_; }

  // Computes `work` for an input of `size` and publishes its result unless a newer run overtakes it.
  template <class R>
  void run(qsizetype size, std::function<R(std::stop_token)> work, std::function<void(R)> publish) {
    submit(size, [work = std::move(work), publish = std::move(publish)](std::stop_token stop) -> Delivery {
      auto result = std::make_shared<R>(work(std::move(stop)));
      return [publish, result]() mutable { publish(std::move(*result)); };
    });
  }

  // The same, always at once on the interface thread (for work that uses state of the view, which
  // must never reach a worker): overtakes whatever runs, as a small input does.
  template <class R>
  void runHere(std::function<R(std::stop_token)> work, std::function<void(R)> publish) {
    submit(-1, [work = std::move(work), publish = std::move(publish)](std::stop_token stop) -> Delivery {
      auto result = std::make_shared<R>(work(std::move(stop)));
      return [publish, result]() mutable { publish(std::move(*result)); };
    });
  }

  bool busy() const { return !running_.empty(); }  // a work is running on a pool thread
  quint64 generation() const { return generation_; }  // of the latest request

 signals:
  void busyChanged(bool busy);
  // A result has been handed to `publish` (at once or from a worker).
  void published();

 private:
  using Delivery = std::function<void()>;
  using Job = std::function<Delivery(std::stop_token)>;
  void submit(qsizetype size, Job job);
  void start(Job job);
  void finished(QFutureWatcher<Delivery>* watcher);

  qsizetype threshold_;
  Overlap overlap_ = Overlap::Wait;
  quint64 generation_ = 0;
  struct Running;
  std::vector<std::unique_ptr<Running>> running_;  // the newest last
  Job pending_;  // the latest request that came while a work was running
};

}  // namespace qb::widgets
