#!/usr/bin/env bash
# Balance report: plays every chosen level headless with --autoplay over several seeds, in parallel
# over the cores, and writes DIR/balance.tsv (one row per level) and DIR/balance.png (win rate and
# match time by level). Not part of the tests.
#   scripts/balance.sh [--seeds N] [--levels A-B] [--out DIR]   (default 10 seeds, 1-50, build/balance)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=10
first=1
last=50
out="$root/build/balance"
usage() { echo "usage: scripts/balance.sh [--seeds N] [--levels A-B] [--out DIR]" >&2; exit 2; }
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds) [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage; seeds=$2; shift 2 ;;
    --levels)
      [[ $# -ge 2 && "$2" =~ ^([0-9]+)-([0-9]+)$ ]] || usage
      first=${BASH_REMATCH[1]}; last=${BASH_REMATCH[2]}; shift 2
      ((first >= 1 && last <= 50 && first <= last)) || { echo "balance: levels must lie in 1-50, A <= B" >&2; exit 2; } ;;
    --out) [[ $# -ge 2 ]] || usage; out=$2; shift 2 ;;
    -h|--help) usage ;;
    *) echo "balance: unknown option $1" >&2; usage ;;
  esac
done
command -v gnuplot >/dev/null || { echo "balance: gnuplot is missing; run scripts/deps.sh" >&2; exit 1; }
bin="${TAGFIELD_BIN:-$root/build/release/bin/tagfield}"
if [[ ! -x "$bin" ]]; then
  cmake --preset release >/dev/null && cmake --build --preset release -j 4 >&2
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runs"

# One job a line: level seed. Each run has its own data directory, so runs share no record.
for level in $(seq "$first" "$last"); do
  for seed in $(seq 1 "$seeds"); do echo "$level $seed"; done
done >"$work/jobs"
total=$(wc -l <"$work/jobs")
jobs=${BALANCE_JOBS:-$(nproc 2>/dev/null || echo 2)}

export bin work
run_one() {
  local level=$1 seed=$2 dir="$work/data-$1-$2"
  if ! "$bin" --headless --autoplay --level "$level" --seed "$seed" --data-dir "$dir" \
      >"$work/runs/$level-$seed.json" 2>"$work/runs/$level-$seed.err"; then
    echo "{\"level\": $level, \"seed\": $seed, \"result\": \"failed\"}" >"$work/runs/$level-$seed.json"
  fi
  rm -rf "$dir"
}
export -f run_one

xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1"' <"$work/jobs" &
runner=$!
while kill -0 "$runner" 2>/dev/null; do
  done_runs=$(find "$work/runs" -name '*.json' -size +0c | wc -l)
  printf '\rbalance: %d/%d runs' "$done_runs" "$total" >&2
  sleep 2
done
wait "$runner"
printf '\rbalance: %d/%d runs\n' "$total" "$total" >&2

cat "$work"/runs/*.json >"$work/all.jsonl"
python3 - "$work/all.jsonl" "$out/balance.tsv" <<'PY'
import json, statistics, sys
rows = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
with open(sys.argv[2], "w") as f:
    f.write("level\tmap\tmode\trole\twins\tlosses\tother\twin_rate\tmean_seconds\tsd_seconds\tmean_points\n")
    for level in sorted({r["level"] for r in rows}):
        rs = [r for r in rows if r["level"] == level]
        first = next((r for r in rs if r.get("mode")), rs[0])
        wins = sum(r["result"] == "won" for r in rs)
        losses = sum(r["result"] == "lost" for r in rs)
        secs = [r["match_seconds"] for r in rs if r.get("match_seconds") is not None]
        pts = [r["points"] for r in rs if r.get("points") is not None]
        mean = statistics.fmean(secs) if secs else float("nan")
        sd = statistics.pstdev(secs) if len(secs) > 1 else 0.0
        mp = statistics.fmean(pts) if pts else float("nan")
        f.write(f"{level}\t{first.get('map')}\t{first.get('mode')}\t{first.get('role')}\t{wins}\t{losses}\t"
                f"{len(rs) - wins - losses}\t{wins / len(rs):.2f}\t{mean:.1f}\t{sd:.1f}\t{mp:.0f}\n")
PY
gnuplot <<GP
set terminal pngcairo size 1200,600 noenhanced
set output "$out/balance.png"
set title "Autoplay balance: win rate and match time by level ($seeds seeds)"
set xlabel "level"
set ylabel "win rate"
set y2label "match seconds"
set yrange [0:1.05]
set y2range [0:*]
set ytics nomirror
set y2tics
set xtics 1,1,50 font ",8"
set grid ytics
set key top left
set datafile separator "\t"
set style fill solid 0.5
set boxwidth 0.7
plot "$out/balance.tsv" skip 1 using 1:8 with boxes title "win rate" lc rgb "#3a7bd5", \
     "" skip 1 using 1:9:10 axes x1y2 with yerrorbars title "match seconds (mean, sd)" lc rgb "#d5553a" pt 7
GP
column -t -s $'\t' "$out/balance.tsv"
echo "balance: wrote $out/balance.tsv and $out/balance.png" >&2
