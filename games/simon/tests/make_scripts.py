#!/usr/bin/env python3
"""Writes games/simon/e2e/win.script and endless.script for the fixed seed.

A script cannot watch the lights, so each series is read, for the seed, from the controller's
"serie" field in a dump (the player in simon_player_test.cpp plays by watching the lights
instead). The program is run again for each series with the script so far and a dump at its
end; the series only grows, so the next presses are appended and the run goes on.

win.script: from the splash to Simon, the five series of the first game, the finish screen.
endless.script: the same win, then play again: the game has been won, so it runs on; six
series are repeated and the seventh answered with a wrong press, which ends it won.

Run: python3 games/simon/tests/make_scripts.py build-g3/wheelix
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "e2e"))
from script_recorder import walk_to_game  # noqa: E402
BUTTONS = ["Red", "Blue", "Yellow", "Green"]
SEED = 5
# The scene's beat and the controller's pauses: 0.3 s to judge a series, 1.42 s before it
# shows, one light per timeBetweenLights.
LIGHTS, JUDGE, PAUSE = 0.9, 0.3, 1.42

WALK = walk_to_game(1, 1, "Simon").splitlines()


def serie_after(binary, lines):
    tmp = tempfile.mkdtemp()
    try:
        dump = os.path.join(tmp, "d.json")
        script = os.path.join(tmp, "s.script")
        with open(script, "w") as f:
            f.write("\n".join(lines + ["dump " + dump, "quit", ""]))
        subprocess.run([binary, "--headless", "--seed", str(SEED), "--data-dir",
                        os.path.join(tmp, "data"), "--script", script],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(dump) as f:
            d = json.load(f)
        for o in d["objects"]:
            if o["path"] == "Simon":
                for c in o["components"]:
                    if c["type"] == "Simon::Controller":
                        return [int(x) for x in c["fields"]["serie"].split()]
        raise SystemExit("no Simon controller in the dump")
    finally:
        shutil.rmtree(tmp)


def play(binary, lines, series, wrong_at=None):
    """Appends the play of `series` series to `lines`; with `wrong_at`, that series (counted
    from 0) is answered with a wrong button."""
    lines.append("tap-object PlayButton")
    lines.append("wait %.2f" % (PAUSE + LIGHTS + 0.2))
    for n in range(series):
        s = serie_after(binary, lines)
        if len(s) != n + 1:
            raise SystemExit("series %d has %d steps" % (n, len(s)))
        names = " ".join(BUTTONS[i].lower() for i in s)
        if n == wrong_at:
            lines.append("# series %d (%s): a wrong button" % (n + 1, names))
            lines.append("tap-object Simon/Buttons/" + BUTTONS[(s[0] + 1) % 4])
            return
        lines.append("# series %d: %s" % (n + 1, names))
        for i in s:
            lines.append("tap-object Simon/Buttons/" + BUTTONS[i])
            lines.append("wait 0.5")
        lines.append("wait %.2f" % (JUDGE + PAUSE + (n + 2) * LIGHTS + 0.2))


def write(name, header, lines):
    with open(os.path.join(GAME, "e2e", name), "w") as f:
        f.write("\n".join(header + lines + [""]))


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/wheelix"
    about = ["# Each series was read from the controller's \"serie\" field in a dump for this seed;",
             "# written by games/simon/tests/make_scripts.py. The player in simon_player_test.cpp",
             "# plays by watching the lights."]
    lines = list(WALK)
    play(binary, lines, 5)
    lines += ["expect-object FinishScreen/Win 4", "wait 1"]
    write("win.script", ["#! --seed %d" % SEED, "#! won",
                         "# From the splash to Simon, won by repeating five series of lights."]
          + about, lines)

    lines = lines[:-1] + ["tap-object FinishScreen/PlayAgain", "expect-scene Simon 3", "wait 1",
                          "# won before: the endless game"]
    play(binary, lines, 7, wrong_at=6)
    lines += ["expect-object FinishScreen/Win 4", "wait 1"]
    write("endless.script", ["#! --seed %d" % SEED, "#! won",
                             "# Simon won once, then played again: the endless game goes past the",
                             "# fifth series and a wrong press on the seventh ends it, won."]
          + about, lines)


if __name__ == "__main__":
    main()
