#!/usr/bin/env python3
"""Writes games/organize/e2e/win.script by playing the sorting game once, from the splash.

The player looks at the screen the way a child does: a ball's colour is the picture it shows
(ball_0 ... ball_3) and a wagon's colour the picture of the wagon (wagon_0 ... wagon_3). It first
drops a ball on the empty sky (it stays there), then one on a wagon of another colour (a wrong
answer: the ball is gone and the screen flashes), then drags every ball it sees onto the wagon
of its colour until the play is won. The run is repeatable with a fixed seed; when anything that
draws from the random source changes, write the script again:

    python3 games/organize/tests/make_win_script.py build/wheelix
"""
import os
import sys

SEED = "4"
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "e2e"))
from script_recorder import Recorder, walk_to_game  # noqa: E402
OUT = os.path.join(HERE, "..", "e2e", "win.script")

HEAD = f"""\
#! --seed {SEED}
#! won
# From the splash to Tobo's menu and his third game, as a child would; then balls are dragged
# onto the wagons of their colours, read from the pictures on screen. The drags were chosen by
# games/organize/tests/make_win_script.py from what the screen showed at each moment.
""" + walk_to_game(3, 2, "Organize") + f"""\
expect-log "Main: OnStartLevel Organize" 2
wait 1
"""
TAIL = """\
# The fifth right drop ends the play as won; Main records it and lays the finish screen over
# the train.
expect-log "Main: OnEndLevel Organize won" 2
expect-object FinishScreen 3
wait 1
quit
"""


def centre(rect):
    return round(rect[0] + rect[2] / 2), round(rect[1] + rect[3] / 2)


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/wheelix"
    rec = Recorder(binary, SEED, "organize_win_")
    lines, send, dump = rec.lines, rec.send, rec.dump
    rec.play_head(HEAD)
    step = 0
    free_drop = wrong_drop = False
    for _ in range(400):
        d = dump()
        finished = False
        balls, wagons = [], {}
        for o in d["objects"]:
            for c in o.get("components", []):
                if c["type"] == "Organize::Controller":
                    finished = c["fields"]["gameFinished"]
            sprite = o.get("sprite", "")
            if o["path"].startswith("Balls/Ball") and sprite.startswith("ball_"):
                balls.append((sprite[len("ball_"):], o["rect"]))
            if o["path"].startswith("Train/Wagon") and sprite.startswith("wagon_"):
                wagons[sprite[len("wagon_"):]] = o["rect"]
        if finished:
            break
        # A ball partly under another would not be the one the finger picks up: take one that
        # lies clear of the others.
        def clear(r):
            return all(q is r or q[0] + q[2] < r[0] or r[0] + r[2] < q[0] or
                       q[1] + q[3] < r[1] or r[1] + r[3] < q[1] for _, q in balls)
        free = [(c, r) for c, r in balls if clear(r)]
        if not free:
            send("wait 0.5")
            continue
        colour, rect = free[0]
        x1, y1 = centre(rect)
        if not free_drop:
            lines.append("# A ball let go in the sky stays where it was dropped.")
            x2, y2 = (x1 + 120 if x1 < 900 else x1 - 120), min(y1 + 60, 330)
            free_drop = True
        elif not wrong_drop:
            other = next(k for k in sorted(wagons) if k != colour)
            lines.append(f"# A ball of colour {colour} dropped on wagon {other}: a wrong answer.")
            x2, y2 = centre(wagons[other])
            wrong_drop = True
        else:
            lines.append(f"# colour {colour}")
            x2, y2 = centre(wagons[colour])
        send(f"drag {x1} {y1} {x2} {y2} 0.4")
        send("frames 20")
        step += 1
    rec.finish()
    rec.write(OUT, HEAD, TAIL, keep="frames")
    print(f"{OUT}: {step} drags")


if __name__ == "__main__":
    main()
