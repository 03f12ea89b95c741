#!/usr/bin/python3
"""The program as a person at a desktop sees it: started in a real window under Xvfb, how soon
its first picture shows, what it costs while nobody touches it, and how much it holds.

For each build named on the command line (LABEL=PATH, or just PATH), and interleaved run by run
so that the machine's mood touches every build alike:

  lobby run     the program started as a person starts it (splash, then the lobby):
                first paint = time from starting the process to the first screen grab that is
                not blank; the program's own "First frame rendered N ms" debug line as a
                second figure; then CPU-seconds over IDLE seconds at the lobby, the program's
                and the X server's over the same interval (the X server redraws what the
                program presents)
  carousel run  started at the carousel menu (--scene Menu): CPU-seconds over IDLE seconds,
                the program's and the X server's
  returning     a child's later start (the splash seen before): a tap on the splash as soon as
                it shows, and the seconds from starting the process until the lobby's curtain
                has opened (the lobby's greeting in the log, plus the curtain's 0.58 s)
  game runs     every game started into its scene (--scene NAME): first paint, CPU-seconds per
                minute over GAME seconds left alone, then over GAME seconds of a steady finger
                (pressed, moved round a circle 30 times a second, lifted and pressed again
                every 2 s), and the peak memory at the end

and in all, peak memory (VmHWM), settled memory (VmRSS) and threads at the end, from
/proc/PID/status. Prints the median and the spread (min-max) of every figure as a table.

Needs: xvfb, python3-xlib, dbus (scripts/install-deps.sh --bench). Not part of the test command.
Example:
  bench/desktop.py --runs 5 before=/tmp/base/build/wheelix after=build-x/wheelix
  bench/desktop.py --runs 3 --games Simon,Rainbow after=build/wheelix   # a few games only
  bench/desktop.py --runs 3 --games none after=build/wheelix            # the menus only
"""
import argparse
import math
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

try:
    from Xlib import X, display as xdisplay
    from Xlib.ext import xtest
except ImportError:
    sys.exit("desktop.py needs python3-xlib: scripts/install-deps.sh --bench")

CLK_TCK = os.sysconf("SC_CLK_TCK")
W, H = 1334, 750
GAMES = ["Areas", "Battleships", "Crossword", "Farm", "Flow", "Helicopter", "Maze", "Memory",
         "Operations", "Organize", "Piano", "Pipes", "Pixelate", "Puzzle", "Rainbow", "Simon",
         "Tracing", "Wakamole"]
# The curtain opens over the lobby this long after the lobby starts (its 0.242 s hold and its
# 0.333 s opening).
CURTAIN_OPENS = 0.575


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    sys.exit("no free X display number")


