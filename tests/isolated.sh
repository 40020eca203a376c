#!/usr/bin/env bash
# Runs one test command isolated from the person's own session: a private HOME, XDG folders and
# XDG_RUNTIME_DIR in a fresh temporary folder, a pinned locale, a time zone with daylight-saving
# changes, and no session bus or Wayland display of the caller's.
#   isolated.sh [--x11] COMMAND ...
# With --x11 the command gets the display in QB_TEST_DISPLAY (the Xvfb server that test.sh runs);
# when none is given, a private Xvfb server is started for this one command and stopped after it.
set -u
x11=0
if [ "${1:-}" = "--x11" ]; then x11=1; shift; fi

root=$(mktemp -d "${TMPDIR:-/tmp}/qb-test.XXXXXX")
cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$root"
}
trap cleanup EXIT

mkdir -p "$root/home" "$root/data" "$root/config" "$root/cache" "$root/state" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home"
export XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache"
export XDG_STATE_HOME="$root/state" XDG_RUNTIME_DIR="$root/runtime"
export QB_TEST_ROOT="$root"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
export TZ=Europe/Berlin
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE

if [ "$x11" = 1 ]; then
  unset QT_QPA_PLATFORM
  if [ -n "${QB_TEST_DISPLAY:-}" ]; then
    export DISPLAY="$QB_TEST_DISPLAY"
  else
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1280x900x24 -nolisten tcp >"$root/xvfb.log" 2>&1 &
    xvfb_pid=$!
    read -r -t 10 num <&"$fd" || { echo "isolated.sh: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$num"
  fi
else
  unset DISPLAY
fi

"$@"
