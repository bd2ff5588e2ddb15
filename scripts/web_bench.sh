#!/usr/bin/env bash
# The browser build's figures: headless matches built for node against the native release build
# (interleaved runs, wall time, the memory the wasm program grew to), page weight raw and gzip, and
# navigation to first frame in headless Chromium (the browser test, with its screenshots). Not part of
# CI: the figures depend on the machine and its load, so read them as ratios of runs made together.
#   scripts/web_bench.sh [--levels "37"] [--seeds "5"] [--runs 5] [--frames N] [--shots DIR] [--no-browser]
# --frames N stops every run after N frames (both builds then simulate the same number of frames; a
# whole match can differ in length, as physics differs in the last bits between the two builds).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

levels=37 seeds=5 runs=5 frames="" shots="" browser=1
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    --no-browser) browser=0; shift ;;
    *) echo "usage: scripts/web_bench.sh [--levels \"L...\"] [--seeds \"S...\"] [--runs N] [--frames N]" \
            "[--shots DIR] [--no-browser]" >&2; exit 2 ;;
  esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "web_bench: --runs takes a whole number above 0" >&2; exit 2; }

echo "web_bench: building (release; web-node: the page and the program for node)" >&2
bash scripts/deps.sh web >&2
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))
cmake --preset release >/dev/null && cmake --build --preset release -j "$jobs" --target tagfield >&2
cmake --preset web-node >/dev/null && cmake --build --preset web-node -j "$jobs" --target tagfield_node tagfield >&2
native=build/release/bin/tagfield
node_js=build/web/bin/tagfield_node.js

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
table="$work/runs.tsv"  # level seed run build seconds memory_bytes summary_file

# One headless match in a fresh data folder: prints "seconds memory_bytes" (memory "-" natively).
run_one() {  # build level seed run
  local build=$1 level=$2 seed=$3 run=$4 data="$work/data-$1-$2-$3-$4" out="$work/out-$1-$2-$3-$4"
  local cmd=("$native") args=(--headless --autoplay --level "$level" --seed "$seed" --data-dir "$data")
  [ "$build" = node ] && cmd=(node "$node_js")
  [ -n "$frames" ] && args+=(--frames "$frames")
  local start end
  start=$(date +%s%N)
  TAGFIELD_MEMORY_REPORT=1 "${cmd[@]}" "${args[@]}" >"$out.json" 2>"$out.err"
  end=$(date +%s%N)
  local memory
  memory=$(sed -n 's/^wasm memory peak: \([0-9]*\) bytes$/\1/p' "$out.err")
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$level" "$seed" "$run" "$build" \
    "$(awk -v ns=$((end - start)) 'BEGIN{printf "%.3f", ns / 1e9}')" "${memory:--}" "$out.json" >>"$table"
  rm -rf "$data"
}

total=0
for _ in $levels; do for _ in $seeds; do total=$((total + runs)); done; done
done_runs=0
for level in $levels; do
  for seed in $seeds; do
    for run in $(seq "$runs"); do
      # Interleaved, alternating which goes first, so a change in the machine's load hits both.
      order="native node"
      [ $((run % 2)) = 0 ] && order="node native"
      for build in $order; do run_one "$build" "$level" "$seed" "$run"; done
      done_runs=$((done_runs + 1))
      printf '\rweb_bench: [%d/%d] level %s seed %s run %s: native %s s, node %s s   ' "$done_runs" "$total" \
        "$level" "$seed" "$run" "$(awk -F'\t' '$4 == "native" {t = $5} END {print t}' "$table")" \
        "$(awk -F'\t' '$4 == "node" {t = $5} END {print t}' "$table")" >&2
    done
  done
done
echo >&2

echo "Headless matches (--autoplay${frames:+, --frames $frames}), wall seconds, median of $runs interleaved runs"
printf '%-6s %-6s %9s %9s %7s %14s %-15s %s\n' level seed native node ratio "frames n/w" "result n/w" \
  "wasm memory, same summary each run"
for level in $levels; do
  for seed in $seeds; do
    python3 - "$table" "$level" "$seed" <<'EOF'
import json, statistics, sys
table, level, seed = sys.argv[1:]
rows = [r.rstrip('\n').split('\t') for r in open(table)]
rows = [r for r in rows if r[0] == level and r[1] == seed]
def of(build): return [r for r in rows if r[3] == build]
def summary(r): return open(r[6]).read()
med = {b: statistics.median(float(r[4]) for r in of(b)) for b in ('native', 'node')}
first = {b: json.loads(summary(of(b)[0])) for b in ('native', 'node')}
same = all(summary(r) == summary(of('node')[0]) for r in of('node'))
memory = max(int(r[5]) for r in of('node') if r[5] != '-') / 2**20
print(f"{level:<6} {seed:<6} {med['native']:9.3f} {med['node']:9.3f} {med['node'] / med['native']:6.2f}x "
      f"{first['native']['frames']:>6}/{first['node']['frames']:<7} "
      f"{first['native']['result'] + '/' + first['node']['result']:<15} "
      f"{memory:.1f} MB, {'yes' if same else 'NO'}")
EOF
  done
done

echo
echo "Page weight (build/web)"
total_raw=0 total_gz=0
for f in build/web/tagfield.wasm build/web/tagfield.js build/web/tagfield.data; do
  raw=$(stat -c %s "$f")
  gz=$(gzip -9 -c "$f" | wc -c)
  total_raw=$((total_raw + raw)) total_gz=$((total_gz + gz))
  awk -v n="$(basename "$f")" -v r="$raw" -v g="$gz" 'BEGIN{printf "  %-16s %6.2f MB raw %6.2f MB gzip\n", n, r / 1e6, g / 1e6}'
done
awk -v r="$total_raw" -v g="$total_gz" 'BEGIN{printf "  %-16s %6.2f MB raw %6.2f MB gzip\n", "all", r / 1e6, g / 1e6}'

if [ "$browser" = 1 ]; then
  echo
  echo "Headless Chromium (the browser test${shots:+, screenshots in $shots})"
  if [ ! -d web/test/node_modules/puppeteer-core ]; then
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error >&2)
  fi
  [ -n "$shots" ] && mkdir -p "$shots"
  node web/test/browser_test.js build/web ${shots:+"$shots"} >"$work/browser.txt" 2>&1 || true
  grep -E '^figure:|passed, ' "$work/browser.txt" | sed 's/^/  /'
fi
