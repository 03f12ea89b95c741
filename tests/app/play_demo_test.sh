#!/usr/bin/env bash
# `make play` with no display plays the built-in demo headless: it must leave the user's home
# as it was (the profile, the preferences that say the menu's greeting was heard, the cache),
# and still give its screenshots.
set -u
play="$1"
build="$2"
out="$3"
rm -rf "$out"
home="$out/home"
data="$home/.local/share/wheelix"
mkdir -p "$data/Saves" "$home/.cache/wheelix" "$out/tmp"
# A child's profile and preferences as a first run leaves them, before the greeting was heard.
printf 'a profile the demo must not read or write\n' >"$data/Saves/UserInfoWheelix.binary"
printf '{}\n' >"$data/prefs.json"
snapshot() { (cd "$home" && find . -printf '%p %s %T@ %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }
snapshot >"$out/before.txt"
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME \
    HOME="$home" TMPDIR="$out/tmp" SDL_AUDIODRIVER=dummy \
    "$play" "$build" >"$out/run.out" 2>"$out/run.err"
code=$?
fail=0
[ $code = 0 ] || { echo "FAIL the demo ended with $code"; tail -5 "$out/run.err"; fail=1; }
snapshot >"$out/after.txt"
if ! diff -u "$out/before.txt" "$out/after.txt" >"$out/home.diff"; then
    echo "FAIL the demo changed the home folder:"; head -20 "$out/home.diff"; fail=1
fi
shots="$(sed -n 's/.*screenshots are in \(.*\)$/\1/p' "$out/run.out")"
case "$shots" in
    "$out/tmp/"*) ;;
    *) echo "FAIL the screenshots are not in a temporary folder: '$shots'"; fail=1 ;;
esac
[ "$(ls "$shots"/*.png 2>/dev/null | wc -l)" -ge 6 ] || { echo "FAIL fewer than six screenshots in '$shots'"; fail=1; }
# The demo's own profile goes with it; only its pictures stay.
left="$(cd "$out/tmp" && find . -mindepth 2 -maxdepth 2 ! -name screenshots)"
[ -z "$left" ] || { echo "FAIL the demo left its folders behind: $left"; fail=1; }
[ $fail = 0 ] && echo "the demo left the home folder as it was"
exit $fail
