#!/usr/bin/env bash
# The one real-process test of a tool's CLI entry: `TOOL --help` prints its usage (status 0), and a
# call on an empty standard input ends normally (status 0 or 1, never a crash or misuse), with
# nothing written outside the isolated test root.
#   cli_smoke.sh QUILLBENCH_CLI TOOL
set -u
: "${QB_TEST_ROOT:?run through tests/isolated.sh}"
cli=$1
tool=$2
out=$("$cli" "$tool" --help) || { echo "FAIL: $tool --help exited $?"; exit 1; }
case $out in
  "Usage: quillbench-cli $tool"*) ;;
  *) echo "FAIL: $tool --help does not start with its usage line:"; echo "$out" | head -3; exit 1 ;;
esac
timeout 20 "$cli" "$tool" </dev/null >/dev/null 2>"$QB_TEST_ROOT/smoke.err"
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 1 ]; then
  echo "FAIL: $tool on empty input exited $status"; cat "$QB_TEST_ROOT/smoke.err"; exit 1
fi
echo "ok: $tool"
