#!/usr/bin/env bash
# Runs the libFuzzer targets of build-fuzz/ side by side for a given time and prints one row per
# target: executions, coverage (edges, features), corpus size and what it found. Each target keeps
# its corpus under build-fuzz/corpus/NAME (so runs build on each other), its log under
# build-fuzz/logs/NAME.log and any crashing input under build-fuzz/artifacts/NAME/.
#   fuzz/run.sh [SECONDS] [NAME...]     (default 60 s, every target; build first with fuzz/build.sh)
#   QB_FUZZ_JOBS=N fuzz/run.sh ...      (targets at once, default 6)
# The old form `fuzz/run.sh NAME [SECONDS]` still works. Exits 1 when any target found something.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
seconds=60
names=()
for arg in "$@"; do
  if [[ $arg =~ ^[0-9]+$ ]]; then seconds=$arg; else names+=("$arg"); fi
done
jobs=${QB_FUZZ_JOBS:-6}

mapfile -t all < <(find "$out/fuzz" -type f -executable -name '*_fuzzer' 2>/dev/null | sort)
[ ${#all[@]} -gt 0 ] || { echo "fuzz/run.sh: no fuzzers in build-fuzz (run fuzz/build.sh)" >&2; exit 1; }
bins=()
if [ ${#names[@]} -eq 0 ]; then
  bins=("${all[@]}")
else
  for n in "${names[@]}"; do
    found=""
    for b in "${all[@]}"; do [ "$(basename "$b")" = "$n" ] && found=$b; done
    [ -n "$found" ] || { echo "fuzz/run.sh: no fuzzer $n in build-fuzz" >&2; exit 1; }
    bins+=("$found")
  done
fi
mkdir -p "$out/logs" "$out/corpus" "$out/artifacts"

# Undefined behaviour stops the run like a crash does; leaks count as findings.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}

run_one() {
  local bin=$1 seconds=$2 out=$3 name
  name=$(basename "$bin")
  mkdir -p "$out/corpus/$name" "$out/artifacts/$name"
  # The seed corpus, when the target's source folder has one, is read but never written.
  local seeds
  seeds=$(find "$QB_FUZZ_SRC" -type d -path "*/$name.corpus" 2>/dev/null | head -1)
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/$name/" \
    "$out/corpus/$name" ${seeds:+"$seeds"} >"$out/logs/$name.log" 2>&1
  echo $? >"$out/logs/$name.rc"
}
export -f run_one
export QB_FUZZ_SRC="$root/fuzz"
printf '%s\n' "${bins[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$out"

status=0
printf '%-34s %12s %8s %8s %7s  %s\n' target executions cov ft corpus result
for bin in "${bins[@]}"; do
  name=$(basename "$bin")
  log="$out/logs/$name.log"
  rc=$(cat "$out/logs/$name.rc" 2>/dev/null || echo "?")
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1 || true)
  last=$(grep -E '^#[0-9]+' "$log" | grep 'cov:' | tail -1 || true)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*' || true)
  corpus=$(find "$out/corpus/$name" -type f | wc -l)
  result=ok
  if [ "$rc" != 0 ]; then
    status=1
    kind=$(grep -m1 -oE 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer): [a-z-]+|runtime error: .*|deadly signal|out-of-memory|timeout' "$log" || echo "exit $rc")
    result="FOUND: $kind ($(ls "$out/artifacts/$name" | head -1))"
  fi
  printf '%-34s %12s %8s %8s %7s  %s\n' "$name" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$corpus" "$result"
done
exit $status
