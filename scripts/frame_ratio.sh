#!/usr/bin/env bash
# Windowed frame time of one build against another, in one run: each build plays the same level
# (autoplay, fixed 1/60 s frames, every frame drawn as fast as it goes) twice, to a short and a long
# frame count; the time between the two is what the extra frames cost, load and start-up left out.
# The builds take turns, so a change in the machine's load falls on both alike. Beside the wall time,
# the CPU time of the process (the software rasteriser's threads included), which a busy machine
# disturbs less.
#   scripts/frame_ratio.sh BEFORE_BIN AFTER_BIN [--runs N] [--level N] [--seed N] [--screen WxH]
#                          [--frames SHORT,LONG]        (defaults: 5 runs, level 37, seed 5, 1280x720, 300,1200)
# Needs a display (DISPLAY set, e.g. Xvfb). Prints each run, then the medians and after/before.
set -euo pipefail
[[ $# -ge 2 ]] || { sed -n '2,8p' "$0" >&2; exit 2; }
before=$1 after=$2
shift 2
runs=5 level=37 seed=5 screen=1280x720 frames=300,1200
while [[ $# -gt 0 ]]; do
  case $1 in
    --runs) runs=$2 ;;
    --level) level=$2 ;;
    --seed) seed=$2 ;;
    --screen) screen=$2 ;;
    --frames) frames=$2 ;;
    *) echo "frame_ratio: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
short=${frames%,*} long=${frames#*,}
[[ $short =~ ^[0-9]+$ && $long =~ ^[0-9]+$ && $long -gt $short ]] ||
  { echo "frame_ratio: --frames wants SHORT,LONG with LONG > SHORT, got $frames" >&2; exit 2; }
for b in "$before" "$after"; do [[ -x $b ]] || { echo "frame_ratio: $b is not a program" >&2; exit 2; }; done
[[ -n "${DISPLAY:-}" ]] || { echo "frame_ratio: no DISPLAY; start Xvfb first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# seconds BIN FRAMES: "WALL CPU" seconds of one windowed run to FRAMES frames.
seconds() {
  local data="$work/data"
  rm -rf "$data" && mkdir -p "$data"
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$1" --screenshot "$work/shot.png" --frames "$2" \
    --level "$level" --seed "$seed" --autoplay --screen "$screen" --data-dir "$data" >/dev/null 2>"$work/err" ||
    { echo "frame_ratio: $1 failed:" >&2; cat "$work/err" >&2; exit 1; }
  awk '{ print $1, $2 + $3 }' "$work/time"
}

: >"$work/before" && : >"$work/after"
for ((r = 1; r <= runs; ++r)); do
  for side in before after; do
    bin=$before && [[ $side == after ]] && bin=$after
    read -r wa ca <<<"$(seconds "$bin" "$short")"
    read -r wb cb <<<"$(seconds "$bin" "$long")"
    [[ -n $wa && -n $wb ]] || exit 1  # the run's failure is already told
    ms=$(echo "($wb - $wa) * 1000 / ($long - $short)" | bc -l)
    cpu=$(echo "($cb - $ca) * 1000 / ($long - $short)" | bc -l)
    printf '%.3f %.3f\n' "$ms" "$cpu" >>"$work/$side"
    printf 'frame_ratio: run %d/%d %-6s %.2f ms a frame, %.2f CPU-ms (load %s)\n' "$r" "$runs" "$side" \
      "$ms" "$cpu" "$(cut -d' ' -f1 /proc/loadavg)" >&2
  done
done
python3 - "$work/before" "$work/after" <<'EOF'
import statistics, sys
rows = {side: [[float(v) for v in line.split()] for line in open(path)]
        for side, path in (("before", sys.argv[1]), ("after", sys.argv[2]))}
for column, what in ((0, "ms a frame"), (1, "CPU-ms a frame")):
    b = [r[column] for r in rows["before"]]
    a = [r[column] for r in rows["after"]]
    mb, ma = statistics.median(b), statistics.median(a)
    per_run = statistics.median(y / x for x, y in zip(b, a))
    print(f"{what}: before median {mb:.2f} ({', '.join(f'{x:.2f}' for x in b)})")
    print(f"{what}: after  median {ma:.2f} ({', '.join(f'{x:.2f}' for x in a)})")
    print(f"{what}: after/before {ma / mb:.3f} (of the medians), {per_run:.3f} (median of each run's ratio)")
EOF
