// LiveCompute (see live_compute.h): a generation number decides which result is current; one
// QFutureWatcher per started work, parented to this object so that nothing is delivered after it.
#include "shell/widgets/live_compute.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace qb::widgets {

struct LiveCompute::Running {
  quint64 generation = 0;
  std::stop_source stop;
  QFutureWatcher<Delivery>* watcher = nullptr;
};

LiveCompute::LiveCompute(QObject* parent, qsizetype threshold) : QObject(parent), threshold_(threshold) {}

LiveCompute::~LiveCompute() {
  for (const auto& r : running_) r->stop.request_stop();
}

void LiveCompute::submit(qsizetype size, Job job) {
  ++generation_;
  // Whatever runs now is overtaken by this request; let it stop early.
  for (const auto& r : running_) r->stop.request_stop();
  if (size < 0 || size < threshold_) {  // runHere() passes -1
    pending_ = nullptr;
    Delivery deliver = job(std::stop_token{});
    deliver();
    emit published();
    return;
  }
  if (!running_.empty() && overlap_ == Overlap::Wait) {
    pending_ = std::move(job);
    return;
  }
  const bool wasIdle = running_.empty();
  start(std::move(job));
  if (wasIdle) emit busyChanged(true);
}

void LiveCompute::start(Job job) {
  auto run = std::make_unique<Running>();
  run->generation = generation_;
  run->watcher = new QFutureWatcher<Delivery>(this);
  QFutureWatcher<Delivery>* watcher = run->watcher;
  connect(watcher, &QFutureWatcher<Delivery>::finished, this, [this, watcher] { finished(watcher); });
  const std::stop_token token = run->stop.get_token();
  running_.push_back(std::move(run));
  // A work that throws delivers nothing (rather than rethrowing on the interface thread, which
  // would end the program); engines report their failures as values.
  watcher->setFuture(QtConcurrent::run([job = std::move(job), token]() -> Delivery {
    try {
      return job(token);
    } catch (...) {
      return {};
    }
  }));
}

void LiveCompute::finished(QFutureWatcher<Delivery>* watcher) {
  std::unique_ptr<Running> done;
  for (auto it = running_.begin(); it != running_.end(); ++it) {
    if ((*it)->watcher == watcher) {
      done = std::move(*it);
      running_.erase(it);
      break;
    }
  }
  watcher->deleteLater();
  if (!done) return;
  if (done->generation == generation_ && !done->stop.stop_requested()) {
    Delivery deliver = watcher->result();
    if (deliver) {
      deliver();
      emit published();
    }
  }
  if (pending_ && running_.empty()) {
    Job next = std::move(pending_);
    pending_ = nullptr;
    start(std::move(next));
    return;
  }
  if (running_.empty()) emit busyChanged(false);
}

}  // namespace qb::widgets
