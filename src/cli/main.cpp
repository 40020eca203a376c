// quillbench-cli: the tool engines as whole processes (see core.h).
#include "cli/core.h"

int main(int argc, char** argv) { return qb::cli::main(argc, argv); }
