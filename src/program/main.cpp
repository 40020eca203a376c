// quillbench: the desktop program. The one place that knows both layers: it hands the host the
// interface's mount function, so the host never includes the shell.
#include "host/app/host.h"
#include "shell/app/mount.h"

int main(int argc, char** argv) { return qb::host::runHost(argc, argv, &qb::shell::mount); }
