#!/usr/bin/env python3
"""Writes games/puzzle/e2e/win.script by playing the jigsaw once from the splash.

The play goes from the splash through the menus to Marro's button. The player looks at the screen as a child would: the board's slots (the outlines drawn on the
board) and the thumbnails in the list, each showing its part of the picture. It matches a
thumbnail to the slot that shows the same part of the picture (the thumbnail's rectangle in the
picture against the slot's rectangle on the board) and drags it there; the very first drag goes
to a wrong slot on purpose and the piece goes back to the list. The list is shuffled by the
program's one random source, so the script holds the play of one seed; run this again when the
deal changes:

    python3 games/puzzle/tests/make_win_script.py build/wheelix
"""
import json
import os
import subprocess
import sys
import tempfile

SEED = "5"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "e2e", "win.script")
PICTURE_W, PICTURE_H = 1200.0, 800.0

HEAD = """\
#! --seed 5
#! won
# From a fresh data folder, as a child would: the splash, the lobby's play button, the carousel
# turned back once to Marro, his large button. Each piece is then dragged from the list onto the
# slot that shows its part of the picture, read from what the screen shows
# (games/puzzle/tests/make_win_script.py chose the drags). The first drag goes to a wrong slot:
# the piece comes back to the list with the wrong-answer sound.
expect-scene Splash 2
wait 3
expect-scene Lobby 10
wait 1
tap-object Canvas/Play
expect-scene Menu 3
wait 0.8
tap-object PanelBottom/ZoneBack
expect-log SelectMenuItem: 4
wait 0.9
tap-object ZoneCentre
expect-scene CharacterMenu 3
wait 1
tap-object Canvas/Buttons/Game4
expect-scene Puzzle 3
expect-log "Main: OnStartLevel Puzzle" 2
wait 1.5
"""
TAIL = """\
# The last piece ends the play as won a second later; Main records it and lays the finish
# screen over the finished picture, with the jigsaw's own confetti falling on it.
expect-log "Main: OnEndLevel Puzzle won" 3
expect-object FinishScreen 3
expect-object Table/Confetti 2
wait 1
quit
"""


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/wheelix"
    data = tempfile.mkdtemp(prefix="puzzle_win_")
    cmd = [binary, "--headless", "--data-dir", data, "--seed", SEED, "--log-level", "debug",
           "--script", "-"]
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=open(os.path.join(data, "stderr.txt"), "w"), text=True, bufsize=1)
    lines = []

    def send(line, record=True):
        if record:
            lines.append(line)
        p.stdin.write(line + "\n")
        p.stdin.flush()

    def look():
        send("dump -", record=False)
        while True:
            line = p.stdout.readline()
            if not line:
                sys.exit("the game ended before the play was won")
            if line.startswith("{"):
                return json.loads(line)

    def board(d):
        lines_rect, slots, thumbs, view, finished = None, [], [], None, False
        for o in d["objects"]:
            path = o["path"]
            if path.endswith("Board/Lines"):
                lines_rect = o["rect"]
            elif "/Board/Places/Place" in path:
                slots.append(o["rect"])
            elif path.endswith("PiecesPanel/List"):
                view = o["rect"]
            elif "/List/Content/Thumb" in path:
                for c in o.get("components", []):
                    if c["type"] == "Puzzle::PiecesMenuItem":
                        thumbs.append((o["rect"], c["fields"]))
            for c in o.get("components", []):
                if c["type"] == "Puzzle::Controller":
                    finished = c["fields"]["gameFinished"]
        return lines_rect, slots, thumbs, view, finished

    for line in HEAD.splitlines():
        if not line.startswith("#"):
            send(line, record=False)

    def drag(a, b, note):
        lines.append(f"# {note}")
        # A sideways start picks the piece up (an upward one would scroll the list).
        send(f"press {a[0]:.0f} {a[1]:.0f}")
        send("frames 2")
        send(f"move {a[0] - 40:.0f} {a[1]:.0f}")
        send("frames 4")
        for k in range(1, 6):
            x = a[0] - 40 + (b[0] - a[0] + 40) * k / 5
            y = a[1] + (b[1] - a[1]) * k / 5
            send(f"move {x:.0f} {y:.0f}")
            send("frames 2")
        send(f"release {b[0]:.0f} {b[1]:.0f}")
        send("frames 20")

    first = True
    while True:
        lines_rect, slots, thumbs, view, finished = board(look())
        if finished or not thumbs:
            break
        bx, by, bw, bh = lines_rect
        # Thumbnails wholly in sight of the list, top first.
        seen = [t for t in thumbs if t[0][1] >= view[1] - 1 and t[0][1] + t[0][3] <= view[1] + view[3] + 1]
        seen.sort(key=lambda t: (t[0][1], t[0][0]))
        rect, f = seen[0]
        # The part of the picture the thumbnail shows, on the board's screen rectangle.
        px = f["left"] / PICTURE_W * bw + bx
        py = (PICTURE_H - f["bottom"] - f["height"]) / PICTURE_H * bh + by
        pw, ph = f["width"] / PICTURE_W * bw, f["height"] / PICTURE_H * bh
        match = min(slots, key=lambda s: abs(s[0] - px) + abs(s[1] - py) + abs(s[2] - pw) + abs(s[3] - ph))
        start = (rect[0] + rect[2] / 2, rect[1] + rect[3] / 2)
        if first:
            wrong = max(slots, key=lambda s: abs(s[0] - match[0]) + abs(s[1] - match[1]))
            drag(start, (wrong[0] + wrong[2] / 2, wrong[1] + wrong[3] / 2),
                 "a wrong slot: the piece goes back to the list")
            send('expect-log "ManagerSound: play wrong_answer" 1')
            send("frames 10")
            first = False
            continue
        drag(start, (match[0] + match[2] / 2, match[1] + match[3] / 2),
             "the slot showing the same part of the picture")
    send("quit", record=False)
    p.wait()
    with open(OUT, "w") as out:
        out.write(HEAD + "\n".join(lines) + "\n" + TAIL)
    print(f"{OUT}: {sum(1 for l in lines if l.startswith('release'))} drops")


if __name__ == "__main__":
    main()
