#!/usr/bin/env bash
# The program in a real window (under Xvfb, as on a desktop without a GPU): it draws in part
# straight into the window's picture and shows only the rectangles it drew, and must survive
# the window shrinking and growing while it does. Skipped where Xvfb is not installed.
set -u
bin="$1"
out="$2"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
rm -rf "$out"
mkdir -p "$out/data"
num=""
for n in $(seq 140 220); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then num=$n; break; fi
done
[ -n "$num" ] || { echo "FAIL no free X display"; exit 1; }
Xvfb ":$num" -screen 0 1334x750x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$num" ] && break; sleep 0.05; done

cat >"$out/resize.script" <<'SCRIPT'
expect-scene Lobby 60
wait 4
resize 1100 700
wait 1.5
resize 1334 750
wait 1.5
resize 900 700
wait 1.5
resize 1334 750
wait 1
quit
SCRIPT
here="$(cd "$(dirname "$0")" && pwd)"
DISPLAY=":$num" SDL_AUDIODRIVER=dummy LSAN_OPTIONS="suppressions=$here/window_lsan.supp:print_suppressions=0" "$bin" --data-dir "$out/data" --mute \
    --script "$out/resize.script" >"$out/run.out" 2>"$out/run.err"
code=$?
if [ $code != 0 ] || grep -q "X Error" "$out/run.err"; then
    echo "FAIL the window run ended with $code"; tail -20 "$out/run.err"; exit 1
fi
echo "ok"
