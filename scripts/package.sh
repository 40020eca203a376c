#!/usr/bin/env bash
# Builds the Debian package of Quillbench: sets up and builds as ./run.sh does, then packs the program,
# the CLI, the desktop entry, the icons and the metainfo into build/package/quillbench_VERSION_ARCH.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh
cpack --config build/CPackConfig.cmake -B build/package
ls build/package/*.deb
