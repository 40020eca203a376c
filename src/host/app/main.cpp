// quillbench: the desktop program.
#include "host/app/host.h"

int main(int argc, char** argv) { return qb::host::runHost(argc, argv); }
