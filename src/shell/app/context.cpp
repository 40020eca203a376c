/*
 * Holds the bridge pointer and window label that setContext() stores for the two accessors;
 * bridge() asserts in debug builds that it ran first.
 */
#include "shell/app/context.h"

#include <QtGlobal>

namespace qb::shell {
namespace {
qb::host::Bridge* g_bridge = nullptr;
QString g_label = QStringLiteral("main");
}  // namespace

qb::host::Bridge& bridge() {
  Q_ASSERT_X(g_bridge, "qb::shell::bridge", "mount() or setContext() must run first");
  return *g_bridge;
}
QString windowLabel() { return g_label; }
void setContext(qb::host::Bridge* b, const QString& label) {
  g_bridge = b;
  g_label = label;
}

}  // namespace qb::shell
