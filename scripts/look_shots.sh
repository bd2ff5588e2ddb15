#!/usr/bin/env bash
# Screenshots for judging the look: the main menu, a level start panel, levels 2, 5, 9, 17 and 37
# mid-match (autoplay) at a desktop and a wide phone size, and a boost and a catch up close (cropped
# round the screen centre, where the camera keeps the player, when ImageMagick is installed).
# Not part of the tests: the pictures are for looking at.
#   scripts/look_shots.sh [OUT_DIR]        (default build/look_shots)
# Needs a display (DISPLAY set, e.g. Xvfb with a screen of at least 2340x1080).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/look_shots}
bin=${TAGFIELD_BIN:-$root/build/release/bin/tagfield}
[[ -x "$bin" ]] || { cmake --preset release >/dev/null && cmake --build --preset release -j 4 >&2; }
[[ -n "${DISPLAY:-}" ]] || { echo "look_shots: no DISPLAY; start Xvfb first" >&2; exit 1; }
mkdir -p "$out"

# shot NAME SIZE FRAMES ARGS...: one screenshot with a fresh data directory.
shot() {
  local name=$1 size=$2 frames=$3
  shift 3
  local data="$out/data-$name"
  rm -rf "$data" && mkdir -p "$data"
  if "$bin" --screenshot "$out/$name.png" --frames "$frames" --screen "$size" --seed 3 --data-dir "$data" "$@" \
    >"$out/$name.log" 2>&1; then
    echo "look_shots: $name" >&2
  else
    echo "look_shots: $name failed:" >&2
    sed 's/^/  /' "$out/$name.log" >&2
  fi
}
crop() {  # crop NAME: the middle of NAME.png, doubled, as NAME-close.png
  command -v convert >/dev/null && convert "$out/$1.png" -gravity center -crop 560x315+0+0 +repage \
    -resize 200% "$out/$1-close.png" 2>/dev/null && echo "look_shots: $1-close" >&2 || true
}

printf '0.3 text "Ana\\n"\n' >"$out/name.touch"
printf '0.5 tap 0 @PlayButt\n6.0 tap 0 @LeftBoostButt\n' >"$out/boost.touch"
for size in 1280x720 2340x1080; do
  shot "main_menu-$size" "$size" 90 --touch-script "$out/name.touch"
  shot "start_panel-$size" "$size" 60 --level 2
  for level in 2 5 9 17 37; do shot "level$level-$size" "$size" 900 --level "$level" --autoplay; done
done
# Up close: a boost just pressed (level 17, a runner) and a catch (level 2, a chaser, autoplay: with
# seed 3 the player catches its first runner at about 8.3 s, frame 500).
shot boost 1280x720 390 --level 17 --touch-script "$out/boost.touch"
crop boost
for f in 500 512 530; do shot "catch-$f" 1280x720 "$f" --level 2 --autoplay; crop "catch-$f"; done
rm -rf "$out"/data-*
