#pragma once
// The host's static context: application identity, main-window configuration and the permission
// table of each window. Built once at start on a thread with a large stack (see host.cpp).

#include <QSize>
#include <QString>
#include <QStringList>

#include <map>

namespace qb::host {

struct WindowConfig {
  QString label;
  QString title;
  QSize innerSize;
  QSize minimumSize;
};

struct HostContext {
  QString productName;
  QString identifier;
  QString version;
  QString description;
  WindowConfig mainWindow;
  std::map<QString, QStringList> permissions;  // window label -> full command names
};

HostContext buildHostContext();

}  // namespace qb::host
