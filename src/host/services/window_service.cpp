/*
 * Carries out show, hide, focus and similar commands on windows registered under a label. Each
 * call becomes one piece of work that finds the window, acts and responds; it is queued when the
 * caller is not on the application's thread, since widgets may be touched only there.
 */
#include "host/services/window_service.h"

#include <QCoreApplication>
#include <QThread>

namespace qb::host {

void WindowService::addWindow(const QString& label, QWidget* window) { windows_[label] = window; }

void WindowService::handle(Call call) {
  // Holds its own copy of the call because it may run after `handle` has returned; the service
  // itself must still exist then.
  auto work = [this, call]() {
    const QJsonValue labelArg = call.args.value(QLatin1String("label"));
    if (!labelArg.isString()) {
      call.respond(Reply::fail(QStringLiteral("invalid args `label` for command `%1`: expected a text").arg(call.command)));
      return;
    }
    const QString label = labelArg.toString();
    auto it = windows_.find(label);
    // The QPointer turns null when its widget is destroyed, so a destroyed window is answered like
    // an unknown label.
    QWidget* w = it == windows_.end() ? nullptr : it->second.data();
    if (!w) {
      call.respond(Reply::fail(QStringLiteral("window not found: ") + label));
      return;
    }
    const QString& c = call.command;
    if (c == u"is_visible") {
      // A minimised window still counts as shown.
      call.respond(Reply::ok(w->isVisible()));
    } else if (c == u"show") {
      w->show();
      call.respond(Reply::ok());
    } else if (c == u"hide") {
      w->hide();
      call.respond(Reply::ok());
    } else if (c == u"unminimize") {
      if (w->isMinimized()) {
        // Only the minimised bit is removed: a window that was minimised and maximised comes back
        // maximised.
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
      }
      if (!w->isVisible()) w->show();
      call.respond(Reply::ok());
    } else if (c == u"set_focus") {
      w->raise();
      w->activateWindow();
      call.respond(Reply::ok());
    } else {
      call.respond(Reply::fail(QStringLiteral("unknown command window|") + c));
    }
  };
  QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread()) {
    QMetaObject::invokeMethod(app, work, Qt::QueuedConnection);
  } else {
    work();
  }
}

}  // namespace qb::host
