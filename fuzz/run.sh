#!/usr/bin/env bash
# Runs one fuzzer from build-fuzz/ for a while, keeping its corpus under build-fuzz/corpus/NAME.
#   fuzz/run.sh NAME [SECONDS]      (default 60 s; build first with fuzz/build.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=${1:?usage: fuzz/run.sh NAME [SECONDS]}
seconds=${2:-60}
bin=$(find "$root/build-fuzz/fuzz" -type f -executable -name "$name" | head -1)
[ -n "$bin" ] || { echo "fuzz/run.sh: no fuzzer $name in build-fuzz (run fuzz/build.sh)" >&2; exit 1; }
corpus="$root/build-fuzz/corpus/$name"
mkdir -p "$corpus"
exec "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$corpus"
