#!/usr/bin/env bash
# The real quillbench-cli process with two file operands: --help, then a diff of two small files
# whose rows must come out on standard output.
set -u
: "${QB_TEST_ROOT:?run through tests/isolated.sh}"
cli=$1
"$cli" text-diff --help | head -1 | grep -q '^Usage: quillbench-cli text-diff' || { echo "FAIL: --help"; exit 1; }
printf 'a\nb\n' > "$QB_TEST_ROOT/a"
printf 'a\nc\n' > "$QB_TEST_ROOT/b"
out=$("$cli" text-diff "$QB_TEST_ROOT/a" "$QB_TEST_ROOT/b" </dev/null) || { echo "FAIL: exit $?"; exit 1; }
[ "$out" = $' a\n-b\n+c' ] || { echo "FAIL: got"; printf '%s\n' "$out"; exit 1; }
echo "ok: text-diff"
