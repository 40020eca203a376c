#pragma once
// The host program: assembles the services, the static context and the main window, loads the
// interface into the window and runs the event loop until the window is closed.

namespace qb::host {

int runHost(int argc, char** argv);

}  // namespace qb::host
