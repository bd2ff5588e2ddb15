#!/usr/bin/env bash
# CPU of screens that do not move, in a real window (its own Xvfb, llvmpipe): the idle main menu (once
# its backdrop has come to rest), a paused match (one with water), the results board and the defeat
# board, each measured over 10 s after it has settled; then windows that are hidden (unmapped): the
# main menu while its chase still plays, and a running match. Prints one line per screen with the
# process's CPU as a share of one core (user + system time / wall time) and how often its main thread
# woke from sleep. Not part of the tests; about three minutes.
#   scripts/idle_cpu.sh [SECONDS]     (default 10)      TAGFIELD_BIN=path   another build
#   IDLE_SCREENS="main_menu paused_match ..."   only those screens
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-10}
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/idle_cpu.sh [SECONDS]" >&2; exit 2; }
bin="${TAGFIELD_BIN:-$root/build/release/bin/tagfield}"
if [[ ! -x "$bin" ]]; then
  cmake --preset release >/dev/null && cmake --build --preset release -j 4 >&2
fi
command -v Xvfb >/dev/null || { echo "idle_cpu: Xvfb is missing; run scripts/deps.sh" >&2; exit 1; }
command -v xdotool >/dev/null || echo "idle_cpu: xdotool is missing (scripts/deps.sh): no hidden windows" >&2
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
# Xvfb picks a free display number itself and writes it to the pipe once it is ready.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
read -r -t 10 -u "$fd" display_number || { echo "idle_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display_number"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Times the main thread gave up the processor of its own accord: each wait for an event or a
# timeout is one (so are a few other blocking calls).
sleeps() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/task/$1/status"; }
# measure NAME SETTLE TOUCH [ARGS...]: starts the game, waits SETTLE s, measures over $seconds s.
# SETTLE may be won+S or lost+S: S s after the match ends that way (a match that ends the other way
# is played again, up to five times, as nothing steers it). A NAME starting with "hidden" unmaps
# the game's window first, as a minimised one is.
measure() {
  local name=$1 settle=$2 touch=$3
  shift 3
  [[ " ${IDLE_SCREENS:-$name} " == *" $name "* ]] || return 0
  [[ $name != hidden* ]] || command -v xdotool >/dev/null || return 0
  local data="$work/data-$name" want="" pid
  [[ $settle == *+* ]] && want=${settle%+*} && settle=${settle#*+}
  for try in 1 2 3 4 5; do
    rm -rf "$data" && mkdir -p "$data"
    # A named record first, so the main menu does not ask for a name.
    printf '0.3 text "Idle\\n"\n' >"$work/name.touch"
    "$bin" --headless --data-dir "$data" --touch-script "$work/name.touch" --seconds 2 >/dev/null
    printf '%b\n' "$touch" >"$work/$name.touch"
    local trace="$work/$name.trace"
    rm -f "$trace"
    "$bin" --data-dir "$data" --touch-script "$work/$name.touch" --trace "$trace" "$@" >"$work/$name.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    [[ -n $want ]] || break
    local ended="" waited=0
    until ended=$(grep -o -m1 '"match":"\(won\|lost\)"' "$trace" 2>/dev/null); do
      sleep 1
      waited=$((waited + 1))
      ((waited < 180)) || { echo "idle_cpu: $name: the match did not end in 180 s" >&2; exit 1; }
    done
    [[ $ended == *"\"$want\""* ]] && break
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "idle_cpu: $name: the match was not $want; again" >&2
    ((try < 5)) || { echo "idle_cpu: $name: not $want in five matches" >&2; return 0; }
  done
  sleep "$settle"
  kill -0 "$pid" 2>/dev/null || { echo "idle_cpu: $name: the game ended early:" >&2; cat "$work/$name.log" >&2; exit 1; }
  if [[ $name == hidden* ]]; then
    local window
    for window in $(xdotool search --pid "$pid"); do xdotool windowunmap "$window"; done
    sleep 1
  fi
  local t0 w0 t1 w1 s0 s1
  t0=$(ticks "$pid")
  s0=$(sleeps "$pid")
  w0=$(date +%s.%N)
  sleep "$seconds"
  t1=$(ticks "$pid")
  s1=$(sleeps "$pid")
  w1=$(date +%s.%N)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v t="$((t1 - t0))" -v hz="$(getconf CLK_TCK)" -v w0="$w0" -v w1="$w1" -v s="$((s1 - s0))" \
    'BEGIN { printf "%-14s %6.1f %% of one core over %.1f s, main thread woke %.1f times a second\n", n, 100 * t / hz / (w1 - w0), w1 - w0, s / (w1 - w0) }'
}
echo "idle_cpu: $bin, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
# The menu's chase plays 12 s after it opens, then slows to a stand.
measure main_menu 16 ''
measure paused_match 10 '0.5 tap 0 @PlayButt\n6.0 tap 0 @PauseButton' --level 37
# Left alone, the runner of level 1 is caught in some matches (the defeat menu) and the runner of
# level 4 mostly outlasts its 30 s (the results board); either comes 5 s after the end.
measure defeat_board lost+7 '0.5 tap 0 @PlayButt' --level 1
measure results_board won+7 '0.5 tap 0 @PlayButt' --level 4
measure hidden_menu 2 ''
measure hidden_match 6 '0.5 tap 0 @PlayButt' --level 37
