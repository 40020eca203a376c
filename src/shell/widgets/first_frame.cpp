#include "shell/widgets/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <utility>
#include <vector>

namespace qb::widgets {
namespace {

struct Pending {
  QPointer<QObject> context;
  std::function<void()> work;
};

bool g_shown = false;
bool g_watching = false;  // the expose watch is installed, or has fired and the queue is due
std::vector<Pending>& queue() {
  static std::vector<Pending> pending;
  return pending;
}

void runQueue() {
  g_shown = true;
  // Work may queue more work; that runs at once, since the frame is out.
  std::vector<Pending> pending = std::exchange(queue(), {});
  for (Pending& item : pending) {
    if (item.context) item.work();
  }
}

// Sees every window's expose before the window handles it (and paints); the queue runs once that
// event is done.
class ExposeWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed()) {
      QCoreApplication::instance()->removeEventFilter(this);
      deleteLater();
      QTimer::singleShot(0, QCoreApplication::instance(), &runQueue);
    }
    return false;
  }
};

}  // namespace

void afterFirstFrame(QObject* context, std::function<void()> work) {
  if (g_shown || !QCoreApplication::instance()) {
    work();
    return;
  }
  queue().push_back({context, std::move(work)});
  if (!g_watching) {
    g_watching = true;
    QCoreApplication::instance()->installEventFilter(new ExposeWatch(QCoreApplication::instance()));
  }
}

bool firstFrameShown() { return g_shown; }

}  // namespace qb::widgets
