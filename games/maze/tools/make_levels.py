#!/usr/bin/env python3
"""Lays out the maze level files in games/maze/assets/levels/ in the editor's file format.

Each maze is carved as a spanning tree from a fixed seed, then a few inner walls come down so
that loops give a real choice of ways; the start is the bottom-left cell and the finish the cell
farthest from it. Every file is checked: the finish can be reached and at least one stretch of
the shortest way can be bypassed. Open a file in the editor ("MazeEditor") to touch it up:

    python3 games/maze/tools/make_levels.py
"""
import collections
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "assets", "levels")
SIZES = [(4, 4), (4, 4), (5, 4), (5, 4), (6, 4), (5, 5), (6, 5), (6, 5), (7, 5), (7, 6), (8, 6), (9, 6)]


def neighbours(w, h, c, r):
    for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if 0 <= c + dc < w and 0 <= r + dr < h:
            yield c + dc, r + dr


def wall_between(hz, vt, w, a, b, value=None):
    (c1, r1), (c2, r2) = a, b
    if r1 == r2:  # a vertical segment: the left edge of the right cell
        i = max(c1, c2) + r1 * (w + 1)
        arr = vt
    else:  # a horizontal one: the lower edge of the upper cell
        i = c1 + max(r1, r2) * w
        arr = hz
    if value is not None:
        arr[i] = value
    return arr[i]


def distances(hz, vt, w, h, start):
    dist = {start: 0}
    prev = {}
    q = collections.deque([start])
    while q:
        cell = q.popleft()
        for n in neighbours(w, h, *cell):
            if n not in dist and not wall_between(hz, vt, w, cell, n):
                dist[n] = dist[cell] + 1
                prev[n] = cell
                q.append(n)
    return dist, prev


def make(w, h, seed):
    rnd = random.Random(seed)
    hz = [True] * (w * (h + 1))
    vt = [True] * (h * (w + 1))
    seen = {(0, 0)}
    stack = [(0, 0)]
    while stack:
        cell = stack[-1]
        free = [n for n in neighbours(w, h, *cell) if n not in seen]
        if not free:
            stack.pop()
            continue
        n = rnd.choice(free)
        wall_between(hz, vt, w, cell, n, False)
        seen.add(n)
        stack.append(n)
    inner = [((c, r), (c + 1, r)) for c in range(w - 1) for r in range(h)]
    inner += [((c, r), (c, r + 1)) for c in range(w) for r in range(h - 1)]
    closed = [p for p in inner if wall_between(hz, vt, w, *p)]
    rnd.shuffle(closed)
    for a, b in closed[: max(2, w * h // 9)]:
        wall_between(hz, vt, w, a, b, False)
    dist, prev = distances(hz, vt, w, h, (0, 0))
    finish = max(dist, key=lambda k: (dist[k], k))
    return hz, vt, finish, dist, prev


def has_choice(hz, vt, w, h, finish, prev):
    path = [finish]
    while path[-1] != (0, 0):
        path.append(prev[path[-1]])
    for a, b in zip(path, path[1:]):
        wall_between(hz, vt, w, a, b, True)
        dist, _ = distances(hz, vt, w, h, (0, 0))
        wall_between(hz, vt, w, a, b, False)
        if finish in dist:
            return True
    return False


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, (w, h) in enumerate(SIZES):
        seed = 100 + i
        while True:
            hz, vt, finish, dist, prev = make(w, h, seed)
            if len(dist) == w * h and has_choice(hz, vt, w, h, finish, prev):
                break
            seed += 1000
        level = collections.OrderedDict()
        level["width"] = w
        level["height"] = h
        level["startX"] = 0.5
        level["startY"] = 0.0
        level["endX"] = finish[0] + 0.5
        level["endY"] = float(finish[1])
        level["horizontals"] = hz
        level["verticals"] = vt
        path = os.path.join(OUT, "maze%02d.json" % (i + 1))
        with open(path, "w") as f:
            f.write(json.dumps(level, indent=4) + "\n")
        print(path, w, "x", h, "finish", finish, "steps", dist[finish])


if __name__ == "__main__":
    main()
