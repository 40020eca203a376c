#!/usr/bin/env bash
# Measures the global shortcut's release latency on a private Xvfb and prints the median.
#   bench/host/hotkey/run.sh [build-dir]      (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../../build}
bin=$build/bench/host/hotkey/hotkey_release_bench
[ -x "$bin" ] || { echo "run.sh: build the target hotkey_release_bench first ($bin)" >&2; exit 1; }

log=$(mktemp)
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -f "$log"' EXIT
read -r -t 15 num <&"$fd" || { echo "run.sh: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$num" QT_QPA_PLATFORM=xcb "$bin" --benchmark_counters_tabular=true \
  --benchmark_out="$log" --benchmark_out_format=json
python3 - "$log" <<'PY'
import json, sys
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if "median_ms" in b:
        print("release latency: median %.1f ms, p90 %.1f ms, max %.1f ms over %d presses"
              % (b["median_ms"], b["p90_ms"], b["max_ms"], b["iterations"]))
PY
