#!/usr/bin/env bash
# End-to-end checks of the quillbench program on the X display of isolated.sh --x11.
set -u
prog=$1
folder="$XDG_DATA_HOME/com.wendmark.quillbench"
state="$folder/.window-state.json"
fail=0
ok() { echo "ok: $*"; }
bad() { echo "FAIL: $*"; fail=1; }

# A window manager enforces size hints and closes windows on request; start one if the display has
# none (test.sh runs openbox on its shared display).
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  openbox >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null
}
trap cleanup EXIT

# --- Fatal start-up path: one line, status 101 -----------------------------------------------------
for variant in nodisplay bogus; do
  if [ $variant = nodisplay ]; then
    env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$prog" >"$QB_TEST_ROOT/out" 2>"$QB_TEST_ROOT/err"
  else
    env QT_QPA_PLATFORM=bogus "$prog" >"$QB_TEST_ROOT/out" 2>"$QB_TEST_ROOT/err"
  fi
  status=$?
  lines=$(wc -l <"$QB_TEST_ROOT/err")
  if [ $status = 101 ] && [ "$lines" = 1 ] && [ ! -s "$QB_TEST_ROOT/out" ]; then
    ok "fatal ($variant): $(cat "$QB_TEST_ROOT/err")"
  else
    bad "fatal ($variant): status $status, $lines stderr lines"; cat "$QB_TEST_ROOT/err"
  fi
done
[ -e "$folder" ] && bad "the fatal path wrote the per-user folder"

# --- helpers ----------------------------------------------------------------------------------------
start() {
  "$prog" >"$QB_TEST_ROOT/run.out" 2>"$QB_TEST_ROOT/run.err" &
  pid=$!
  pids+=("$pid")
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$pid" --name '^Quillbench$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || bad "no visible window"
}
# Inner geometry of the window: x y w h (absolute position of the client area).
geometry() {
  xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                              /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}
close_window() {
  xdotool windowactivate --sync "$win" >/dev/null 2>&1
  xdotool key --clearmodifiers alt+F4
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then bad "the program did not end when its window was closed"; kill "$pid"; fi
  wait "$pid"; local status=$?
  [ $status = 0 ] || bad "exit status $status after closing"
  [ -s "$QB_TEST_ROOT/run.err" ] && { bad "the program wrote to stderr:"; cat "$QB_TEST_ROOT/run.err"; }
}
screen_size() { xdpyinfo | awk '/dimensions:/ {split($2, a, "x"); print a[1], a[2]}'; }

# --- First start: centred 1200 x 800, nothing written before close ---------------------------------
start
read -r x y w h < <(geometry)
read -r sw sh < <(screen_size)
if [ "$w" = 1200 ] && [ "$h" = 800 ]; then ok "first start 1200x800"; else bad "first start size ${w}x$h"; fi
cx=$((x + w / 2)); cy=$((y + h / 2))
if [ $((cx - sw / 2)) -le 40 ] && [ $((sw / 2 - cx)) -le 40 ] && [ $((cy - sh / 2)) -le 40 ] && [ $((sh / 2 - cy)) -le 40 ]; then
  ok "centred ($x,$y on ${sw}x$sh)"
else
  bad "not centred: $x,$y ${w}x$h on ${sw}x$sh"
fi
[ "$(xdotool getwindowname "$win")" = Quillbench ] || bad "title"
# Nothing but the database (if the interface loaded it) before the window closes.
if [ -e "$folder" ]; then
  others=$(ls -A "$folder" | grep -v -x -e app.db -e app.db-journal || true)
  [ -z "$others" ] || bad "files written before close: $others"
fi
[ -e "$state" ] && bad "placement written before close"

# The user cannot make it smaller than 960 x 640.
xdotool windowsize "$win" 400 300; sleep 0.5
read -r x y w h < <(geometry)
if [ "$w" -ge 960 ] && [ "$h" -ge 640 ]; then ok "minimum size holds (${w}x$h)"; else bad "shrunk to ${w}x$h"; fi

# Move and resize, close: the placement is written.
xdotool windowsize "$win" 1000 700; xdotool windowmove "$win" 60 50; sleep 0.5
read -r x1 y1 w1 h1 < <(geometry)
close_window
if [ -s "$state" ] && grep -q '"width": 1000' "$state" && grep -q '"height": 700' "$state"; then
  ok "placement written on close"
else
  bad "placement file"; cat "$state" 2>/dev/null
fi
others=$(ls -A "$folder" | grep -v -x -e app.db -e .window-state.json || true)
[ -z "$others" ] || bad "unexpected files in the per-user folder: $others"
[ -z "$(ls -A "$XDG_CONFIG_HOME")" ] || bad "files in XDG_CONFIG_HOME: $(ls -A "$XDG_CONFIG_HOME")"

# --- Second start: back where the user left it -----------------------------------------------------
start
read -r x y w h < <(geometry)
if [ "$w" = "$w1" ] && [ "$h" = "$h1" ] && [ "$x" = "$x1" ] && [ "$y" = "$y1" ]; then
  ok "placement restored ($x,$y ${w}x$h)"
else
  bad "restored $x,$y ${w}x$h, expected $x1,$y1 ${w1}x$h1"
fi
close_window

# --- Saved while hidden: still shown at start ------------------------------------------------------
cat >"$state" <<'JSON'
{"main": {"width": 1000, "height": 700, "x": 60, "y": 50, "maximized": false, "visible": false,
          "decorated": true, "fullscreen": false}}
JSON
start
[ -n "$win" ] && ok "shown at start although saved hidden"
close_window

# --- Malformed or off-screen placement: ignored, centred default ---------------------------------
for content in '{"main": {"width": ' '{"main": {"width": 1000, "height": 700, "x": 50000, "y": 50000}}'; do
  printf '%s' "$content" >"$state"
  start
  read -r x y w h < <(geometry)
  cx=$((x + w / 2))
  if [ $((cx - sw / 2)) -le 40 ] && [ $((sw / 2 - cx)) -le 40 ] && [ "$x" -ge 0 ] && [ "$x" -lt "$sw" ]; then
    ok "ignored placement: $content"
  else
    bad "placement not ignored ($content): $x,$y ${w}x$h"
  fi
  close_window
done

# --- Maximised state comes back (a double click on the title bar maximises in openbox) -----------
rm -f "$state"
start
read -r x y w h < <(geometry)
xdotool windowactivate --sync "$win" >/dev/null 2>&1
xdotool mousemove $((x + w / 2)) $((y - 8)) click --repeat 2 --delay 80 1
sleep 0.5
if xprop -id "$win" _NET_WM_STATE | grep -q MAXIMIZED; then
  close_window
  if grep -q '"maximized": true' "$state" && grep -q '"width": 1200' "$state"; then
    ok "maximised state saved with the normal size"
  else
    bad "maximised not saved"; cat "$state"
  fi
  start
  sleep 0.3
  if xprop -id "$win" _NET_WM_STATE | grep -q MAXIMIZED; then ok "maximised state restored"; else bad "not maximised after restart"; fi
  close_window
else
  echo "skip: the window manager did not maximise the window"
  close_window
fi

# --- SIGTERM (the session ending, or Ctrl+C in a terminal) closes like the user would -----------
rm -f "$state"
start
kill -TERM "$pid"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"; status=$?
if [ $status = 0 ] && [ -s "$state" ]; then ok "SIGTERM: placement written, status 0"; else bad "SIGTERM: status $status"; fi

exit $fail
