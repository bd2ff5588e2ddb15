#!/usr/bin/env python3
"""Resting chasers that flicker into a run in --trace files.

Counts the short runs a resting chaser shows: one or two samples (up to 1 s) of a run animation
with a "Resting" sample right before and right after. A chaser that runners keep waking at the
edge of its reach shows them every second or so unless its look holds the rest pose.

  scripts/rest_flicker.py [--max N] TRACE...

Prints one line a trace (the count); with --max, exits 1 when any trace counts more than N.
"""
import argparse
import sys

from stuck_check import trace_rows


def read_chasers(path):
    """seq -> list of (anim, resting) over the running match."""
    chasers = {}
    for row in trace_rows(path):
        if row.get("match") != "running":
            continue
        for p in row.get("participants") or []:
            if p.get("player") or p.get("tag") != "Chaser":
                continue
            chasers.setdefault(p["seq"], []).append((p.get("anim") or "", "Resting" in (p.get("flags") or [])))
    return chasers


def short_runs(samples):
    count = 0
    i = 1
    while i < len(samples):
        if samples[i][0].endswith("Run") and samples[i - 1][1]:
            j = i
            while j < len(samples) and samples[j][0].endswith("Run"):
                j += 1
            if j < len(samples) and j - i <= 2 and samples[j][1]:
                count += 1
            i = j
        else:
            i += 1
    return count


def check(path):
    return sum(short_runs(s) for s in read_chasers(path).values())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--max", type=int, default=None, help="exit 1 when a trace counts more")
    parser.add_argument("traces", nargs="+")
    args = parser.parse_args()
    over = False
    for path in args.traces:
        count = check(path)
        print(f"{path}\t{count}")
        over = over or (args.max is not None and count > args.max)
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
