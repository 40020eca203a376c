#!/usr/bin/env bash
# Measures Quillbench's start-up from outside the program, on a private Xvfb server without a window
# manager: the time from launching the program to its main window being mapped (shown), to its
# database being created and migrated (the interface's start-up loads it; seen by polling the file
# read-only), and its resident memory once idle (VmRSS about 2 s after start). Each run is a first start with fresh,
# private HOME and XDG folders. Each run also times a bare Qt Widgets window (bench/host/bare_window.cpp)
# on the same display, the peer of the start-up target. Prints each run and the medians.
#   bench/startup.sh [BUILD_DIR] [RUNS]      (defaults: build, 7)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
runs=${2:-7}
prog=$build/src/host/quillbench
waiter=$build/bench/host/qb_wait_window
bare=$build/bench/host/qb_bare_window
for f in "$prog" "$waiter" "$bare"; do
  [ -x "$f" ] || { echo "startup.sh: $f is missing (build the project first)" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/qb-startup.XXXXXX")
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec {xfd}<> <(:)
Xvfb -displayfd "$xfd" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 num <&"$xfd" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$num"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Prints "ready", then the moment (ns) the bookkeeping row of the first migration is readable.
db_waiter() {
  /usr/bin/python3 - "$1" <<'PY'
import os, sqlite3, sys, time
path = sys.argv[1]
print("ready", flush=True)
deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    if os.path.exists(path):
        try:
            c = sqlite3.connect("file:" + path + "?mode=ro", uri=True, timeout=0)
            n = c.execute("SELECT count(*) FROM _app_migrations WHERE success").fetchone()[0]
            c.close()
            if n >= 1:
                print(time.time_ns(), flush=True)
                sys.exit(0)
        except sqlite3.Error:
            pass
    time.sleep(0.0005)
sys.exit(1)
PY
}

median() { sort -n | awk '{a[NR] = $1} END {if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
# Milliseconds from launching "$@" to its window being mapped.
time_bare() {
  coproc BARE_WAITER { "$waiter" Quillbench 10000; }
  read -r _ <&"${BARE_WAITER[0]}"
  local s0 s1
  s0=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  local pid=$!
  read -r s1 <&"${BARE_WAITER[0]}" || { echo "startup.sh: the bare window did not appear" >&2; kill "$pid"; exit 1; }
  wait "$BARE_WAITER_PID" 2>/dev/null || true
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v a="$s0" -v b="$s1" 'BEGIN {printf "%.1f", (b - a) / 1e6}'
}

shown=()
bare_shown=()
migrated=()
rss=()
for i in $(seq "$runs"); do
  root="$work/run$i"
  mkdir -p "$root/home" "$root/data" "$root/config" "$root/cache" "$root/runtime"
  chmod 700 "$root/runtime"
  coproc WAITER { "$waiter" Quillbench 10000; }
  read -r ready <&"${WAITER[0]}"
  db_waiter "$root/data/com.wendmark.quillbench/app.db" >"$root/db.out" &
  db_pid=$!
  while [ ! -s "$root/db.out" ]; do sleep 0.01; done
  t0=$(date +%s%N)
  HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache" \
    XDG_RUNTIME_DIR="$root/runtime" "$prog" >/dev/null 2>&1 &
  app_pid=$!
  read -r t1 <&"${WAITER[0]}" || { echo "startup.sh: the window did not appear" >&2; exit 1; }
  wait "$WAITER_PID" 2>/dev/null || true
  ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) / 1e6}')
  sleep 2
  wait "$db_pid" 2>/dev/null || true
  t2=$(sed -n 2p "$root/db.out")
  if [ -n "$t2" ]; then db_ms=$(awk -v a="$t0" -v b="$t2" 'BEGIN {printf "%.1f", (b - a) / 1e6}'); else db_ms=none; fi
  kb=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
  mb=$(awk -v k="$kb" 'BEGIN {printf "%.1f", k / 1024}')
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=
  bare_ms=$(HOME="$root/home" XDG_RUNTIME_DIR="$root/runtime" time_bare "$bare")
  echo "run $i: window shown after $ms ms (bare Qt window $bare_ms ms), database migrated after $db_ms ms, resident memory $mb MB"
  shown+=("$ms")
  bare_shown+=("$bare_ms")
  [ "$db_ms" != none ] && migrated+=("$db_ms")
  rss+=("$mb")
done
db_median=none
[ ${#migrated[@]} -gt 0 ] && db_median="$(printf '%s\n' "${migrated[@]}" | median) ms"
shown_median=$(printf '%s\n' "${shown[@]}" | median)
bare_median=$(printf '%s\n' "${bare_shown[@]}" | median)
echo "median: start to first shown window $shown_median ms, bare Qt window $bare_median ms," \
     "ratio $(awk -v a="$shown_median" -v b="$bare_median" 'BEGIN {printf "%.2f", a / b}');" \
     "start to database migrated $db_median (${#migrated[@]} runs);" \
     "resident memory once idle $(printf '%s\n' "${rss[@]}" | median) MB ($runs runs)"
