#pragma once
// The host program: assembles the services, the static context and the main window, loads the
// interface into the window and runs the event loop until the window is closed. The interface comes
// in as a function (the shell's mount, handed over by the program's main), so the host does not
// depend on the layer above it.

#include <QString>

#include <functional>

class QMainWindow;

namespace qb::host {

class Bridge;

// Puts the interface into the main window; it reaches the host through the bridge only.
using MountInterface = std::function<void(QMainWindow* window, Bridge& bridge, const QString& windowLabel)>;

int runHost(int argc, char** argv, const MountInterface& mountInterface);

}  // namespace qb::host
