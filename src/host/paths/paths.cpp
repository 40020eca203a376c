#include "host/paths/paths.h"

#include <QDir>

namespace qb::host {

QString dataFolder() {
  // The XDG convention: $XDG_DATA_HOME when it is set to an absolute path, else ~/.local/share
  // (a relative value must be ignored). No folder of Qt's own is added.
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/share");
  return QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(kIdentifier));
}

}  // namespace qb::host
