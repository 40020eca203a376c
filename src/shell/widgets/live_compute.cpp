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
  if (running_) running_->stop.request_stop();
}

void LiveCompute::submit(qsizetype size, Job job) {
  ++generation_;
  if (size < threshold_) {
    // The running work (if any) is overtaken by this result; let it stop early.
    if (running_) running_->stop.request_stop();
    pending_ = nullptr;
    Delivery deliver = job(std::stop_token{});
    deliver();
    emit published();
    return;
  }
  if (running_) {
    running_->stop.request_stop();
    pending_ = std::move(job);
    return;
  }
  start(std::move(job), true);
}

void LiveCompute::start(Job job, bool announce) {
  running_ = std::make_unique<Running>();
  running_->generation = generation_;
  running_->watcher = new QFutureWatcher<Delivery>(this);
  connect(running_->watcher, &QFutureWatcher<Delivery>::finished, this, &LiveCompute::finished);
  running_->watcher->setFuture(
      QtConcurrent::run([job = std::move(job), token = running_->stop.get_token()] { return job(token); }));
  if (announce) emit busyChanged(true);
}

void LiveCompute::finished() {
  std::unique_ptr<Running> done = std::move(running_);
  done->watcher->deleteLater();
  const bool current = done->generation == generation_ && !done->stop.stop_requested();
  if (current) {
    Delivery deliver = done->watcher->result();
    deliver();
    emit published();
  }
  if (pending_) {
    Job next = std::move(pending_);
    pending_ = nullptr;
    start(std::move(next), false);
    return;
  }
  emit busyChanged(false);
}

}  // namespace qb::widgets
