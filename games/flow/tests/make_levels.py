#!/usr/bin/env python3
"""Writes games/flow/assets/levels.json: Flow's five tutorial grids (drawn by hand below) and
random grids whose pipes fill the whole board. A random grid is a random Hamiltonian path of the
board (grown by "backbite" moves) cut into pipes of three cells or more; its cut is the known
solution kept beside the dots. Run it again only to make new grids: the file is the content.

    python3 games/flow/tests/make_levels.py > games/flow/assets/levels.json
"""
import json
import random
import sys

LETTERS = "ABCDE"

# Played in the order 1, 2, 3, 4, 0 of this list: entry 1 is the first a child sees.
TUTORIAL = [
    ["ABBB",
     "ACCD",
     "ACED",
     "AEED"],
    ["AAAA",
     "BBBB",
     "....",
     "...."],
    ["AAAA",
     "BBBB",
     "CCCC",
     "...."],
    ["AAAA",
     "BBBC",
     "...C",
     "DDDC"],
    ["AAAA",
     "BCCC",
     "BBBD",
     "DDDD"],
]


def neighbours(c, w, h):
    x, y = c
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if 0 <= x + dx < w and 0 <= y + dy < h:
            yield (x + dx, y + dy)


def hamiltonian(w, h, rng):
    path = []
    for y in range(h):
        row = [(x, y) for x in range(w)]
        path += row if y % 2 == 0 else row[::-1]
    for _ in range(w * h * 40):
        if rng.random() < 0.5:
            path.reverse()
        end = path[-1]
        options = [n for n in neighbours(end, w, h) if n != path[-2]]
        n = rng.choice(options)
        i = path.index(n)
        path = path[: i + 1] + path[i + 1:][::-1]
    return path


def cut(path, colours, rng):
    n = len(path)
    while True:
        cuts = sorted(rng.sample(range(3, n - 2), colours - 1))
        parts = [b - a for a, b in zip([0] + cuts, cuts + [n])]
        # Pipes of like lengths: one pipe that fills half the board leaves little to find.
        if min(parts) >= 3 and max(parts) <= 1.5 * n / colours:
            return [path[a:b] for a, b in zip([0] + cuts, cuts + [n])]


def induced(pipe):
    # No two cells of a pipe touch unless they follow each other: the pipe is then the only way
    # through its cells, and the solution rows say it without doubt.
    index = {c: i for i, c in enumerate(pipe)}
    for i, (x, y) in enumerate(pipe):
        for n in ((x + 1, y), (x, y + 1)):
            if n in index and abs(index[n] - i) != 1:
                return False
    return True


def straight(pipe):
    return all(p[0] == pipe[0][0] for p in pipe) or all(p[1] == pipe[0][1] for p in pipe)


def grid_of(pipes, w, h):
    sol = [["."] * w for _ in range(h)]
    dots = [["."] * w for _ in range(h)]
    for k, pipe in enumerate(pipes):
        for (x, y) in pipe:
            sol[y][x] = LETTERS[k]
        for (x, y) in (pipe[0], pipe[-1]):
            dots[y][x] = LETTERS[k]
    return ["".join(r) for r in dots], ["".join(r) for r in sol]


def random_level(w, h, colours, rng):
    while True:
        pipes = cut(hamiltonian(w, h, rng), colours, rng)
        if not all(induced(p) for p in pipes):
            continue
        # A grid in which every pipe is a straight bar is no puzzle.
        if sum(straight(p) for p in pipes) <= colours // 2:
            return grid_of(pipes, w, h)


def tutorial_level(solution):
    w, h = len(solution[0]), len(solution)
    cells = {}
    for y, row in enumerate(solution):
        for x, ch in enumerate(row):
            if ch != ".":
                cells.setdefault(ch, []).append((x, y))
    dots = [["."] * w for _ in range(h)]
    for ch, cs in cells.items():
        ends = [c for c in cs if sum(n in cs for n in neighbours(c, w, h)) == 1]
        assert len(ends) == 2, (solution, ch)
        for (x, y) in ends:
            dots[y][x] = ch
    return ["".join(r) for r in dots], solution


def entry(name, dots, solution):
    return {"name": name, "width": len(dots[0]), "height": len(dots), "dots": dots,
            "solution": solution}


def main():
    rng = random.Random(2026)
    tutorial = []
    for i, sol in enumerate(TUTORIAL):
        dots, solution = tutorial_level(sol)
        tutorial.append(entry("tutorial_%d" % i, dots, solution))
    levels = []
    plan = [(4, 4, 3)] * 4 + [(5, 5, 3)] * 2 + [(5, 5, 4)] * 4 + [(6, 6, 4)] * 3 + \
        [(6, 6, 5)] * 5
    for i, (w, h, k) in enumerate(plan):
        dots, solution = random_level(w, h, k, rng)
        levels.append(entry("grid_%02d" % (i + 1), dots, solution))
    out = {"tutorial": tutorial, "levels": levels}
    text = json.dumps(out, indent=1)
    sys.stdout.write(text + "\n")


if __name__ == "__main__":
    main()
