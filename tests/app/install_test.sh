#!/usr/bin/env bash
# Installs into a temporary prefix and plays the installed program headless to the lobby: it
# must read its own installed files (not the build's), with no file missing; the desktop entry
# and the AppStream file must validate.
set -u
build="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"
fail=0
prefix="$out/prefix"
cmake --install "$build" --prefix "$prefix" >"$out/install.log" 2>&1 || { echo "FAIL install"; cat "$out/install.log"; exit 1; }
bin="$prefix/bin/wheelix"
[ -x "$bin" ] || { echo "FAIL no installed program"; exit 1; }
cat >"$out/lobby.script" <<SCRIPT
expect-scene Splash 2
wait 3
expect-scene Lobby 10
wait 1.5
screenshot $out/lobby.png
quit
SCRIPT
"$bin" --headless --data-dir "$out/data" --cache-dir "$out/cache" --log-level debug \
    --script "$out/lobby.script" >"$out/run.out" 2>"$out/run.err" || { echo "FAIL the installed program"; tail -5 "$out/run.err"; fail=1; }
grep -q "Resources from $(cd "$prefix" && pwd)/share/wheelix" "$out/run.err" "$out/run.out" ||
    { echo "FAIL the installed program does not read its installed files"; grep "Resources from" "$out/run.err"; fail=1; }
if grep -iE "cannot|not found|missing|no such" "$out/run.err" | grep -v "sound device" >"$out/missing.txt"; then
    echo "FAIL files missing in the installed program:"; head -5 "$out/missing.txt"; fail=1
fi
[ "$(stat -c %s "$out/lobby.png" 2>/dev/null || echo 0)" -gt 20000 ] || { echo "FAIL lobby screenshot missing or blank"; fail=1; }
for f in "$prefix/share/applications/org.wheelix.wheelix.desktop" "$prefix/share/metainfo/org.wheelix.wheelix.metainfo.xml" \
         "$prefix/share/icons/hicolor/scalable/apps/org.wheelix.wheelix.svg" "$prefix/share/icons/hicolor/256x256/apps/org.wheelix.wheelix.png"; do
    [ -s "$f" ] || { echo "FAIL not installed: $f"; fail=1; }
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/org.wheelix.wheelix.desktop" || { echo "FAIL desktop entry"; fail=1; }
    grep -qx "Exec=$(cd "$prefix" && pwd)/bin/wheelix" "$prefix/share/applications/org.wheelix.wheelix.desktop" ||
        { echo "FAIL the desktop entry does not start the installed program"; fail=1; }
fi
if command -v appstreamcli >/dev/null; then
    # Not even a pedantic hint: a software centre shows what the file says as it says it.
    appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.wheelix.wheelix.metainfo.xml" >"$out/appstream.txt" 2>&1 &&
        [ "$(grep -c . "$out/appstream.txt")" = 1 ] ||
        { echo "FAIL AppStream file"; cat "$out/appstream.txt"; fail=1; }
fi
[ $fail = 0 ] && echo "the installed program plays"
exit $fail
