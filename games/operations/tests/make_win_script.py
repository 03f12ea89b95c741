#!/usr/bin/env python3
"""Writes games/operations/e2e/win.script by playing the sums game once, from the splash.

The player reads each sum from the board's label as a child reads it from the screen (the two
numbers either side of the plus), presses the ball button that many times and then the check
button. On the first sum it first drops one ball too many and checks: a wrong answer, the box
empties and the same sum stays. The run is repeatable with a fixed seed; when anything that
draws from the random source changes, write the script again:

    python3 games/operations/tests/make_win_script.py build/wheelix
"""
import os
import re
import sys

SEED = "8"
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "e2e"))
from script_recorder import Recorder, walk_to_game  # noqa: E402
OUT = os.path.join(HERE, "..", "e2e", "win.script")

HEAD = f"""\
#! --seed {SEED}
#! won
# From the splash to Tobo's menu and his fourth game, as a child would; then each sum is read
# from the board, the ball button pressed that many times and the check button pressed.
# games/operations/tests/make_win_script.py wrote the sums below from what the board showed.
""" + walk_to_game(3, 3, "Operations") + f"""\
expect-log "Main: OnStartLevel Operations" 2
"""
TAIL = """\
# The fifth right sum ends the play as won; Main records it and lays the finish screen over
# the board.
expect-log "Main: OnEndLevel Operations won" 2
expect-object FinishScreen 3
wait 1
quit
"""


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/wheelix"
    rec = Recorder(binary, SEED, "operations_win_")
    lines, send, dump = rec.lines, rec.send, rec.dump
    rec.play_head(HEAD)
    sums = 0
    wrong_done = False
    while sums < 20:
        d = dump()
        label = next((o.get("text", "") for o in d["objects"] if o["path"] == "Canvas/Operation"), None)
        finished = any(c["type"] == "Operations::Controller" and c["fields"]["gameFinished"]
                       for o in d["objects"] for c in o.get("components", []))
        if finished or label is None:
            break
        m = re.match(r"\s*(\d+)\s*\+\s*(\d+)\s*=", re.sub(r"<[^>]*>", "", label))
        if not m:
            sys.exit(f"the board shows no sum: {label!r}")
        x, y = int(m.group(1)), int(m.group(2))
        presses = x + y
        if not wrong_done:
            # The sum is said aloud after the instruction: the first number, "plus", the
            # second and "equals".
            lines.append(f"# {x} + {y} is heard: {x}, plus, {y}, equals.")
            for clip in (f"operations_n{x}", "operations_plus", f"operations_n{y}", "operations_equals"):
                send(f'expect-log "ManagerSound: play {clip} on channel 2" 15')
            lines.append(f"# {x} + {y}: one ball too many first, and the check says no.")
            for _ in range(presses + 1):
                send("tap-object AnswerButton")
                send("frames 6")
            send("tap-object CheckButton")
            send("expect-log \"ManagerSound: play wrong_answer\" 1")
            send("frames 30")
            wrong_done = True
        lines.append(f"# {x} + {y}")
        for _ in range(presses):
            send("tap-object AnswerButton")
            send("frames 6")
        send("frames 20")
        send("tap-object CheckButton")
        send("frames 40")
        sums += 1
    rec.finish()
    rec.write(OUT, HEAD, TAIL, keep="frames")
    print(f"{OUT}: {sums} sums")


if __name__ == "__main__":
    main()
