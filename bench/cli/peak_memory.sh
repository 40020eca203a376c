#!/usr/bin/env bash
# Peak resident memory of every CLI engine on 1 MB and 10 MB inputs suited to it, as a table:
# tool, input, peak (MB), peak over input size, and for the tools whose tree a library builds
# (libxml2, gumbo) that library's own peak on the same input and the ratio to it. peak_MB includes
# the process itself (printed first: an empty call); x_input leaves it out, (peak - empty) / input.
#   bench/cli/peak_memory.sh [BUILD_DIR]        (default build/; needs /usr/bin/time)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
cli=$build/src/cli/quillbench-cli
lib=$build/bench/cli/library_peak
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# make_input KIND BYTES FILE: text of one kind, repeated to the size.
make_input() {
  python3 - "$1" "$2" "$3" <<'EOF'
import sys
kind, size, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
units = {
    "json": ('[', '{"id":%d,"name":"item %d","tags":["a","b"],"ok":true},', '{}]'),
    "sql": ('', 'SELECT a.id, b.name FROM t%d a JOIN u b ON a.id = b.id WHERE a.x > %d;\n', ''),
    "xml": ('<root>', '<item id="%d"><name>n%d</name><v>text</v></item>', '</root>'),
    "css": ('', '.c%d a:hover{color:#fff;margin:0 %dpx}\n', ''),
    "js": ('', 'function f%d(a,b){if(a>b){return a+%d;}else{return [a,b];}}\n', ''),
    "html": ('<html><body>', '<div class="r%d"><p>Tom &amp; Jerry <b>%d</b></p></div>\n', '</body></html>'),
    "md": ('', '## Part %d\n\nSome *text* with `code` and [a link](http://x/%d).\n\n- one\n- two\n\n', ''),
    "digits": ('', '12345678%d%d', ''),
    "text": ('', 'The quick brown fox %d jumps over the lazy dog %d, \u654f\u6377\u7684\u72d0\u72f8.\n', ''),
    "b64": ('', 'VGhlIHF1aWNrIGJyb3duIGZveCBqdW1wcyBvdmVyIHRoZSBsYXp5IGRvZy4g%d%dAA', ''),
}
head, unit, tail = units[kind]
parts, n, i = [head], len(head.encode()) + len(tail.encode()), 0
while n < size:
    u = unit % (i, i) if unit.count('%d') == 2 else unit
    if kind == "b64": u = 'VGhlIHF1aWNrIGJyb3duIGZveCBqdW1wcyBvdmVyIHRoZSBsYXp5IGRvZy4g'
    if kind == "digits": u = '1234567890'
    parts.append(u); n += len(u.encode()); i += 1
parts.append(tail)
open(path, 'w', encoding='utf-8').write(''.join(parts))
EOF
}

peak_kb() {  # peak_kb COMMAND... < input: the maximum resident size in KB
  /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || true
  tail -1 "$work/time"
}

# tool|options|input kind|library (xml, html or empty)
rows=(
  "binary||digits|" "markdown-html||md|" "markdown-html|--direction=toMd|html|html"
  "html-escape||html|" "html-escape|--direction=unescape|html|html" "url-path||text|" "variable-name||text|"
  "json-format||json|" "json-format|--mode=minify|json|" "sql-format||sql|" "sql-format|--mode=minify|sql|"
  "xml-format||xml|xml" "xml-format|--mode=minify|xml|xml" "css-format||css|" "css-format|--mode=minify|css|"
  "js-format||js|" "js-format|--indent=4|js|" "js-format|--mode=minify|js|" "html-format||html|"
  "html-format|--mode=minify|html|" "hash||text|" "md5||text|" "url-codec||text|" "url-codec|--direction=decode|text|"
  "base64||text|" "base64|--direction=decode|b64|" "text-stats||text|" "text-diff||text|"
  "timestamp||text|" "color||text|" "cron||text|"
)

empty=$(peak_kb "$cli" md5 </dev/null)
printf 'empty call: %.1f MB\n\n' "$(echo "$empty / 1024" | bc -l)"
printf '%-14s %-22s %6s %10s %8s %10s %8s\n' tool options input peak_MB x_input lib_MB x_lib
for size in 1048576 10485760; do
  for row in "${rows[@]}"; do
    IFS='|' read -r tool opts kind libkind <<<"$row"
    input=$work/$kind.$size
    [ -f "$input" ] || make_input "$kind" "$size" "$input"
    if [ "$tool" = text-diff ]; then
      # Two files that differ on every hundredth line.
      [ -f "$input.b" ] || sed '0~100s/fox/cat/' "$input" >"$input.b"
      kb=$(peak_kb "$cli" text-diff "$input" "$input.b")
    else
      # shellcheck disable=SC2086
      kb=$(peak_kb "$cli" "$tool" $opts <"$input")
    fi
    mb=$(echo "$kb / 1024" | bc -l)
    ratio=$(echo "($kb - $empty) * 1024 / $size" | bc -l)
    libmb=-; libratio=-
    if [ -n "$libkind" ]; then
      lkb=$(peak_kb "$lib" "$libkind" <"$input")
      libmb=$(printf '%.1f' "$(echo "$lkb / 1024" | bc -l)")
      libratio=$(printf '%.2f' "$(echo "$kb / $lkb" | bc -l)")
    fi
    printf '%-14s %-22s %5dM %10.1f %8.1f %10s %8s\n' "$tool" "${opts:--}" $((size >> 20)) "$mb" "$ratio" "$libmb" "$libratio"
  done
done
