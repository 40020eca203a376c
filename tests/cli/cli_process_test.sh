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
# No widget code: neither Qt Widgets nor Qt Gui may be linked.
if ldd "$cli" | grep -E 'libQt6(Widgets|Gui)' ; then echo "FAIL: links GUI libraries"; fail=1; else echo "ok: no GUI libraries"; fi
exit $fail
