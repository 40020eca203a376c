#include "host/paths/paths.h"

#include <QDir>
#include <QStandardPaths>

namespace qb::host {

QString dataFolder() {
  // GenericDataLocation follows the XDG convention ($XDG_DATA_HOME if it is an absolute path, else
  // ~/.local/share) without adding any folder of Qt's own.
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.local/share");
  return QDir::cleanPath(base + QLatin1Char('/') + QLatin1String(kIdentifier));
}

}  // namespace qb::host
