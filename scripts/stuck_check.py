#!/usr/bin/env python3
"""Stuck agents in --trace files.

An agent counts as stuck over a stretch of at least WINDOW seconds of a running match in which it
had a speed setting above 0 at every sample, was never resting, captured or hit, and never came
MOVE units from where the stretch began. Every 0.5 s interval covered by such a stretch is a stuck
agent-half-second; the share is stuck agent-seconds over all agent-seconds of the running match.

  scripts/stuck_check.py [--max-percent P] [--list] TRACE...

Prints one line a trace (stuck seconds, agent-seconds, percent); --list adds each stuck stretch
(agent, from, to, where). With --max-percent, exits 1 when any trace is above P percent.
"""
import argparse
import json
import math
import sys

WINDOW = 3.0
MOVE = 0.5
EPS = 1e-6
EXCUSED = {"Resting", "Captured", "Hitted"}


def trace_rows(path):
    """The trace's lines as objects, blank lines skipped; a line that is no JSON object stops the run."""
    with open(path) as f:
        for number, line in enumerate(f, 1):
            if not line.strip():
                continue
            try:
                yield json.loads(line)
            except json.JSONDecodeError as e:
                raise SystemExit(f"{path}:{number}: not a JSON object ({e.msg})")


def read_samples(path):
    """seq -> list of (t, ok, x, z, name): ok means the sample may count towards a stuck stretch."""
    agents = {}
    running_times = []
    for row in trace_rows(path):
        running = row.get("match") == "running"
        t = float(row["t"])
        if running:
            running_times.append(t)
        for p in row.get("participants") or []:
            if p.get("player"):
                continue
            ok = running and p["speed"] > 0 and not (EXCUSED & set(p.get("flags") or []))
            agents.setdefault(p["seq"], []).append((t, running, ok, p["x"], p["z"], p["name"]))
    return agents


def stuck_stretches(samples):
    """Yields (from, to, x, z) of maximal stuck stretches in one agent's samples."""
    start = 0
    marked_to = None
    stretch = None
    for i, (t, _, ok, x, z, _) in enumerate(samples):
        if not ok:
            start = i + 1
            continue
        # Shrink the window from the left until it spans no more than WINDOW seconds and every
        # sample in it lies within MOVE of its first one.
        while start < i and (t - samples[start][0] > WINDOW + EPS or
                             any(math.hypot(s[3] - samples[start][3], s[4] - samples[start][4]) >= MOVE
                                 for s in samples[start:i + 1])):
            start += 1
        if t - samples[start][0] >= WINDOW - EPS:
            begin = samples[start][0]
            if stretch and begin <= stretch[1] + EPS:
                stretch[1] = t
            else:
                if stretch:
                    yield tuple(stretch)
                stretch = [begin, t, samples[start][3], samples[start][4]]
    if stretch:
        yield tuple(stretch)


def check(path):
    agents = read_samples(path)
    total = 0.0
    stuck = 0.0
    stretches = []
    for seq, samples in agents.items():
        for a, b in zip(samples, samples[1:]):
            if a[1] and b[1]:
                total += b[0] - a[0]
        for begin, end, x, z in stuck_stretches(samples):
            stuck += end - begin
            stretches.append((seq, samples[0][5], begin, end, x, z))
    return stuck, total, stretches


def main():
    parser = argparse.ArgumentParser(description="Stuck agent-seconds in --trace files.")
    parser.add_argument("--max-percent", type=float, help="exit 1 when a trace is above this share")
    parser.add_argument("--list", action="store_true", help="print each stuck stretch")
    parser.add_argument("traces", nargs="+")
    args = parser.parse_args()
    failed = False
    for path in args.traces:
        try:
            stuck, total, stretches = check(path)
        except (OSError, KeyError, TypeError, ValueError) as e:
            print(f"{path}: cannot read the trace ({e})", file=sys.stderr)
            return 2
        percent = 100.0 * stuck / total if total > 0 else 0.0
        print(f"{path}\t{stuck:.1f}\t{total:.1f}\t{percent:.2f}")
        if args.list:
            for seq, name, begin, end, x, z in sorted(stretches, key=lambda s: s[2]):
                print(f"  agent {seq} {name}: {begin:.1f}-{end:.1f} s at ({x:.1f}, {z:.1f})")
        if args.max_percent is not None and percent > args.max_percent:
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
