#!/usr/bin/env bash
# Validates the desktop entry and the metainfo, builds the Debian package from the build tree, checks
# its contents, unpacks it into a scratch root and starts both installed programs from there.
set -u
build=$1
pkg="$build/packaging"
fail=0
ok() { echo "ok: $*"; }
bad() { echo "FAIL: $*"; fail=1; }

if desktop-file-validate "$pkg/com.wendmark.quillbench.desktop"; then ok "desktop entry valid"; else bad "desktop-file-validate"; fi
for code in de fr it ru ja ko zh_CN zh_TW; do
  grep -q "^Comment\[$code\]=" "$pkg/com.wendmark.quillbench.desktop" || bad "no comment for $code"
done
if appstreamcli validate --no-net "$pkg/com.wendmark.quillbench.metainfo.xml"; then ok "metainfo valid"; else bad "appstreamcli validate"; fi

out="$QB_TEST_ROOT/package"
mkdir -p "$out"
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  bad "cpack failed"; cat "$out/cpack.log"; exit 1
fi
deb=$(ls "$out"/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { bad "no .deb written"; exit 1; }
ok "package $(basename "$deb")"

contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/quillbench ./usr/bin/quillbench-cli ./usr/share/applications/com.wendmark.quillbench.desktop \
         ./usr/share/metainfo/com.wendmark.quillbench.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/com.wendmark.quillbench.svg \
         ./usr/share/icons/hicolor/48x48/apps/com.wendmark.quillbench.png \
         ./usr/share/icons/hicolor/256x256/apps/com.wendmark.quillbench.png; do
  printf '%s\n' "$contents" | grep -q " $f\$" || bad "package lacks $f"
done
depends=$(dpkg-deb --field "$deb" Depends)
case "$depends" in
  *libqt6widgets6*libc6*|*libc6*libqt6widgets6*) ok "dependencies from the linked libraries: $depends" ;;
  *) bad "dependencies not computed: $depends" ;;
esac

root="$QB_TEST_ROOT/root"
dpkg-deb -x "$deb" "$root"
cli_out=$(printf '{"b":1}' | "$root/usr/bin/quillbench-cli" json-format --indent=4)
[ "$cli_out" = $'{\n    "b": 1\n}' ] && ok "installed CLI runs" || bad "installed CLI printed: $cli_out"

# The installed program starts and keeps running (offscreen: no display is needed for this check).
QT_QPA_PLATFORM=offscreen "$root/usr/bin/quillbench" >"$out/run.log" 2>&1 &
pid=$!
sleep 3
if kill -0 "$pid" 2>/dev/null; then
  ok "installed program runs"
  kill "$pid"
  wait "$pid" 2>/dev/null
else
  wait "$pid"
  bad "installed program exited with status $?"; cat "$out/run.log"
fi
exit $fail
