#!/usr/bin/python3
"""The program as a person at a desktop sees it: started in a real window under Xvfb, how soon
its first picture shows, what it costs while nobody touches it, and how much it holds.

For each build named on the command line (LABEL=PATH, or just PATH), and interleaved run by run
so that the machine's mood touches every build alike:

  lobby run     the program started as a person starts it (splash, then the lobby):
                first paint = time from starting the process to the first screen grab that is
                not blank; the program's own "First frame rendered N ms" debug line as a
                second figure; then CPU-seconds over IDLE seconds at the lobby
  carousel run  started at the carousel menu (--scene Menu): CPU-seconds over IDLE seconds

and in both, peak memory (VmHWM), settled memory (VmRSS) and threads at the end, from
/proc/PID/status. Prints the median and the spread (min-max) of every figure as a table.

Needs: xvfb, python3-xlib, dbus (scripts/install-deps.sh --bench). Not part of the test command.
Example:
  bench/desktop.py --runs 5 before=/tmp/base/build/wheelix after=build-x/wheelix
"""
import argparse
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
except ImportError:
    sys.exit("desktop.py needs python3-xlib: scripts/install-deps.sh --bench")

CLK_TCK = os.sysconf("SC_CLK_TCK")
W, H = 1334, 750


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


def one_run(xvfb, bus, binary, scene, idle, settle):
    work = tempfile.mkdtemp(prefix="wx-desk-")
    log = os.path.join(work, "log.txt")
    env = dict(os.environ, DISPLAY=xvfb.name, ALSOFT_DRIVERS="null",
               XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"))
    env.pop("WAYLAND_DISPLAY", None)
    if bus.address:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
    cmd = [binary, "--window", f"{W}x{H}", "--log-level", "debug", "--log", log,
           "--data-dir", os.path.join(work, "data"), "--cache-dir", os.path.join(work, "cache")]
    if scene:
        cmd += ["--scene", scene]
    xvfb.clear()
    t0 = time.monotonic()
    p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    r = {}
    try:
        while xvfb.blank():
            if p.poll() is not None:
                raise RuntimeError(f"{binary} ended with {p.returncode} before drawing")
            if time.monotonic() - t0 > 20:
                raise RuntimeError(f"{binary} drew nothing in 20 s")
            time.sleep(0.002)
        r["paint_ms"] = (time.monotonic() - t0) * 1000
        time.sleep(settle)
        c0, w0 = proc_cpu(p.pid), time.monotonic()
        time.sleep(idle)
        c1, w1 = proc_cpu(p.pid), time.monotonic()
        r["cpu_per_min"] = (c1 - c0) / (w1 - w0) * 60
        st = proc_status(p.pid)
        r["hwm"], r["rss"], r["threads"] = st["VmHWM"], st["VmRSS"], st["Threads"]
        if p.poll() is not None:
            raise RuntimeError(f"{binary} ended with {p.returncode} while idle")
    finally:
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
    with open(log, errors="replace") as f:
        m = re.search(r"First frame rendered (\d+) ms after start", f.read())
    if m:
        r["log_ms"] = float(m.group(1))
    shutil.rmtree(work, ignore_errors=True)
    return r


def fmt(values, digits):
    if not values:
        return "—"
    med = statistics.median(values)
    return f"{med:.{digits}f} ({min(values):.{digits}f}–{max(values):.{digits}f})"


ROWS = [
    # label, scene, key, digits
    ("first paint after start, ms (screen grab)", "lobby", "paint_ms", 0),
    ("first frame, ms (the program's log)", "lobby", "log_ms", 0),
    ("CPU-s per minute idle, lobby", "lobby", "cpu_per_min", 1),
    ("CPU-s per minute idle, carousel menu", "carousel", "cpu_per_min", 1),
    ("peak memory VmHWM, MiB, lobby", "lobby", "hwm", 0),
    ("peak memory VmHWM, MiB, carousel", "carousel", "hwm", 0),
    ("settled memory VmRSS, MiB, lobby", "lobby", "rss", 0),
    ("settled memory VmRSS, MiB, carousel", "carousel", "rss", 0),
    ("threads, lobby", "lobby", "threads", 0),
    ("threads, carousel", "carousel", "threads", 0),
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

    xvfb = Xvfb()
    bus = SessionBus()
    results = {(lab, s): [] for lab, _ in builds for s in ("lobby", "carousel")}
    try:
        # One start of each build not counted: every later one finds its files in the page cache.
        for _, path in builds:
            one_run(xvfb, bus, path, None, 0.5, 0.2)
        for i in range(a.runs):
            for lab, path in builds:
                for scene, name, settle in (("lobby", None, a.splash), ("carousel", "Menu", a.settle)):
                    r = one_run(xvfb, bus, path, name, a.idle, settle)
                    results[(lab, scene)].append(r)
                    print(f"run {i + 1}/{a.runs} {lab} {scene}: " +
                          ", ".join(f"{k} {v:.1f}" for k, v in r.items()), file=sys.stderr)
    finally:
        xvfb.stop()
        bus.stop()

    print(f"\n{W} x {H} window under Xvfb, {a.runs} runs each, idle {a.idle:g} s; "
          "median (min–max)\n")
    print("| figure | " + " | ".join(lab for lab, _ in builds) + " |")
    print("| --- |" + " --- |" * len(builds))
    for label, scene, key, digits in ROWS:
        cells = [fmt([r[key] for r in results[(lab, scene)] if key in r], digits)
                 for lab, _ in builds]
        print(f"| {label} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
