#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test through ctest: engine tests, widget tests on the
# offscreen platform, and end-to-end tests in a real window on an Xvfb server started here.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
./scripts/build.sh

# One X server (with a small window manager, which focus and activation need) for the window tests.
xlog=$(mktemp)
exec {xfd}<> <(:)
Xvfb -displayfd "$xfd" -screen 0 1280x900x24 -nolisten tcp >"$xlog" 2>&1 &
xvfb_pid=$!
# The clean-up never changes the result: either server may already be gone when it runs.
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
  if [ -n "${wm_pid:-}" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  rm -f "$xlog"
}
trap cleanup EXIT
read -r -t 15 display_num <&"$xfd" || { echo "test.sh: Xvfb did not start" >&2; cat "$xlog" >&2; exit 1; }
export QB_TEST_DISPLAY=":$display_num"
DISPLAY="$QB_TEST_DISPLAY" openbox >/dev/null 2>&1 &
wm_pid=$!

jobs=$(nproc)
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs" "$@"
