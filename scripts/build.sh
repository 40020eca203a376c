#!/usr/bin/env bash
# Configures (once) and builds the program, the CLI, the tests and the benchmarks with Ninja.
set -euo pipefail
cd "$(dirname "$0")/.."
# Let ccache share results between clones of the tree (CI builds a fresh clone each time): paths under
# the tree are hashed relative to it, and the build directory's path is not part of the key.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build
