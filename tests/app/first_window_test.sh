#!/usr/bin/env bash
# The first window on real screens (under Xvfb, framed by openbox as on a desktop): the largest of
# the game's shape within nine tenths of the usable area, wholly on screen with its frame at
# 1024x768, 800x600 and 1366x768 with a panel; its size, place and full screen kept in
# Saves/settings.json for the next start (other keys kept) without creeping down by a title bar
# each time, a stored place that no longer fits brought back on screen, and a second start
# bringing the open window to the front. Skipped where Xvfb or openbox is not installed.
set -u
bin="$1"
out="$2"
for c in Xvfb xwininfo openbox; do
    command -v $c >/dev/null || { echo "$c is not installed: skipped"; exit 77; }
done
rm -rf "$out"
mkdir -p "$out"
fail=0
xvfb=""
wm=""
trap '[ -n "$wm" ] && kill $wm 2>/dev/null; [ -n "$xvfb" ] && kill $xvfb 2>/dev/null' EXIT

# start_screen WxH [height of a panel at the bottom]
start_screen() {
    [ -n "$wm" ] && { kill $wm 2>/dev/null; wait $wm 2>/dev/null; }
    [ -n "$xvfb" ] && { kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; }
    num=""
    for n in $(seq 221 300); do
        if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then num=$n; break; fi
    done
    [ -n "$num" ] || { echo "FAIL no free X display"; exit 1; }
    Xvfb ":$num" -screen 0 "${1}x24" -nolisten tcp -noreset >"$out/xvfb-$num.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 200); do [ -e "/tmp/.X11-unix/X$num" ] && break; sleep 0.05; done
    # The room a panel takes, kept free by the window manager as a desktop's panel is.
    cat >"$out/rc-$num.xml" <<RC
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>${2:-0}</bottom><left>0</left><right>0</right></margins>
</openbox_config>
RC
    DISPLAY=":$num" openbox --config-file "$out/rc-$num.xml" >"$out/openbox-$num.log" 2>&1 &
    wm=$!
    for _ in $(seq 200); do
        DISPLAY=":$num" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
}

# Starts the program on data folder $1 and waits for its window; sets $pid, $geometry (the
# inside, WxH+X+Y on the screen) and $frame (the same with the window manager's frame).
here="$(cd "$(dirname "$0")" && pwd)"
# What X's own libraries keep for the life of a process is not the program's to free.
export LSAN_OPTIONS="suppressions=$here/window_lsan.supp:print_suppressions=0"
open_window() {
    DISPLAY=":$num" SDL_AUDIODRIVER=dummy "$bin" --data-dir "$1" --mute --log-level debug \
        >>"$1.out" 2>>"$1.err" &
    pid=$!
    geometry=""
    frame=""
    for _ in $(seq 300); do
        local tree
        tree="$(DISPLAY=":$num" xwininfo -root -tree 2>/dev/null)"
        # Framed: "<frame> (has no name): ()  WxH+x+y  +X+Y", "N children:", then the window.
        geometry="$(sed -n 's/.*"Wheelix": ("wheelix" "wheelix") *\([0-9]*x[0-9]*\)+[-0-9]*+[-0-9]* *\(+[-0-9]*+[-0-9]*\).*/\1\2/p' <<<"$tree" | head -1)"
        frame="$(grep -B2 '"Wheelix": ("wheelix"' <<<"$tree" | head -1 |
                 sed -n 's/.*(has no name): () *\([0-9]*x[0-9]*\)+[-0-9]*+[-0-9]* *\(+[-0-9]*+[-0-9]*\).*/\1\2/p')"
        [ -n "$geometry" ] && [ -n "$frame" ] && break
        sleep 0.05
    done
    [ -n "$geometry" ] || { echo "FAIL no window on $1"; tail -5 "$1.err"; fail=1; }
}

close_window() {
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" || { echo "FAIL the program ended badly on $1"; tail -5 "$1.err"; fail=1; }
}

