#!/usr/bin/env python3
"""Writes games/piano/e2e/win.script: the walk from the splash to Sola's piano, the play
button, then a press on each key in the frame its note reaches the ring above it.

A script runs one command after another on the simulated clock, so the presses can be timed
by frames: the notes leave the start line on the song's beat (from the frame the play button
is released) and take (start line - ring) / speed seconds to reach the ring. A tap presses in
its first frame and releases in its second; "frames N" lasts N + 1 frames.

The seed fixes the song; the player test (piano_player_test.cpp) names it in its log
("Playing song: ..."). Run: python3 games/piano/tests/make_win_script.py "Hot Cross Buns"
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "e2e"))
from script_recorder import walk_to_game  # noqa: E402

# The scene's values (piano_scene.cpp).
START_Y, ZONE_Y, SPEED, NEGRA, FPS = 2.55, -1.0, 1.9, 0.75, 60

WALK = walk_to_game(1, 0, "Piano")


def main():
    name = sys.argv[1] if len(sys.argv) > 1 else "Hot Cross Buns"
    with open(os.path.join(GAME, "assets", "partitures.json")) as f:
        book = {s["name"]: s for s in json.load(f)["songs"]}
    song = book[name]
    fall = (START_Y - ZONE_Y) / SPEED
    out = ["#! --seed 3", "#! won",
           "# From the splash to Sola's piano, won by pressing each key in the frame its note",
           "# reaches the ring above it. The seed gives the song \"%s\"." % name,
           "# Written by games/piano/tests/make_win_script.py; a player that watches the notes",
           "# fall plays the same game in piano_player_test.cpp.", WALK.rstrip(),
           "tap-object PlayButton/Button"]
    # Frames counted from the one in which the play button is released (0).
    beats, free = 0.0, 1  # the first frame a command can start in
    for i, key in enumerate(song["notes"]):
        ring = round((beats * NEGRA + fall) * FPS)  # the note is at the ring after this frame
        press = ring + 1
        gap = press - free
        if gap == 1 or gap < 0:
            raise SystemExit("note %d comes too soon after the one before" % i)
        if gap >= 2:
            out.append("frames %d" % (gap - 1))
        out.append("tap-object Piano/Keys/Key%d" % key)
        free = press + 2
        beats += song["rithm"][i]
    out += ["# the song is passed; the piano plays it back, then the finish screen",
            "expect-log \"Playing song: %s\" 10" % name,
            "expect-object FinishScreen/Win 20", "wait 1", ""]
    with open(os.path.join(GAME, "e2e", "win.script"), "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
