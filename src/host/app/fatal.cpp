#include "host/app/fatal.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>

#include <cstdio>
#include <unistd.h>

namespace qb::host {

namespace {

QMutex g_lock;
QString g_cause;  // the first warning that explains a following fatal message

QString firstLine(const QString& text) {
  QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
  // Qt's platform-plugin text runs on with advice after its first sentence.
  const qsizetype dot = line.indexOf(QLatin1String(". "));
  if (dot > 0) line.truncate(dot);
  if (line.endsWith(QLatin1Char('.'))) line.chop(1);
  return line;
}

void handler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) {
    QString cause;
    {
      QMutexLocker lock(&g_lock);
      cause = g_cause;
    }
    QString line = firstLine(message);
    if (!cause.isEmpty()) line = cause + QStringLiteral(" (") + line + QLatin1Char(')');
    dieWith(line);
  }
  if (type == QtWarningMsg || type == QtCriticalMsg) {
    QMutexLocker lock(&g_lock);
    if (g_cause.isEmpty() && message.contains(QLatin1String("could not connect to display"))) {
      g_cause = firstLine(message);
    }
  }
}

}  // namespace

void installFatalHandler() { qInstallMessageHandler(handler); }

void dieWith(const QString& message) {
  QString line = message;
  line.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QByteArray text = line.toUtf8() + '\n';
  // write(2) and _exit: safe even when called from a failing Qt internals or another thread.
  ssize_t ignored = ::write(STDERR_FILENO, text.constData(), static_cast<size_t>(text.size()));
  (void)ignored;
  ::_exit(kFatalExitStatus);
}

}  // namespace qb::host
