#!/usr/bin/env python3
"""Writes games/areas/e2e/win.script: plays Area painting through the program's automation from
the splash, reading each picture's areas from the dump, and records the commands it sent.

The colour of each area is the one its reference picture shows; the generator takes it from
the area's `correctColor` and the pots' positions from the dump. Run it again when the pictures
or the seed change:  python3 make_win_script.py BUILD_DIR/wheelix
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "e2e", "win.script")
SEED = 5

HEADER = f"""#! --seed {SEED}
#! won
# Area painting from the splash: Sola's menu, the paint card, then every picture of the play
# painted area by area with the colour its example shows, one wrong colour on purpose first
# (it fades back to white). The seed fixes the order of the pictures; the taps below were
# written by games/areas/tests/make_win_script.py from the dump of each picture.
"""

MENUS = """expect-scene Splash 2
expect-scene Lobby 10
wait 1
tap-object Canvas/Play
expect-scene Menu 3
wait 0.6
tap-object PanelBottom/ZoneForward
expect-log SelectMenuItem: 1 1
wait 0.8
tap-object ZoneCentre
expect-scene CharacterMenu 3
expect-object Canvas/Buttons/Game2
wait 1
tap-object Canvas/Buttons/Game2
expect-scene Areas 5
expect-log "Main: OnStartLevel Areas" 3
wait 1
""".splitlines()


class Program:
    def __init__(self, binary, data):
        self.p = subprocess.Popen(
            [binary, "--headless", "--log-level", "debug", "--seed", str(SEED), "--data-dir", data, "--script", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.sent = []

    def send(self, line, record=True):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        if record:
            self.sent.append(line)

    def dump(self):
        self.send("dump -", record=False)
        while True:
            line = self.p.stdout.readline()
            if not line:
                raise SystemExit("the program ended")
            if line.startswith("{"):
                return json.loads(line)


def fields(obj, type_name):
    for c in obj.get("components", []):
        if c.get("type") == type_name:
            return c.get("fields", {})
    return None


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as data:
        game = Program(binary, data)
        for line in MENUS:
            game.send(line)
        wrong_done = False
        for picture in range(10):
            d = game.dump()
            ctl = next(fields(o, "Areas::Controller") for o in d["objects"]
                       if fields(o, "Areas::Controller") is not None)
            if ctl["gameFinished"]:
                break
            pots = {}
            for o in d["objects"]:
                f = fields(o, "Areas::ColorButton")
                if f is not None:
                    pots[f["index"]] = o["path"]
            areas = [(o["path"], fields(o, "Areas::Painter")) for o in d["objects"]
                     if fields(o, "Areas::Painter") is not None]
            game.sent.append(f"# picture {picture + 1}: {areas[0][0].split('/')[0]}")
            if not wrong_done:
                path, f = areas[0]
                wrong = (f["correctColor"] + 1) % len(pots)
                game.sent.append("# a wrong colour first: it is flagged and fades back")
                game.send(f"tap-object {pots[wrong]}")
                game.send("frames 10")
                game.send(f"tap {f['tapX']:.0f} {f['tapY']:.0f}")
                game.send("wait 1")
                wrong_done = True
            by_color = {}
            for path, f in areas:
                by_color.setdefault(f["correctColor"], []).append((path, f))
            for color, group in sorted(by_color.items()):
                game.send(f"tap-object {pots[color]}")
                game.send("frames 10")
                for path, f in group:
                    game.sent.append(f"# {path.split('/')[-1]}")
                    game.send(f"tap {f['tapX']:.0f} {f['tapY']:.0f}")
                    game.send("frames 10")
            game.send("wait 2")
        game.send('expect-log "Level End" 2')
        game.send('expect-log "Main: OnEndLevel Areas won" 2')
        game.send("expect-object FinishScreen 3")
        game.send("quit")
        game.p.wait(timeout=60)
    with open(OUT, "w") as out:
        out.write(HEADER)
        out.write("\n".join(game.sent) + "\n")
    print("wrote", OUT)


if __name__ == "__main__":
    main()
