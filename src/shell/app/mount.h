#pragma once
// Loads the interface into the host's main window: the shell (side menu, content area, start-up
// overlay) becomes the window's content and the start-up sequence begins once it is shown.

#include <QString>

class QMainWindow;

namespace qb::host {
class Bridge;
}

namespace qb::shell {

void mount(QMainWindow* window, qb::host::Bridge& bridge, const QString& windowLabel);

}  // namespace qb::shell
