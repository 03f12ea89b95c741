"""Plays the program headless step by step, as the games' script writers do, and records the
commands that made the play, so they can be written out as an end-to-end script.

    rec = Recorder(binary, seed="5", prefix="farm_win_")
    rec.play_head(HEAD)          # the script's head: sent, not recorded (it is written as it is)
    d = rec.dump()               # the scene tree as the program shows it
    rec.send("tap 100 200")      # sent and recorded
    rec.finish()                 # ends the run
    rec.lines                    # the recorded commands (and notes added with rec.note)
"""
import json
import subprocess
import sys
import tempfile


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
