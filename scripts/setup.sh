#!/usr/bin/env bash
# Installs what the build, the program and the tests need on a Debian 12 machine, and only what is
# missing: Debian packages through apt-get, then the npm packages of the build (the icon set).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  cmake ninja-build g++ pkg-config ccache clang libclang-rt-14-dev
  qt6-base-dev qt6-svg-dev libsqlite3-dev libssl-dev libicu-dev libxml2-dev
  libgumbo-dev libmd4c-dev libgmp-dev libxcb1-dev libfontconfig-dev
  libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # benchmarks: the peers measured in the same run
  libxml2-utils libmd4c-html0-dev openssl jq
  # run
  fonts-inter fonts-jetbrains-mono fonts-noto-cjk
  # tests
  xvfb xauth xdotool xclip x11-utils x11-apps imagemagick openbox dbus
  at-spi2-core gir1.2-atspi-2.0 python3-gi
  # packaging: the Debian package's dependencies, and the validators of its desktop files
  dpkg-dev desktop-file-utils appstream
  # minifier behaviour tests: real libraries run with node before and after minifying
  libjs-jquery libjs-underscore libjs-backbone libjs-mustache libjs-lodash
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# This machine's nodejs carries npm and conflicts with Debian's npm package: only add them when absent.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q </dev/null
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
fi

# The icons are embedded at build time from the pinned npm package.
if [ ! -f node_modules/lucide-static/package.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --ignore-scripts --no-audit --no-fund </dev/null
fi
