#!/usr/bin/env python3
"""Writes games/memory/e2e/win.script by playing the pairs game once, step by step.

The win script taps cards by name, so it holds the deal of one fixed seed. The deal draws from the
program's one random source, which other parts of a run (the star bursts, screens loaded at
start-up) draw from too: when they change, the deal changes and the script must be made again:

    python3 games/memory/tests/make_win_script.py build/wheelix

It runs the game headless with the script's seed, reads the cards' "face" fields from a dump at
each stage, taps each pair, and records the taps (not the dumps) as the script.
"""
import json
import os
import subprocess
import sys
import tempfile

SEED = "7"
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "e2e", "win.script")

HEAD = """\
#! --seed 7 --scene Memory
#! won
# The pairs game opens after the start-up and is won by tapping its cards, stage by stage.
# The seed is fixed, so the deal is the same on every run: the pairs below were read from the
# cards' "face" fields in a dump of each stage (games/memory/tests/make_win_script.py writes this file
# again when the deal changes). Each turn takes 0.4 s; a stage's pause and framing take under 2 s.
expect-log "####### MAIN AWAKE #######" 1
expect-scene Memory 2
expect-log "Main: OnStartLevel Memory" 1
frames 30
"""
MISMATCH = """\
# A mismatch first: the two cards wait face up for a second, then turn back.
tap-object {a}
frames 30
tap-object {b}
wait 2
"""
TAIL = """\
# The last pair ends the play as won; Main records it, saves and asks for the finish screen.
expect-log "Level End" 1
expect-log "Main: OnEndLevel Memory won" 1
expect-log "Main: finish screen requested over Memory" 1
quit
"""


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else "build/wheelix"
    data = tempfile.mkdtemp(prefix="memory_win_")
    cmd = [binary, "--headless", "--data-dir", data, "--seed", SEED, "--log-level", "debug",
           "--scene", "Memory", "--script", "-"]
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True, bufsize=1)
    lines = []

    def send(line, record=True):
        if record:
            lines.append(line)
        p.stdin.write(line + "\n")
        p.stdin.flush()

    def cards():
        send("dump -", record=False)
        while True:
            line = p.stdout.readline()
            if not line:
                sys.exit("the game ended before the play was won")
            if line.startswith("{"):
                break
        dealt, finished = [], False
        for o in json.loads(line)["objects"]:
            for c in o.get("components", []):
                f = c.get("fields", {})
                if c["type"] == "Memory::Card" and not f["blocked"]:
                    dealt.append((o["path"], f["face"]))
                if c["type"] == "Memory::Controller":
                    finished = f["gameFinished"]
        return dealt, finished

    for line in HEAD.splitlines():
        if not line.startswith("#"):
            send(line, record=False)
    stage = 0
    while True:
        dealt, finished = cards()
        if finished:
            break
        stage += 1
        pairs = {}
        for path, face in dealt:
            pairs.setdefault(face, []).append(path)
        if stage == 1:
            faces = list(pairs)
            a, b = pairs[faces[0]][0], pairs[faces[1]][0]
            for line in MISMATCH.format(a=a, b=b).splitlines():
                if line.startswith("#"):
                    lines.append(line)
                else:
                    send(line)
        lines.append(f"# stage {stage}: {len(dealt)} cards")
        for face, paths in pairs.items():
            lines.append(f"# {face}")
            send(f"tap-object {paths[0]}")
            send("frames 30")
            send(f"tap-object {paths[1]}")
            send("frames 30")
        send("wait 2")
    send("quit", record=False)
    p.wait()
    while lines and not lines[-1].startswith("tap-object") and not lines[-1].startswith("frames"):
        lines.pop()
    with open(OUT, "w") as out:
        out.write(HEAD + "\n".join(lines) + "\n" + TAIL)
    print(f"{OUT}: {stage} stages")


if __name__ == "__main__":
    main()