# expect_fits NAME WxH+X+Y  AREA_X AREA_Y AREA_W AREA_H  WANT_W WANT_H
expect_fits() {
    local g="$2" w h x y
    w="${g%%x*}"; g="${g#*x}"; h="${g%%+*}"; g="${g#*+}"; x="${g%%+*}"; y="${g#*+}"
    if [ "$x" -lt "$3" ] || [ "$y" -lt "$4" ] || [ $((x + w)) -gt $(($3 + $5)) ] ||
       [ $((y + h)) -gt $(($4 + $6)) ]; then
        echo "FAIL $1: window $2 is not wholly inside the usable area $5x$6+$3+$4"; fail=1
    fi
    if [ -n "${7:-}" ] && [ "$w" != "$7" -o "$h" != "$8" ]; then
        echo "FAIL $1: window $2, wanted $7x$8"; fail=1
    fi
}

# First windows: 1334x750 scaled to 90 % of the usable width or height, whichever binds.
for c in "1024x768|0|0 0 1024 768|921 518" "800x600|0|0 0 800 600|720 404" \
         "1366x768|32|0 0 1366 736|1178 662"; do
    IFS='|' read -r screen panel box want <<<"$c"
    start_screen "$screen" "$panel"
    d="$out/first-$screen"
    open_window "$d"
    expect_fits "first window on $screen" "$geometry" $box $want
    expect_fits "first window's frame on $screen" "$frame" $box
    close_window "$d"
    grep -q '"width": '"${want% *}" "$d/Saves/settings.json" 2>/dev/null ||
        { echo "FAIL $screen: the window's size was not kept"; cat "$d/Saves/settings.json"; fail=1; }
done

# Kept: the next start opens where the last one closed; other keys of the file stay.
start_screen 1024x768
d="$out/kept"
mkdir -p "$d/Saves"
printf '{"parents": {"pin": "kept"}, "window": {"x": 100, "y": 60, "width": 700, "height": 420}}\n' \
    >"$d/Saves/settings.json"
open_window "$d"
[ "${frame#*+}" = "100+60" ] && [ "${geometry%%+*}" = "700x420" ] ||
    { echo "FAIL kept place: frame $frame, inside $geometry; wanted 700x420 framed at +100+60"; fail=1; }
# A second start brings this window to the front and ends well.
DISPLAY=":$num" SDL_AUDIODRIVER=dummy "$bin" --data-dir "$d" --mute >"$out/second.out" 2>"$out/second.err"
second=$?
[ $second = 0 ] || { echo "FAIL the second start ended with $second"; cat "$out/second.err"; fail=1; }
for _ in $(seq 100); do grep -q "Brought to the front by a second start" "$d.err" && break; sleep 0.05; done
grep -q "Brought to the front by a second start" "$d.err" ||
    { echo "FAIL the open window was not brought to the front"; fail=1; }
close_window "$d"
grep -q '"pin": "kept"' "$d/Saves/settings.json" || { echo "FAIL another key of the settings was lost"; fail=1; }
grep -q '"x": 100' "$d/Saves/settings.json" && grep -q '"y": 60' "$d/Saves/settings.json" ||
    { echo "FAIL the place crept:"; cat "$d/Saves/settings.json"; fail=1; }

# A stored place and size from a larger screen come back wholly on this one.
printf '{"window": {"x": 3000, "y": 1500, "width": 1900, "height": 1060}}\n' >"$d/Saves/settings.json"
open_window "$d"
expect_fits "a place from a larger screen" "$frame" 0 0 1024 768
close_window "$d"

# Full screen is kept too.
printf '{"window": {"x": 10, "y": 10, "width": 700, "height": 420, "fullscreen": true}}\n' \
    >"$d/Saves/settings.json"
open_window "$d"
[ "${geometry%%+*}" = "1024x768" ] || { echo "FAIL full screen not restored: $geometry"; fail=1; }
close_window "$d"
grep -q '"fullscreen": true' "$d/Saves/settings.json" || { echo "FAIL full screen not kept"; fail=1; }
grep -q '"width": 700' "$d/Saves/settings.json" ||
    { echo "FAIL the size to come back to from full screen was lost"; cat "$d/Saves/settings.json"; fail=1; }

[ $fail = 0 ] && echo "the first window fits and comes back where it was"
exit $fail
