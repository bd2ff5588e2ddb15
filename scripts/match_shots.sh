#!/usr/bin/env bash
# Mid-match screenshots of chosen levels at phone and desktop shapes, the bot steering, for looking
# at what a player meets (plates, HUD, the player among the crowd). Not part of the tests.
#   scripts/match_shots.sh [--out DIR] [--seconds S] [LEVEL...]   (default build/match_shots, 8 s, levels 1 2 5 37)
# Needs a display (DISPLAY set, e.g. Xvfb with a screen of at least 2340x2340).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/match_shots"
seconds=8
levels=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --out) out=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) levels+=("$1"); shift ;;
  esac
done
[[ ${#levels[@]} -gt 0 ]] || levels=(1 2 5 37)
bin="${TAGFIELD_BIN:-$root/build/release/bin/tagfield}"
[[ -x "$bin" ]] || { cmake --preset release >/dev/null && cmake --build --preset release -j 4 >&2; }
[[ -n "${DISPLAY:-}" ]] || { echo "match_shots: no DISPLAY; start Xvfb first" >&2; exit 1; }
mkdir -p "$out"
frames=$(awk -v s="$seconds" 'BEGIN { printf "%d", s * 60 }')
for level in "${levels[@]}"; do
  for size in 960x540 1280x720 2340x1080 1080x2340 1000x1000; do
    data="$out/data-$level-$size"
    rm -rf "$data"
    if "$bin" --screenshot "$out/level$level-$size.png" --frames "$frames" --screen "$size" --seed 3 \
        --autoplay --level "$level" --data-dir "$data" >"$out/level$level-$size.log" 2>&1; then
      echo "match_shots: level $level $size -> $out/level$level-$size.png" >&2
    else
      echo "match_shots: level $level $size failed:" >&2
      sed 's/^/  /' "$out/level$level-$size.log" >&2
    fi
    rm -rf "$data"
  done
done
