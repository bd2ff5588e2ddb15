#!/usr/bin/env bash
# Plays levels with --autoplay over several seeds (headless, release build) and prints one line per
# run plus a table per level: wins, losses, undecided, and match seconds. Not part of the tests.
#   scripts/autoplay_sweep.sh [FIRST_LEVEL] [LAST_LEVEL] [SEEDS]     (default 1 10 10)
set -euo pipefail
first=${1:-1}
last=${2:-10}
seeds=${3:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/release/bin/tagfield"
[[ -x "$bin" ]] || { cmake --preset release >/dev/null && cmake --build --preset release -j 4 >&2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total=$(((last - first + 1) * seeds))
n=0
for level in $(seq "$first" "$last"); do
  for seed in $(seq 1 "$seeds"); do
    n=$((n + 1))
    line=$("$bin" --headless --autoplay --level "$level" --seed "$seed" --data-dir "$work/$level-$seed")
    echo "$line" >>"$work/all.jsonl"
    python3 -c 'import json,sys; j=json.loads(sys.argv[1]); print("[%s/%s] level %2d seed %2d %-12s %-6s %-7s %ss left %s catches %s rescues %s flags %s areas %s" % (sys.argv[2], sys.argv[3], j["level"], j["seed"], j["mode"], j["role"], j["result"], j["match_seconds"], j["runners_left"], j["catches"], j["rescues"], j["flags"], j["areas"]))' "$line" "$n" "$total" >&2
  done
done
python3 - "$work/all.jsonl" <<'PY'
import json, sys, statistics
rows = [json.loads(l) for l in open(sys.argv[1])]
print(f"{'level':>5} {'mode':<12} {'role':<6} {'won':>3} {'lost':>4} {'open':>4} {'sec min':>7} {'median':>6} {'max':>6}")
for level in sorted({r["level"] for r in rows}):
    rs = [r for r in rows if r["level"] == level]
    secs = [r["match_seconds"] for r in rs if r["match_seconds"] is not None]
    count = lambda k: sum(r["result"] == k for r in rs)
    fmt = lambda v: f"{v:.0f}" if v is not None else "-"
    print(f"{level:>5} {rs[0]['mode']:<12} {rs[0]['role']:<6} {count('won'):>3} {count('lost'):>4} {count('running'):>4} "
          f"{fmt(min(secs) if secs else None):>7} {fmt(statistics.median(secs) if secs else None):>6} {fmt(max(secs) if secs else None):>6}")
PY
