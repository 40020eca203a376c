// Placeholder until the shell lands: an empty window.
#include "shell/app/context.h"
#include "shell/app/mount.h"

#include <QMainWindow>
#include <QWidget>

namespace qb::shell {

namespace {
qb::host::Bridge* g_bridge = nullptr;
QString g_label;
}  // namespace

qb::host::Bridge& bridge() { return *g_bridge; }
QString windowLabel() { return g_label; }
void setContext(qb::host::Bridge* b, const QString& label) {
  g_bridge = b;
  g_label = label;
}

void mount(QMainWindow* window, qb::host::Bridge& b, const QString& label) {
  // Stored before the widget is made, so bridge() and windowLabel() already answer when the window
  // gets its content.
  setContext(&b, label);
  // The window takes ownership of the empty widget and deletes it.
  window->setCentralWidget(new QWidget(window));
}

}  // namespace qb::shell
