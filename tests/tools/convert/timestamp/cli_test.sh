#!/usr/bin/env bash
# The timestamp CLI entry through the built quillbench-cli: each row gives the time zone, the
# arguments, standard input, and the expected exit status, standard output and standard error.
#   cli_test.sh PATH-TO-quillbench-cli
set -u
cli=$1
failures=0
tab=$'\t'

# check NAME TZ STDIN STATUS STDOUT STDERR -- ARGS...
check() {
  local name=$1 zone=$2 input=$3 status=$4 out=$5 err=$6
  shift 7
  # Field lines each end in a line feed, the last one too.
  [ -n "$out" ] && out+=$'\n'
  local got_out got_err got_status
  got_out=$(printf '%s' "$input" | TZ=$zone "$cli" timestamp "$@" 2>/tmp/qb-ts-err.$$; echo "|$?")
  got_status=${got_out##*|}
  got_out=${got_out%|*}
  got_err=$(cat /tmp/qb-ts-err.$$)
  rm -f /tmp/qb-ts-err.$$
  if [ "$got_status" != "$status" ] || [ "$got_out" != "$out" ] || { [ -n "$err" ] && [ "$got_err" != "$err" ]; }; then
    echo "FAIL $name: status $got_status (want $status)"
    echo "  stdout: $(printf '%q' "$got_out")"
    echo "  want:   $(printf '%q' "$out")"
    echo "  stderr: $(printf '%q' "$got_err")"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

now=--now=1728451290000

check "seconds, Berlin" Europe/Berlin "1728451200" 0 \
  "Local time${tab}2024-10-09 07:20:00
UTC time${tab}Wed, 09 Oct 2024 05:20:00 GMT
ISO 8601${tab}2024-10-09T05:20:00.000Z
Relative${tab}1 minute ago" "" -- --card=ts2date $now

check "milliseconds, New York, German relative" America/New_York " 1728451200123
" 0 \
  "Local time${tab}2024-10-09 01:20:00
UTC time${tab}Wed, 09 Oct 2024 05:20:00 GMT
ISO 8601${tab}2024-10-09T05:20:00.123Z
Relative${tab}vor 1 Minute" "" -- $now --locale=de-DE

check "last valid instant" UTC "8640000000000000" 0 \
  "Local time${tab}275760-09-13 00:00:00
UTC time${tab}Sat, 13 Sep 275760 00:00:00 GMT
ISO 8601${tab}+275760-09-13T00:00:00.000Z
Relative${tab}in 99,979,995 days" "" -- $now

check "17 digits" Europe/Berlin "12345678901234567" 1 "" "Invalid timestamp" -- $now
check "one past the range" Europe/Berlin "8640000000000001" 1 "" "Invalid timestamp" -- $now
check "blank timestamp" Europe/Berlin "  " 0 "" "" -- $now

check "datetime carries" Europe/Berlin "2024-02-30" 0 \
  "Seconds (s)${tab}1709247600
Milliseconds (ms)${tab}1709247600000" "" -- --card=date2ts
check "datetime in the gap" Europe/Berlin "2024-03-31 02:30" 0 \
  "Seconds (s)${tab}1711848600
Milliseconds (ms)${tab}1711848600000" "" -- --card=date2ts
check "datetime in UTC" UTC "2024-10-09T05:20" 0 \
  "Seconds (s)${tab}1728451200
Milliseconds (ms)${tab}1728451200000" "" -- --card=date2ts
check "year 0099 as written" UTC "0099-01-01" 0 \
  "Seconds (s)${tab}-59042995200
Milliseconds (ms)${tab}-59042995200000" "" -- --card=date2ts
check "datetime without minutes" Europe/Berlin "2024-01-05 07" 1 "" "Invalid datetime" -- --card=date2ts
check "month 99" Europe/Berlin "2024-99-01" 0 \
  "Seconds (s)${tab}1961708400
Milliseconds (ms)${tab}1961708400000" "" -- --card=date2ts

check "calc, all zero" Europe/Berlin "" 0 \
  "Local time${tab}2024-10-09 07:21:30
Seconds (s)${tab}1728451290" "" -- --card=calc $now
check "calc, 31 March minus one month" Europe/Berlin "" 0 \
  "Local time${tab}2024-03-02 12:00:00
Seconds (s)${tab}1709377200" "" -- --card=calc --now=1711879200000 --direction=sub --months=1
check "calc, one day across the spring change" Europe/Berlin "" 0 \
  "Local time${tab}2024-03-31 13:00:00
Seconds (s)${tab}1711882800" "" -- --card=calc --now=1711796400000 --days=1
check "calc, emptied amounts count as 0" Europe/Berlin "" 0 \
  "Local time${tab}2024-10-09 07:21:30
Seconds (s)${tab}1728451290" "" -- --card=calc $now --days= --years= --seconds=
check "calc, an amount too small to tell from zero is 0" Europe/Berlin "" 0 \
  "Local time${tab}2024-10-09 07:21:30
Seconds (s)${tab}1728451290" "" -- --card=calc $now --years=1e-400
check "calc, an amount too large for a double is the bound" Europe/Berlin "" 0 "" "" -- --card=calc $now --days=1e309
check "Almaty keeps +05 from the system's zoneinfo" Asia/Almaty "1767225600" 0 \
  "Local time${tab}2026-01-01 05:00:00
UTC time${tab}Thu, 01 Jan 2026 00:00:00 GMT
ISO 8601${tab}2026-01-01T00:00:00.000Z
Relative${tab}in 449 days" "" -- --card=ts2date $now
check "calc out of range shows nothing" Europe/Berlin "" 0 "" "" -- --card=calc $now --years=300000
check "calc, negative amount set to the bound" Europe/Berlin "" 0 \
  "Local time${tab}2024-10-09 07:21:30
Seconds (s)${tab}1728451290" "" -- --card=calc $now --days=-5

check "bad --now" Europe/Berlin "1" 2 "" "" -- --now=soon
check "bad card" Europe/Berlin "1" 2 "" "" -- --card=other

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
