#!/usr/bin/env python3
"""Writes a map file's "scenery:" list (replacing any there): trees and pines in a belt round the
field, rocks and bushes nearer, fences along stretches of open edge, rocks by the water inside.
A starting point for hand editing; the same map gives the same list.
    scripts/place_scenery.py data/maps/map01.txt [...]
"""
import random
import sys


def place(path):
    text = open(path).read()
    head, sep, _ = text.partition("\nscenery:")
    lines = head.split("\n")
    start = next(i for i, l in enumerate(lines) if l.strip() == "grid:") + 1
    grid = [l for l in lines[start:] if l.strip()]
    rows, cols = len(grid), len(grid[0])
    walk = lambda c, r: 0 <= r < rows and 0 <= c < cols and grid[r][c] not in "#X~"
    rng = random.Random(path.split("/")[-1])
    items = []
    # The belt: 1 to 8 cells out, thicker further out.
    for r in range(-8, rows + 8):
        for c in range(-8, cols + 8):
            if 0 <= r < rows and 0 <= c < cols:
                continue
            out = max(-r, r - rows + 1, -c, c - cols + 1)
            p = {1: 0.02, 2: 0.05, 3: 0.08}.get(out, 0.12)
            if rng.random() >= p:
                continue
            kind = rng.choices(["tree", "pine", "bush", "rock"], [4, 4, 2, 1] if out > 2 else [1, 1, 3, 3])[0]
            items.append(f"{kind} {c} {r} {rng.uniform(0.8, 1.4):.2f}")
    # Fences just outside stretches of open edge.
    edges = [(c, -1, c, 0) for c in range(cols)] + [(c, rows, c, rows - 1) for c in range(cols)]
    edges += [(-1, r, 0, r) for r in range(rows)] + [(cols, r, cols - 1, r) for r in range(rows)]
    run = 0
    for c, r, ic, ir in edges:
        if run == 0 and rng.random() < 0.06:
            run = rng.randint(3, 7)
        if run > 0:
            run -= 1
            if walk(ic, ir):
                items.append(f"fence {c} {r}")
    # Rocks where water meets floor.
    for r in range(rows):
        for c in range(cols):
            if grid[r][c] == "~" and any(walk(c + dc, r + dr) for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                if rng.random() < 0.12:
                    items.append(f"rock {c} {r} {rng.uniform(0.6, 1.0):.2f}")
    body = head.rstrip("\n") + "\n\nscenery:\n# KIND COLUMN ROW [SIZE]: cells may lie outside the grid; never on floor\n"
    open(path, "w").write(body + "\n".join(items) + "\n")
    print(f"{path}: {len(items)} pieces", file=sys.stderr)


for p in sys.argv[1:]:
    place(p)
