/*
 * Assembles the main window's settings and its command permissions from fixed values, without
 * needing a live window or bridge.
 */
#include "host/app/host_context.h"

#include "host/bridge/bridge.h"
#include "host/paths/paths.h"

namespace qb::host {

HostContext buildHostContext() {
  HostContext c;
  c.productName = QString::fromLatin1(kProductName);
  c.identifier = QString::fromLatin1(kIdentifier);
  c.version = QString::fromLatin1(kVersion);
  c.description = QString::fromLatin1(kDescription);
  c.mainWindow = {QStringLiteral("main"), QStringLiteral("Quillbench"), QSize(1200, 800), QSize(960, 640)};
  // Must follow the mainWindow assignment: with the label still empty, the bridge would refuse
  // every command from "main".
  c.permissions[c.mainWindow.label] = Bridge::defaultCommands();
  return c;
}

}  // namespace qb::host
