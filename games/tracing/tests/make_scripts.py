#!/usr/bin/env python3
"""Writes the end-to-end scripts of Tracing letters under games/tracing/e2e/ by playing the game
through the program's automation and recording every command sent.

The player reads only what is on screen: the one guide pointer showing (a pointer is shown only
once the one before it is reached), where it lies and which way its arrow points. It presses a
start pointer, slides towards the pointer showing until it is on it, and lifts at the end of a
stroke. Run again when the letters or the seeds change:
    python3 make_scripts.py BUILD_DIR/wheelix
"""
import json
import math
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
E2E = os.path.join(HERE, "..", "e2e")
STEP = 6  # pixels a frame: a child's steady finger
RADIUS = 30  # close enough to the middle of a pointer to be on it


def menus_to_carousel():
    return """expect-scene Splash 2
expect-scene Lobby 10
wait 1
tap-object Canvas/Play
expect-scene Menu 3
wait 0.6""".splitlines()


def language_panel(game, code):
    # The side menu's options, its language button, then the language in the panel.
    game.send("tap-object Desplegable/Options")
    game.send("wait 0.6")
    game.send("tap-object Desplegable/Language")
    game.send("wait 1")
    d = game.dump()
    path = next(o["path"] for o in d["objects"] if o["path"].endswith("/Languages/" + code))
    game.send("tap-object " + path)
    game.send(f'expect-log "Language changed to: {code}" 2')
    game.send("wait 1")


def menus_to_game():
    return """tap-object PanelBottom/ZoneForward
expect-log SelectMenuItem: 1 1
wait 0.8
tap-object ZoneCentre
expect-scene CharacterMenu 3
expect-object Canvas/Buttons/Game3
wait 1
tap-object Canvas/Buttons/Game3
expect-scene Tracing 5
expect-log "Main: OnStartLevel Tracing" 3
wait 1""".splitlines()


class Program:
    def __init__(self, binary, data, args):
        self.p = subprocess.Popen(
            [binary, "--headless", "--log-level", "debug", "--data-dir", data] + args +
            ["--script", "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.sent = []
        self.finger = None
        self.pressed = False

    def send(self, line, record=True):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        if record:
            self.sent.append(line)

    def note(self, text):
        self.sent.append("# " + text)

    def dump(self):
        self.send("dump -", record=False)
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise SystemExit("the program ended")
            if line.startswith("{"):
                return json.loads(line)

    def press(self, x, y):
        self.send(f"press {x:.0f} {y:.0f}")
        self.finger = (x, y)
        self.pressed = True

    def release(self):
        if self.pressed:
            self.send(f"release {self.finger[0]:.0f} {self.finger[1]:.0f}")
            self.pressed = False

    def slide_to(self, x, y, stop=RADIUS):
        fx, fy = self.finger
        d = math.hypot(x - fx, y - fy)
        steps = max(1, int(math.ceil((d - stop) / STEP)))
        for k in range(1, steps + 1):
            t = min(1.0, k * STEP / d) if d > 0 else 1.0
            px, py = fx + (x - fx) * t, fy + (y - fy) * t
            self.send(f"move {px:.0f} {py:.0f}")
            self.finger = (px, py)
            if math.hypot(x - px, y - py) <= stop:
                break


def fields(obj, type_name):
    for c in obj.get("components", []):
        if c.get("type") == type_name:
            return c.get("fields", {})
    return None


def shown_pointer(d):
    for o in d["objects"]:
        f = fields(o, "Tracing::Pointers")
        if f is not None and "rect" in o:
            x, y, w, h = o["rect"]
            return o["path"], f, (x + w / 2, y + h / 2)
    return None


def controller(d):
    for o in d["objects"]:
        f = fields(o, "Tracing::Controller")
        if f is not None:
            return f
    return {}


def letter_name(d):
    for o in d["objects"]:
        f = fields(o, "Tracing::Letters")
        if f is not None:
            return f["letter"]
    return "?"


def play(game, backwards_once=False):
    last_letter = None
    went_back = not backwards_once
    reached = []  # where the pointers reached so far lay
    for _ in range(4000):
        d = game.dump()
        ctl = controller(d)
        if ctl.get("gameFinished"):
            game.release()
            return
        seen = shown_pointer(d)
        if seen is None:
            # Between letters, or a section flashing before it is taken back.
            game.release()
            game.send("frames 10")
            continue
        path, f, (x, y) = seen
        name = letter_name(d)
        if name != last_letter:
            game.note(f"letter {name}")
            last_letter = name
        kind = f["pointerType"]
        if kind == 0 or not game.pressed:
            # A stroke begins (or a section is taken again) by pressing its pointer.
            game.release()
            game.press(x, y)
            game.send("frames 2")
            reached = [(x, y)]
            continue
        if not went_back and len(reached) >= 3:
            # Two sections back: the ten newest trail points must all lead the wrong way.
            game.note("backwards: back along the stroke, the way the finger came")
            for ax, ay in (reached[-2], reached[-3]):
                game.slide_to(ax, ay, stop=0)
            game.send('expect-log "redone" 1')
            game.release()
            game.send("wait 1.2")
            went_back = True
            continue
        game.slide_to(x, y)
        game.send("frames 1")
        reached.append((x, y))
    raise SystemExit("the play did not end")


def write(name, header, args, backwards, switch_to=None):
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        game = Program(binary, data, args)
        for line in menus_to_carousel():
            game.send(line)
        if switch_to:
            language_panel(game, switch_to)
        for line in menus_to_game():
            game.send(line)
        play(game, backwards)
        game.send('expect-log "Level End" 2')
        game.send('expect-log "Main: OnEndLevel Tracing won" 2')
        game.send("expect-object FinishScreen 3")
        game.send("quit")
        game.p.wait(timeout=120)
    path = os.path.join(E2E, name + ".script")
    with open(path, "w") as out:
        out.write(header)
        out.write("\n".join(game.sent) + "\n")
    print("wrote", path, len(game.sent), "lines")


def main():
    if len(sys.argv) > 2 and sys.argv[2] == "backwards":
        write("backwards", """#! --seed 8
#! won
# Korean letters, chosen in the side menu's language panel on the main menu; in the first letter
# a section is drawn backwards: the trail flashes in the error colour, that section's dots go
# and its pointer shows again to be pressed. The play then goes on to the win. Written by
# games/tracing/tests/make_scripts.py.
""", ["--seed", "8"], True, "ko")
        return
    write("win_latin", """#! --seed 4 --lang en
#! won
# Tracing letters in English (Latin capitals) from the splash: each letter is traced stroke by
# stroke, pressing the start pointer that shows and sliding from pointer to pointer as each one
# appears. Written by games/tracing/tests/make_scripts.py from the dump of each step.
""", ["--seed", "4", "--lang", "en"], False)
    write("win_russian", """#! --seed 6 --lang ru
#! won
# Tracing letters in Russian (Cyrillic capitals) from the splash, as win_latin does in English.
# Written by games/tracing/tests/make_scripts.py.
""", ["--seed", "6", "--lang", "ru"], False)
    write("backwards", """#! --seed 8
#! won
# Korean letters, chosen in the side menu's language panel on the main menu; in the first letter
# a section is drawn backwards: the trail flashes in the error colour, that section's dots go
# and its pointer shows again to be pressed. The play then goes on to the win. Written by
# games/tracing/tests/make_scripts.py.
""", ["--seed", "8"], True, "ko")


if __name__ == "__main__":
    main()
