#!/usr/bin/env python3
"""Writes games/farm/e2e/win.script by playing the picking game once, from the splash.

The player looks at the screen the way a child does: it taps a fruit when the picture on its
spot is the ripe one (apple_3, tomato_3, plum_3: the full-grown, coloured fruit with its shine),
never a flower, a green one or a rotting one. The run is repeatable with a fixed seed, so the
recorded taps win the same game every time; when anything that draws from the random source
changes, write the script again:

    python3 games/farm/tests/make_win_script.py build/wheelix
"""
import os
import sys

SEED = "9"
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "e2e"))
from script_recorder import Recorder, walk_to_game  # noqa: E402
OUT = os.path.join(HERE, "..", "e2e", "win.script")
RIPE = ("apple_3", "tomato_3", "plum_3")

HEAD = f"""\
#! --seed {SEED}
#! won
# From the splash to Tobo's menu and his first game, as a child would; then every fruit whose
# picture shows it ripe is tapped, and it flies into the basket. The taps were chosen by
# games/farm/tests/make_win_script.py from what the screen showed at each moment.
""" + walk_to_game(3, 0, "Farm") + f"""\
expect-log "Main: OnStartLevel Farm" 2
"""
TAIL = """\
# The tenth fruit ends the play as won a second later, once it has landed in the basket;
# Main records it and lays the finish screen over the garden.
expect-log "Main: OnEndLevel Farm won" 3
expect-object FinishScreen 3
wait 1
quit
"""


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/wheelix"
    rec = Recorder(binary, SEED, "farm_win_")
    lines, send, dump = rec.lines, rec.send, rec.dump
    rec.play_head(HEAD)
    taps = 0
    for _ in range(3000):
        d = dump()
        finished = any(c["type"] == "Farm::Controller" and c["fields"]["gameFinished"]
                       for o in d["objects"] for c in o.get("components", []))
        if finished:
            break
        ripe = [o for o in d["objects"]
                if "/Spot" in o["path"] and o["path"].endswith("/Picture") and o.get("sprite") in RIPE
                and o.get("color", [1, 1, 1, 1])[3] > 0.99]
        if ripe:
            r = ripe[0]["rect"]
            x, y = round(r[0] + r[2] / 2), round(r[1] + r[3] / 2)
            lines.append(f"# a ripe {ripe[0]['sprite'].split('_')[0]} at {ripe[0]['path']}")
            send(f"tap {x} {y}")
            send("frames 4")
            taps += 1
        else:
            send("frames 6")
    rec.finish()
    rec.write(OUT, HEAD, TAIL, keep="tap")
    print(f"{OUT}: {taps} taps")


if __name__ == "__main__":
    main()
