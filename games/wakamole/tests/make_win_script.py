#!/usr/bin/env python3
"""Writes games/wakamole/e2e/win.script by playing the throwing game once, from the splash.

The player looks at the screen the way a child does: it reads the dump for moles standing out
of their holes (a mole's picture risen above the grass, its hole open for hits) and taps the
middle of the one that has been up the shortest time, so the ball reaches it before it sinks.
The run is repeatable with a fixed seed, so the recorded taps win the same game every time; when
anything that draws from the random source changes, write the script again:

    python3 games/wakamole/tests/make_win_script.py build/wheelix
"""
import os
import sys

SEED = "5"
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "e2e"))
from script_recorder import Recorder, walk_to_game  # noqa: E402
OUT = os.path.join(HERE, "..", "e2e", "win.script")

HEAD = f"""\
#! --seed {SEED}
#! won
# From the splash to Tobo's menu and his second game, as a child would; then moles are hit
# by tapping them while they stand out of their holes. The taps were chosen by
# games/wakamole/tests/make_win_script.py from what the screen showed at each moment.
""" + walk_to_game(3, 1, "Wakamole") + f"""\
expect-log "Main: OnStartLevel Wakamole" 2
"""
TAIL = """\
# The last hit ends the play as won a second later; Main records it and lays the finish
# screen over the meadow.
expect-log "Main: OnEndLevel Wakamole won" 3
expect-object FinishScreen 3
wait 1
quit
"""


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/wheelix"
    rec = Recorder(binary, SEED, "wakamole_win_")
    lines, send, dump = rec.lines, rec.send, rec.dump
    rec.play_head(HEAD)
    seen_up = {}
    frame = 0
    hits = 0
    while frame < 60 * 120:
        d = dump()
        objs = {o["path"]: o for o in d["objects"]}
        ctl = None
        for o in d["objects"]:
            for c in o.get("components", []):
                if c["type"] == "Wakamole::Controler":
                    ctl = c["fields"]
        if ctl is None or ctl["gameFinished"]:
            break
        # Moles standing out of their holes: the picture risen to near its top place.
        up = []
        for path, o in objs.items():
            if not path.startswith("Spots/Spot") or path.count("/") != 1:
                continue
            spot = next(c for c in o["components"] if c["type"] == "Wakamole::Spot")["fields"]
            target = objs.get(path + "/Target")
            if not target or not spot["hittable"]:
                seen_up.pop(path, None)
                continue
            if target["position"][1] > o["position"][1] - 0.5:
                seen_up.setdefault(path, frame)
                up.append((seen_up[path], path, target["rect"]))
            else:
                seen_up.pop(path, None)
        if up and ctl["canThrow"]:
            up.sort(reverse=True)
            _, path, r = up[0]
            x, y = round(r[0] + r[2] / 2), round(r[1] + r[3] * 0.45)
            lines.append(f"# a mole is up at {path}")
            send(f"tap {x} {y}")
            hits += 1
            send("frames 6")
            frame += 6
        else:
            send("frames 3")
            frame += 3
    rec.finish()
    rec.write(OUT, HEAD, TAIL, keep="tap")
    print(f"{OUT}: {hits} throws")


if __name__ == "__main__":
    main()
