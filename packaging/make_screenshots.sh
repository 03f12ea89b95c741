#!/usr/bin/env bash
# Makes the pictures the AppStream file shows (packaging/screenshots/), with the program itself,
# headless, on a temporary profile: the carousel of friends, a friend's games and four games.
# Run again when the screens change; the pictures are kept in the tree and published with each
# release at the addresses the AppStream file gives.
#   packaging/make_screenshots.sh [BUILD]
set -euo pipefail
build="${1:-build}"
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# shot NAME SCENE SECONDS: the scene opened after the usual start-up, SECONDS after it showed.
shot() {
    echo "Screenshot $1 ($2)..."
    printf 'expect-scene %s 30\nwait %s\nscreenshot %s\nquit\n' "$2" "$3" "$out/$1.png" >"$work/$1.script"
    "$build/wheelix" --headless --mute --seed 7 --lang en --window 1334x750 \
        --data-dir "$work/data-$1" --cache-dir "$work/cache" --scene "$2" \
        --script "$work/$1.script" >"$work/$1.log" 2>&1 || { cat "$work/$1.log"; exit 1; }
}
shot menu Menu 2.5
shot character_menu CharacterMenu 2.5
shot maze Maze 3
shot piano Piano 3
shot memory Memory 3
shot tracing Tracing 3
echo "Screenshots are in $out"
