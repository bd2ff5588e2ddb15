#!/usr/bin/env bash
# Stuck-agent table: plays every chosen level headless with --autoplay --trace over several seeds,
# in parallel, and writes DIR/stuck.tsv (one row per level: stuck agent-seconds, agent-seconds of
# running match, percent, longest stretch) from scripts/stuck_check.py. Not part of the tests.
#   scripts/stuck_sweep.sh [--seeds N] [--levels A-B] [--jobs J] [--out DIR] [--keep]
#   (default 3 seeds, levels 1-50, 8 jobs, build/stuck; --keep leaves the traces in DIR/traces)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=3
first=1
last=50
jobs=8
keep=0
out="$root/build/stuck"
usage() { echo "usage: scripts/stuck_sweep.sh [--seeds N] [--levels A-B] [--jobs J] [--out DIR] [--keep]" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds) [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage; seeds=$2; shift 2 ;;
    --jobs) [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage; jobs=$2; shift 2 ;;
    --levels)
      [[ $# -ge 2 && "$2" =~ ^([0-9]+)-([0-9]+)$ ]] || usage
      first=${BASH_REMATCH[1]}; last=${BASH_REMATCH[2]}; shift 2
      ((first >= 1 && last <= 50 && first <= last)) || { echo "stuck_sweep: levels must lie in 1-50, A <= B" >&2; exit 2; } ;;
    --out) [[ $# -ge 2 ]] || usage; out=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    -h|--help) usage ;;
    *) echo "stuck_sweep: unknown option $1" >&2; usage ;;
  esac
done
bin="${TAGFIELD_BIN:-$root/build/release/bin/tagfield}"
if [[ ! -x "$bin" ]]; then
  cmake --preset release >/dev/null && cmake --build --preset release -j 4 >&2
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/traces" "$work/done"

for level in $(seq "$first" "$last"); do
  for seed in $(seq 1 "$seeds"); do echo "$level $seed"; done
done >"$work/jobs"
total=$(wc -l <"$work/jobs")

export bin work
run_one() {
  local level=$1 seed=$2 dir="$work/data-$1-$2"
  if ! "$bin" --headless --autoplay --level "$level" --seed "$seed" --data-dir "$dir" \
      --trace "$work/traces/$level-$seed.jsonl" >"$work/done/$level-$seed.json" 2>"$work/done/$level-$seed.err"; then
    echo "stuck_sweep: level $level seed $seed failed: $(head -c 300 "$work/done/$level-$seed.err")" >&2
  fi
  rm -rf "$dir"
}
export -f run_one

xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1"' <"$work/jobs" &
runner=$!
while kill -0 "$runner" 2>/dev/null; do
  printf '\rstuck_sweep: %d/%d runs' "$(find "$work/done" -name '*.json' | wc -l)" "$total" >&2
  sleep 2
done
wait "$runner"
printf '\rstuck_sweep: %d/%d runs\n' "$total" "$total" >&2

python3 - "$root/scripts" "$work/traces" "$work/done" "$out/stuck.tsv" <<'PY'
import glob, json, os, sys
sys.path.insert(0, sys.argv[1])
import stuck_check
traces, done, out = sys.argv[2:5]
levels = {}
for path in glob.glob(os.path.join(traces, "*.jsonl")):
    level, seed = map(int, os.path.basename(path)[:-6].split("-"))
    stuck, total, stretches = stuck_check.check(path)
    row = levels.setdefault(level, {"stuck": 0.0, "total": 0.0, "longest": None, "mode": "?"})
    row["stuck"] += stuck
    row["total"] += total
    for seq, name, begin, end, x, z in stretches:
        if row["longest"] is None or end - begin > row["longest"][0]:
            row["longest"] = (end - begin, f"seed {seed} agent {seq} {begin:.1f}-{end:.1f}s ({x:.0f},{z:.0f})")
    try:
        row["mode"] = json.load(open(os.path.join(done, f"{level}-{seed}.json")))["mode"]
    except (OSError, ValueError, KeyError):
        pass
worst = 0.0
with open(out, "w") as f:
    f.write("level\tmode\tstuck_s\tagent_s\tpercent\tlongest\n")
    for level in sorted(levels):
        r = levels[level]
        pct = 100.0 * r["stuck"] / r["total"] if r["total"] else 0.0
        worst = max(worst, pct)
        longest = f"{r['longest'][0]:.1f}s {r['longest'][1]}" if r["longest"] else "-"
        f.write(f"{level}\t{r['mode']}\t{r['stuck']:.1f}\t{r['total']:.0f}\t{pct:.2f}\t{longest}\n")
    stuck = sum(r["stuck"] for r in levels.values())
    total = sum(r["total"] for r in levels.values())
    f.write(f"all\t-\t{stuck:.1f}\t{total:.0f}\t{100.0 * stuck / max(total, 1e-9):.2f}\tworst level {worst:.2f}%\n")
PY
if ((keep)); then rm -rf "$out/traces"; cp -r "$work/traces" "$out/traces"; fi
column -t -s $'\t' "$out/stuck.tsv"
