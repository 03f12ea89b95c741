#!/usr/bin/env python3
"""Writes games/flow/e2e/tutorial.script: a first play of Flow from the splash, through the
lobby, the carousel (Brann is the first character) and Brann's menu (Flow is his third card, Game2),
drawing the five tutorial grids' known solutions with a finger, in the order a first play shows
them (entries 1, 2, 3, 4, 0). The cell positions follow the scene's layout: the grid's frame is
6 units wide around (0, -0.35), 100 reference pixels to a unit.

    python3 games/flow/tests/make_e2e.py > games/flow/e2e/tutorial.script
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = json.load(open(os.path.join(HERE, "..", "assets", "levels.json")))
FRAME, BOARD_Y = 6.0, -0.35


def screen(level, x, y):
    w, h = level["width"], level["height"]
    b = FRAME / w
    wx = -b * (w - 1) / 2 + b * x
    wy = BOARD_Y - b * (h - 1) / 2 + b * y
    return round(667 + wx * 100), round(375 - wy * 100)


def pipes(level):
    w, h = level["width"], level["height"]
    sol = {(x, h - 1 - r): ch for r, row in enumerate(level["solution"]) for x, ch in enumerate(row)}
    dots = [(x, h - 1 - r, ch) for r, row in enumerate(level["dots"]) for x, ch in enumerate(row)
            if ch != "."]
    out = []
    for ch in sorted({d[2] for d in dots}):
        x, y = next((d[0], d[1]) for d in dots if d[2] == ch)
        path, prev = [(x, y)], None
        while True:
            nxt = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                   if sol.get((x + dx, y + dy)) == ch and (x + dx, y + dy) != prev]
            if not nxt:
                break
            prev, (x, y) = (x, y), nxt[0]
            path.append((x, y))
        out.append((ch, path))
    return out


def main():
    lines = [
        "#! --seed 5",
        "#! won",
        "# Written by games/flow/tests/make_e2e.py: a first play of Flow from the splash, the five",
        "# tutorial grids drawn cell by cell along their known solutions.",
        "expect-scene Splash 2",
        "expect-scene Lobby 10",
        "wait 1",
        "tap-object Canvas/Play",
        "expect-scene Menu 3",
        "wait 0.8",
        "tap-object ZoneCentre",
        "expect-scene CharacterMenu 3",
        "expect-log \"CharacterSelected: 0\"",
        "wait 1",
        "tap-object Canvas/Buttons/Game2",
        "expect-scene Flow 3",
        "expect-log \"Main: OnStartLevel Flow\" 2",
        "wait 1",
    ]
    order = [1, 2, 3, 4, 0]
    for n, i in enumerate(order):
        level = LEVELS["tutorial"][i]
        lines.append("# grid %d: %s" % (n + 1, level["name"]))
        lines.append("expect-object \"Level %s\" 3" % level["name"])
        lines.append("wait 0.5")
        for ch, path in pipes(level):
            lines.append("# %s" % ch)
            x, y = screen(level, *path[0])
            lines.append("press %d %d" % (x, y))
            for c in path[1:]:
                lines.append("move %d %d" % screen(level, *c))
            lines.append("release %d %d" % screen(level, *path[-1]))
    lines += [
        "# The last pipe ends the play as won; Main records it and brings the finish screen.",
        "expect-log \"Main: OnEndLevel Flow won\" 3",
        "expect-object FinishScreen 3",
        "wait 2",
        "quit",
    ]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
