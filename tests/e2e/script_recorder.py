"""Plays the program headless step by step, as the games' script writers do, and records the
commands that made the play, so they can be written out as an end-to-end script.

    rec = Recorder(binary, seed="5", prefix="farm_win_")
    rec.play_head(HEAD)          # the script's head: sent, not recorded (it is written as it is)
    d = rec.dump()               # the scene tree as the program shows it
    rec.send("tap 100 200")      # sent and recorded
    rec.finish()                 # ends the run
    rec.lines                    # the recorded commands (and notes added with rec.note)
    rec.write(path, HEAD, TAIL, keep="tap")  # head, the commands up to the last "tap...", tail

walk_to_game() gives the way from the splash to a game, the same one the C++ players take
(tests/e2e/game_driver.cpp, WalkToGame).
"""
import json
import subprocess
import sys
import tempfile


def walk_to_game(character, game, scene):
    """The commands that take a child from the splash to a game, as one text: play in the
    lobby, the carousel turned `character` steps forward (0 is Brann, in front at the start),
    that character's menu and its button `game`, then a second in the game's `scene`."""
    out = ["expect-scene Lobby 15", "wait 1", "tap-object Canvas/Play", "expect-scene Menu 3",
           "wait 0.8"]
    for i in range(character):
        # The carousel names the character in front once it has turned to it.
        out += ["tap-object PanelBottom/ZoneForward", f'expect-log "SelectMenuItem: {i + 1}" 2',
                "wait 0.9"]
    out += ["tap-object ZoneCentre", "expect-scene CharacterMenu 3", "wait 1",
            f"tap-object Canvas/Buttons/Game{game}", f"expect-scene {scene} 5", "wait 1"]
    return "\n".join(out) + "\n"


class Recorder:
    def __init__(self, binary, seed, prefix):
        data = tempfile.mkdtemp(prefix=prefix)
        cmd = [binary, "--headless", "--data-dir", data, "--cache-dir", data + "/cache",
               "--seed", seed, "--log-level", "debug", "--script", "-"]
        self.p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True, bufsize=1)
        self.lines = []

    def send(self, line, record=True):
        if record:
            self.lines.append(line)
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def note(self, text):
        self.lines.append(text)

    def dump(self):
        self.send("dump -", record=False)
        while True:
            line = self.p.stdout.readline()
            if not line:
                sys.exit("the program ended before the play was won")
            if line.startswith("{"):
                return json.loads(line)

    def play_head(self, head):
        for line in head.splitlines():
            if line and not line.startswith("#"):
                self.send(line, record=False)

    def finish(self):
        self.send("quit", record=False)
        self.p.wait()

    def write(self, path, head, tail, keep):
        """Writes head, the recorded lines up to the last one that starts with `keep` (what
        follows it is waiting for the end, which the tail does by itself), and tail."""
        lines = list(self.lines)
        while lines and not lines[-1].startswith(keep):
            lines.pop()
        with open(path, "w") as out:
            out.write(head + "\n".join(lines) + "\n" + tail)
