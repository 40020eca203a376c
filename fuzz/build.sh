#!/usr/bin/env bash
# Builds every libFuzzer target with clang into build-fuzz/ (a separate build: the normal one stays
# with g++ and has no fuzzers).
#   fuzz/build.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# QB_FUZZ instruments every library, not only the fuzzer's own file (see the top-level CMakeLists),
# so that libFuzzer sees into the engines it drives.
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQB_FUZZ=ON -DQB_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" --target fuzzers
find "$root/build-fuzz/fuzz" -type f -executable -name '*_fuzzer' | sort
