#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Quillbench.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh
exec ./build/src/host/quillbench
