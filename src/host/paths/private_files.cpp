#include "host/paths/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace qb::host {

namespace {

void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

bool ensurePrivateFolder(const QString& folder, QString* error) {
  const QString clean = QDir::cleanPath(folder);
  const QString parent = QFileInfo(clean).absolutePath();
  if (!QDir().mkpath(parent)) {
    setError(error, QStringLiteral("unable to create the folder ") + QDir::toNativeSeparators(parent));
    return false;
  }
  const QByteArray path = QFile::encodeName(clean);
  if (::mkdir(path.constData(), 0700) == 0) return true;
  struct stat st {};
  if (errno == EEXIST && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  setError(error, QStringLiteral("unable to create the folder ") + QDir::toNativeSeparators(clean));
  return false;
}

bool createPrivateFile(const QString& path, QString* error) {
  const QByteArray p = QFile::encodeName(path);
  const int fd = ::open(p.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  if (errno == EEXIST) return true;
  setError(error, QStringLiteral("unable to create ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + errnoText());
  return false;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes) {
  const QByteArray p = QFile::encodeName(path);
  const int fd = ::open(p.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<QByteArray> out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes) {
    QByteArray bytes;
    char buf[8192];
    bool ok = true;
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || bytes.size() + n > maxBytes) {
        ok = false;
        break;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<qsizetype>(n));
    }
    if (ok) out = std::move(bytes);
  }
  ::close(fd);
  return out;
}

bool replaceFile(const QString& path, const QByteArray& bytes, QString* error) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    setError(error, f.errorString());
    return false;
  }
  // QSaveFile can report a successful commit after failed writes and put a fragment in place of the
  // old file: a short write() may come back without an error, and a failed final flush leaves
  // commit() true. So every write and the flush are checked, and any failure cancels the write.
  bool ok = f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  for (qsizetype done = 0; ok && done < bytes.size();) {
    const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
    if (n <= 0) ok = false;
    else done += n;
  }
  ok = ok && f.flush() && f.error() == QFileDevice::NoError;
  if (!ok) {
    setError(error, f.errorString());
    f.cancelWriting();
    f.commit();  // after cancelWriting() this only discards the temporary file
    return false;
  }
  if (!f.commit()) {
    setError(error, f.errorString());
    return false;
  }
  return true;
}

}  // namespace qb::host
