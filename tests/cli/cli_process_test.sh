#!/usr/bin/env bash
# quillbench-cli as a whole process: --help, misuse exit status 2, and its linked libraries.
set -u
cli=$1
fail=0
check() { # name expected-status actual-status
  if [ "$2" != "$3" ]; then echo "FAIL: $1: status $3, expected $2"; fail=1; else echo "ok: $1"; fi
}
out=$("$cli" --help); check "--help" 0 $?
case "$out" in *"Usage: quillbench-cli TOOL"*) ;; *) echo "FAIL: --help text"; fail=1 ;; esac
err=$("$cli" no-such-tool 2>&1 >/dev/null); check "unknown tool" 2 $?
[ "$(printf '%s' "$err" | wc -l)" = 0 ] || { echo "FAIL: misuse message is not one line"; fail=1; }
"$cli" >/dev/null 2>&1 </dev/null; check "no arguments" 2 $?
"$cli" --bogus >/dev/null 2>&1; check "unknown option" 2 $?
# Input and output errors: status 3 and one line naming the stream, never a success.
err=$(echo abc | "$cli" hash 2>&1 >/dev/full); check "hash > /dev/full" 3 $?
[ "$err" = "cannot write standard output: No space left on device" ] || { echo "FAIL: message '$err'"; fail=1; }
echo '{"a":1}' | "$cli" json-format >/dev/full 2>/dev/null; check "json-format > /dev/full" 3 $?
"$cli" uuid >/dev/full 2>/dev/null; check "uuid > /dev/full" 3 $?
"$cli" uuid >&- 2>/dev/null; check "uuid with standard output closed" 3 $?
err=$("$cli" hash 2>&1 >/dev/null </tmp); check "hash < a directory" 3 $?
[ "$err" = "cannot read standard input: Is a directory" ] || { echo "FAIL: message '$err'"; fail=1; }
err=$("$cli" md5 2>&1 >/dev/null <&-); check "md5 with standard input closed" 3 $?
[ "$err" = "cannot read standard input: Bad file descriptor" ] || { echo "FAIL: message '$err'"; fail=1; }
# A large result goes out in pieces as it is printed: all of it, and a failure part-way is status 3.
big=$(mktemp); trap 'rm -f "$big"' EXIT
python3 -c 'import sys; sys.stdout.write("[" + ",".join("{\"k%d\": [%d, \"v\\u00e9\"]}" % (i, i) for i in range(200000)) + "]")' >"$big"
lines=$("$cli" json-format <"$big" | wc -l); check "json-format of 5 MB" 0 ${PIPESTATUS[0]}
[ "$lines" = 1200001 ] || { echo "FAIL: streamed output has $lines lines"; fail=1; }
[ "$("$cli" json-format --mode=minify <"$big" | "$cli" json-format | cmp - <("$cli" json-format <"$big") && echo same)" = same ] \
  || { echo "FAIL: format after minify differs"; fail=1; }
"$cli" json-format <"$big" >/dev/full 2>/dev/null; check "json-format of 5 MB > /dev/full" 3 $?
# A syntax error at the very end leaves standard output empty.
out=$( (cat "$big"; printf ',') | "$cli" json-format 2>/dev/null); check "json-format invalid at the end" 1 $?
[ -z "$out" ] || { echo "FAIL: output before a late syntax error"; fail=1; }
# A tool that takes no input never reads it: not from a directory, not bytes that are not UTF-8.
"$cli" uuid </tmp >/dev/null 2>&1; check "uuid < a directory" 0 $?
printf '\xff' | "$cli" uuid >/dev/null 2>&1; check "uuid with non-UTF-8 bytes waiting" 0 $?
# No widget code: neither Qt Widgets nor Qt Gui may be linked.
if ldd "$cli" | grep -E 'libQt6(Widgets|Gui)' ; then echo "FAIL: links GUI libraries"; fail=1; else echo "ok: no GUI libraries"; fi
exit $fail