class Xvfb:
    def __init__(self):
        self.num = free_display()
        self.name = f":{self.num}"
        # -br: a black root, so "blank" is every pixel black until the program draws.
        self.proc = subprocess.Popen(
            ["Xvfb", self.name, "-screen", "0", f"{W}x{H}x24", "-br", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(200):
            try:
                self.dpy = xdisplay.Display(self.name)
                break
            except Exception:
                time.sleep(0.02)
        else:
            self.stop()
            sys.exit("Xvfb did not start")
        self.root = self.dpy.screen().root

    def blank(self):
        # A few rows across the screen are enough to see a picture and cheap enough to poll
        # every few milliseconds.
        for y in (H // 4, H // 2, 3 * H // 4):
            img = self.root.get_image(0, y, W, 1, X.ZPixmap, 0xFFFFFFFF)
            if img.data.strip(b"\0"):
                return False
        return True

    def press(self, x, y):
        xtest.fake_input(self.dpy, X.MotionNotify, x=int(x), y=int(y))
        xtest.fake_input(self.dpy, X.ButtonPress, 1)
        self.dpy.sync()

    def move(self, x, y):
        xtest.fake_input(self.dpy, X.MotionNotify, x=int(x), y=int(y))
        self.dpy.sync()

    def release(self):
        xtest.fake_input(self.dpy, X.ButtonRelease, 1)
        self.dpy.sync()

    def clear(self):
        self.root.clear_area(0, 0, W, H)
        self.dpy.sync()

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


class SessionBus:
    """A desktop session has a D-Bus session bus; without one, the program's libraries spend
    their start-up trying to launch it. Started when dbus-daemon is there."""

    def __init__(self):
        self.proc, self.address = None, None
        if shutil.which("dbus-daemon"):
            self.proc = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--print-address"],
                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            self.address = self.proc.stdout.readline().strip() or None

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()


def proc_cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK  # utime + stime


def proc_status(pid):
    out = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            k, _, v = line.partition(":")
            if k in ("VmHWM", "VmRSS"):
                out[k] = int(v.split()[0]) / 1024.0  # MiB
            elif k == "Threads":
                out[k] = int(v)
    return out


class Program:
    """One start of a build in the Xvfb window, with its own data and cache folders."""

    def __init__(self, xvfb, bus, binary, scene=None, seen_splash=False):
        self.work = tempfile.mkdtemp(prefix="wx-desk-")
        self.log = os.path.join(self.work, "log.txt")
        data = os.path.join(self.work, "data")
        os.makedirs(data)
        if seen_splash:
            with open(os.path.join(data, "prefs.json"), "w") as f:
                f.write('{"SplashSeen": 1}\n')
        env = dict(os.environ, DISPLAY=xvfb.name, ALSOFT_DRIVERS="null", XDG_DATA_HOME=data,
                   XDG_CACHE_HOME=os.path.join(self.work, "cache"))
        env.pop("WAYLAND_DISPLAY", None)
        if bus.address:
            env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
        cmd = [binary, "--window", f"{W}x{H}", "--log-level", "debug", "--log", self.log,
               "--data-dir", data, "--cache-dir", os.path.join(self.work, "cache")]
        if scene:
            cmd += ["--scene", scene]
        self.binary, self.xvfb = binary, xvfb
        xvfb.clear()
        self.t0 = time.monotonic()
        self.p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)

    def since_start(self):
        return time.monotonic() - self.t0

    def wait_paint(self):
        while self.xvfb.blank():
            self.alive("before drawing")
            if self.since_start() > 20:
                raise RuntimeError(f"{self.binary} drew nothing in 20 s")
            time.sleep(0.002)
        return self.since_start() * 1000

    def wait_log(self, text, limit=30):
        while self.since_start() < limit:
            self.alive(f"before logging {text!r}")
            with open(self.log, errors="replace") as f:
                if text in f.read():
                    return self.since_start()
            time.sleep(0.01)
        raise RuntimeError(f"{self.binary} did not log {text!r} in {limit} s")

    def alive(self, when):
        if self.p.poll() is not None:
            raise RuntimeError(f"{self.binary} ended with {self.p.returncode} {when}")

    def cpu_per_min(self, seconds, during=None, server=None):
        """The program's CPU-seconds per minute over `seconds`; with `server` (a dict), the X
        server's over the same interval goes into server["cpu"]."""
        x0 = proc_cpu(self.xvfb.proc.pid)
        c0, w0 = proc_cpu(self.p.pid), time.monotonic()
        if during:
            during(seconds)
        else:
            time.sleep(seconds)
        c1, w1 = proc_cpu(self.p.pid), time.monotonic()
        x1 = proc_cpu(self.xvfb.proc.pid)
        self.alive("while measured")
        if server is not None:
            server["cpu"] = (x1 - x0) / (w1 - w0) * 60
        return (c1 - c0) / (w1 - w0) * 60

    def status(self, r):
        st = proc_status(self.p.pid)
        r["hwm"], r["rss"], r["threads"] = st["VmHWM"], st["VmRSS"], st["Threads"]

    def stop(self, r):
        if self.p.poll() is None:
            self.p.send_signal(signal.SIGTERM)
            try:
                self.p.wait(10)
            except subprocess.TimeoutExpired:
                self.p.kill()
                self.p.wait()
        try:
            with open(self.log, errors="replace") as f:
                m = re.search(r"First frame rendered (\d+) ms after start", f.read())
            if m:
                r["log_ms"] = float(m.group(1))
        except OSError:
            pass
        shutil.rmtree(self.work, ignore_errors=True)


def one_run(xvfb, bus, binary, scene, idle, settle):
    prog = Program(xvfb, bus, binary, scene)
    r = {}
    try:
        r["paint_ms"] = prog.wait_paint()
        time.sleep(settle)
        server = {}
        r["cpu_per_min"] = prog.cpu_per_min(idle, server=server)
        r["xvfb_per_min"] = server["cpu"]
        prog.status(r)
    finally:
        prog.stop(r)
    return r


def returning_run(xvfb, bus, binary):
    """A later start: the child taps the splash as soon as it shows."""
    prog = Program(xvfb, bus, binary, seen_splash=True)
    r = {}
    try:
        prog.wait_paint()
        time.sleep(0.1)
        xvfb.press(W / 2, H / 2)
        xvfb.release()
        r["lobby_s"] = prog.wait_log("play lobby_greeting") + CURTAIN_OPENS
        prog.status(r)
    finally:
        prog.stop(r)
    return r


def steady_finger(xvfb):
    def run(seconds):
        end = time.monotonic() + seconds
        down_at = None
        k = 0
        while time.monotonic() < end:
            now = time.monotonic()
            x = W / 2 + 150 * math.cos(k / 15.0)
            y = H / 2 + 150 * math.sin(k / 15.0)
            if down_at is None:
                xvfb.press(x, y)
                down_at = now
            elif now - down_at > 2:
                xvfb.release()
                down_at = None
            else:
                xvfb.move(x, y)
            k += 1
            time.sleep(1 / 30)
        if down_at is not None:
            xvfb.release()
    return run


def game_run(xvfb, bus, binary, game, seconds, settle):
    prog = Program(xvfb, bus, binary, game)
    r = {}
    try:
        r["paint_ms"] = prog.wait_paint()
        time.sleep(settle)
        r["cpu_idle"] = prog.cpu_per_min(seconds)
        r["cpu_input"] = prog.cpu_per_min(seconds, steady_finger(xvfb))
        prog.status(r)
    finally:
        prog.stop(r)
    return r


def fmt(values, digits):
    if not values:
        return "—"
    med = statistics.median(values)
    return f"{med:.{digits}f} ({min(values):.{digits}f}–{max(values):.{digits}f})"


ROWS = [
    # label, run, key, digits
    ("first paint after start, ms (screen grab)", "lobby", "paint_ms", 0),
    ("first frame, ms (the program's log)", "lobby", "log_ms", 0),
    ("first paint started into a game, ms (median of the games' medians)", "games", "paint_ms", 0),
    ("returning child: start to the lobby usable, s (a tap on the splash)", "returning",
     "lobby_s", 2),
    ("CPU-s per minute idle, lobby", "lobby", "cpu_per_min", 2),
    ("CPU-s per minute idle, carousel menu", "carousel", "cpu_per_min", 2),
    ("X server's CPU-s per minute over the same interval, lobby", "lobby", "xvfb_per_min", 2),
    ("X server's CPU-s per minute over the same interval, carousel menu", "carousel",
     "xvfb_per_min", 2),
    ("peak memory VmHWM, MiB, lobby", "lobby", "hwm", 0),
    ("peak memory VmHWM, MiB, carousel", "carousel", "hwm", 0),
    ("settled memory VmRSS, MiB, lobby", "lobby", "rss", 0),
    ("settled memory VmRSS, MiB, carousel", "carousel", "rss", 0),
    ("threads, lobby", "lobby", "threads", 0),
    ("threads, carousel", "carousel", "threads", 0),
]
GAME_ROWS = [
    ("CPU-s/min idle", "cpu_idle", 2),
    ("CPU-s/min steady finger", "cpu_input", 2),
    ("peak MiB", "hwm", 0),
    ("first paint ms", "paint_ms", 0),
]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("builds", nargs="+", help="LABEL=PATH to a wheelix binary (or PATH)")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--idle", type=float, default=30, help="seconds of idle CPU measured")
    # The splash takes about 8 s to hand over to the lobby, whose entrance then plays at the full
    # rate for 3 s: idle is measured after that.
    ap.add_argument("--splash", type=float, default=12,
                    help="seconds from the first paint until the lobby has settled")
    ap.add_argument("--settle", type=float, default=3,
                    help="seconds from the first paint of the carousel until it is measured")
    ap.add_argument("--games", default="all",
                    help="comma-separated games to measure, 'all' or 'none'")
    ap.add_argument("--game-seconds", type=float, default=8,
                    help="seconds of each game measured idle, and again under a steady finger")
    a = ap.parse_args()
    builds = []
    for b in a.builds:
        label, _, path = b.rpartition("=")
        path = os.path.abspath(path)
        if not os.access(path, os.X_OK):
            sys.exit(f"not a program: {path}")
        builds.append((label or path, path))
    if not shutil.which("Xvfb"):
        sys.exit("desktop.py needs Xvfb: scripts/install-deps.sh --bench")
    games = GAMES if a.games == "all" else [] if a.games == "none" else a.games.split(",")

    xvfb = Xvfb()
    bus = SessionBus()
    runs = ["lobby", "carousel", "returning"] + [f"game:{g}" for g in games]
    results = {(lab, s): [] for lab, _ in builds for s in runs}
    try:
        # One start of each build not counted: every later one finds its files in the page cache.
        for _, path in builds:
            one_run(xvfb, bus, path, None, 0.5, 0.2)
        for i in range(a.runs):
            for lab, path in builds:
                for run in runs:
                    if run == "lobby":
                        r = one_run(xvfb, bus, path, None, a.idle, a.splash)
                    elif run == "carousel":
                        r = one_run(xvfb, bus, path, "Menu", a.idle, a.settle)
                    elif run == "returning":
                        r = returning_run(xvfb, bus, path)
                    else:
                        r = game_run(xvfb, bus, path, run[5:], a.game_seconds, a.settle)
                    results[(lab, run)].append(r)
                    print(f"run {i + 1}/{a.runs} {lab} {run}: " +
                          ", ".join(f"{k} {v:.2f}" for k, v in r.items()), file=sys.stderr)
    finally:
        xvfb.stop()
        bus.stop()

    def values(lab, run, key):
        if run == "games":  # one figure over all games: the median of each game's median
            per = [statistics.median(v) for g in games
                   if (v := [r[key] for r in results[(lab, f"game:{g}")] if key in r])]
            return per
        return [r[key] for r in results[(lab, run)] if key in r]

    print(f"\n{W} x {H} window under Xvfb, {a.runs} runs each, idle {a.idle:g} s, games "
          f"{a.game_seconds:g} s idle and {a.game_seconds:g} s under a finger; median (min–max)\n")
    print("| figure | " + " | ".join(lab for lab, _ in builds) + " |")
    print("| --- |" + " --- |" * len(builds))
    for label, run, key, digits in ROWS:
        if run == "games" and not games:
            continue
        cells = [fmt(values(lab, run, key), digits) for lab, _ in builds]
        print(f"| {label} | " + " | ".join(cells) + " |")
    if games:
        print("\n| game | " + " | ".join(f"{label}, {lab}" for label, _, _ in GAME_ROWS
                                        for lab, _ in builds) + " |")
        print("| --- |" + " --- |" * (len(GAME_ROWS) * len(builds)))
        for g in games:
            cells = [fmt(values(lab, f"game:{g}", key), digits) for _, key, digits in GAME_ROWS
                     for lab, _ in builds]
            print(f"| {g} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
