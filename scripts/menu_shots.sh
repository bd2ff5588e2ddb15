#!/usr/bin/env bash
# Screenshots of every menu panel at phone, tablet and desktop shapes, upright and sideways, reached through
# the same named buttons a player presses (touch scripts with @NAME targets). Not part of the tests:
# the pictures are for looking at.
#   scripts/menu_shots.sh [OUT_DIR] [PANEL...]        (default build/menu_shots, every panel)
# Needs a display (DISPLAY set, e.g. Xvfb with a screen of at least 2340x2340). MENU_SHOT_SIZES="WxH ..."
# takes other sizes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/menu_shots}
shift || true
bin="$root/build/release/bin/tagfield"
[[ -x "$bin" ]] || { cmake --preset release >/dev/null && cmake --build --preset release -j 4 >&2; }
[[ -n "${DISPLAY:-}" ]] || { echo "menu_shots: no DISPLAY; start Xvfb first" >&2; exit 1; }
mkdir -p "$out"

name='0.3 text "Ana Lucía\n"'
# panel: frames, level ("" = main menu), first-run record (1) or one with coins (0), touch lines
declare -A frames level fresh script
add() { frames[$1]=$2; level[$1]=$3; fresh[$1]=$4; script[$1]=$5; }
add name_entry    40  "" 1 '0.3 text "Ana Lucía"'
add main_menu     60  "" 1 "$name"
add achievements 120  "" 1 "$name"$'\n1.0 tap 0 @AchMenuButt'
add upgrades     120  "" 1 "$name"$'\n1.0 tap 0 @UpgradeButt'
add online_offline 120 "" 1 "$name"$'\n1.0 tap 0 @ModesButt'
add modes        180  "" 1 "$name"$'\n1.0 tap 0 @ModesButt\n2.0 tap 0 @OffLineButt'
add free_play    240  "" 1 "$name"$'\n1.0 tap 0 @ModesButt\n2.0 tap 0 @OffLineButt\n3.0 tap 0 @PlayButton0'
add coins        120  "" 1 "$name"$'\n1.0 tap 0 @CoinsMenuButton'
add loading       80  "" 1 "$name"$'\n1.0 tap 0 @PlayButt'
add start_panel   60  2  0 ''
add hud          360  2  0 '0.5 tap 0 @PlayButt'
add pause        420  2  0 $'0.5 tap 0 @PlayButt\n6.0 tap 0 @PauseButton'
add pause_sound_off 480 2 0 $'0.5 tap 0 @PlayButt\n6.0 tap 0 @PauseButton\n7.0 tap 0 @SoundOnOffButt'
add defeat      1500  1  0 $'0.5 tap 0 @PlayButt'
add results     2500  4  0 $'0.5 tap 0 @PlayButt'
add save_notice   60  "" 1 "$name"  # a record that cannot be read: the notice over the main menu
add follow_us    150  "" 1 "$name"$'\n1.0 tap 0 @FacebookButt'  # what became of the page
order=(name_entry main_menu achievements upgrades online_offline modes free_play coins loading start_panel hud
  pause pause_sound_off defeat results save_notice follow_us)
[[ $# -gt 0 ]] && order=("$@")

sizes=(${MENU_SHOT_SIZES:-960x540 1280x720 2340x1080 1080x2340 1024x768 1536x2048 1000x1000})
for size in "${sizes[@]}"; do
  for panel in "${order[@]}"; do
    [[ -n "${frames[$panel]:-}" ]] || { echo "menu_shots: unknown panel $panel" >&2; exit 1; }
    data="$out/data-$panel-$size"
    rm -rf "$data" && mkdir -p "$data"
    [[ $panel == save_notice ]] && mkdir "$data/PlayerDetails.dat"  # a directory is never readable as a record
    printf '%s\n' "${script[$panel]}" >"$out/$panel-$size.touch"
    args=(--screenshot "$out/$panel-$size.png" --frames "${frames[$panel]}" --screen "$size" --seed 3
      --data-dir "$data" --touch-script "$out/$panel-$size.touch")
    [[ -n "${level[$panel]}" ]] && args+=(--level "${level[$panel]}")
    if "$bin" "${args[@]}" >"$out/$panel-$size.log" 2>&1; then
      echo "menu_shots: $panel $size -> $out/$panel-$size.png" >&2
    else
      echo "menu_shots: $panel $size failed:" >&2
      sed 's/^/  /' "$out/$panel-$size.log" >&2
    fi
  done
done
