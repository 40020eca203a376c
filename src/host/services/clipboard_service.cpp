/*
 * Puts text on the system clipboard for one command, `write_text`, and refuses other commands. The
 * entry point checks the command name, then moves the work to the application's thread, where Qt's
 * clipboard must be used. The worker validates the argument, writes, and checks that the write
 * took effect before it reports success. Each path through the code responds once.
 */
#include "host/services/clipboard_service.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QThread>

namespace qb::host {

namespace {

void writeText(const Call& call) {
  const QJsonValue text = call.args.value(QLatin1String("text"));
  if (!text.isString()) {
    call.respond(Reply::fail(QStringLiteral("invalid args `text` for command `write_text`: expected a text")));
    return;
  }
  // The cast yields null both without an application and with one that has no GUI, so
  // `clipboard()` is reached only when a GUI application exists.
  QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::clipboard()
                              : nullptr;
  if (!clipboard) {
    call.respond(Reply::fail(QStringLiteral("the system clipboard cannot be opened")));
    return;
  }
  const QString value = text.toString();
  clipboard->setText(value, QClipboard::Clipboard);
  // setText reports nothing. On X11 the write took effect only if this process now owns the
  // clipboard selection; elsewhere (an in-process clipboard) read the text back.
  bool written = clipboard->ownsClipboard();
  if (!written && QGuiApplication::platformName() != QLatin1String("xcb")) {
    written = clipboard->text(QClipboard::Clipboard) == value;
  }
  if (!written) {
    call.respond(Reply::fail(QStringLiteral("the system clipboard cannot be opened")));
    return;
  }
  call.respond(Reply::ok());
}

}  // namespace

void ClipboardService::handle(Call call) {
  if (call.command != u"write_text") {
    call.respond(Reply::fail(QStringLiteral("unknown command clipboard-manager|") + call.command));
    return;
  }
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application the work runs right here, and `writeText` answers with its clipboard
  // failure.
  if (app && QThread::currentThread() != app->thread()) {
    QMetaObject::invokeMethod(app, [call] { writeText(call); }, Qt::QueuedConnection);
  } else {
    writeText(call);
  }
}

}  // namespace qb::host
