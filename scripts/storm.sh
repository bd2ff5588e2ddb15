#!/usr/bin/env bash
# Touch storms in the ASan+UBSan build: random scripts of up to ten fingers (downs, moves, lifts,
# cancels, taps, drags, keys and typed text anywhere on the screen) played from the main menu for
# GAME_SECONDS of game time in all (a run with a script ends when a match it started is decided, so a
# storm is a row of runs on one data directory, each with a fresh script, from the main menu), then the player record's invariants: it reads, coins, boosters and
# counts are >= 0, the stamina level and the tiers are within their tables, every map is locked or
# unlocked and the first two are unlocked; the campaign level is 1..50. Fails on any sanitizer
# report, crash or non-zero exit too. Not part of the test suite.
#   scripts/storm.sh [STORMS] [GAME_SECONDS]     (defaults 1 and 600; STORM_JOBS at once, default 5;
#                                                STORM_SEED the first storm's seed, default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
storms=${1:-1}
seconds=${2:-600}
jobs=${STORM_JOBS:-5}
first_seed=${STORM_SEED:-1}
[[ "$storms" =~ ^[0-9]+$ && "$seconds" =~ ^[0-9]+$ ]] || { echo "storm.sh: usage: scripts/storm.sh [STORMS] [GAME_SECONDS]" >&2; exit 2; }
cmake --preset asan >/dev/null
cmake --build --preset asan -j "${BUILD_JOBS:-6}" --target tagfield >&2
work=$(mktemp -d "${TMPDIR:-/tmp}/tagfield-storm.XXXXXX")
cp build/asan/bin/tagfield "$work/tagfield"  # a rebuild meanwhile cannot change the program under test
# The maps beside it (looked for there first), so that a checkout meanwhile cannot change them either.
cp -r data "$work/data"
trap 'rm -rf "$work"' EXIT

storm_one() {
  local seed=$1 dir="$work/storm-$1" status=0 start played=0 run=0 frames
  mkdir -p "$dir"
  start=$(date +%s)
  : >"$dir/err.txt"
  while ((played < seconds * 50 && status == 0 && run < 500)); do
    run=$((run + 1))
    python3 - "$((seed * 1000 + run))" "$seconds" >"$dir/script.txt" <<'PY'
import random, sys
seed, seconds = int(sys.argv[1]), float(sys.argv[2])
r = random.Random(seed)
keys = "left right up down a d w s space return escape".split()
pct = lambda: f"{r.uniform(0, 100):.1f}%"
t = 0.0
print(f"# storm script {seed}: random touches from the main menu")
while t < seconds:
    # Bursts of activity and quiet spells, so matches also get played for a while.
    t += r.choice([0.01, 0.02, 0.05, 0.1, 0.3, 1.0, 3.0])
    finger = r.randrange(10)
    kind = r.choices(["down", "move", "up", "cancel", "tap", "drag", "key", "text"],
                     [5, 8, 5, 1, 10, 2, 1, 1])[0]
    if kind in ("down", "move", "tap"):
        print(f"{t:.2f} {kind} {finger} {pct()} {pct()}")
    elif kind == "up":
        print(f"{t:.2f} up {finger}" + (f" {pct()} {pct()}" if r.random() < 0.5 else ""))
    elif kind == "cancel":
        print(f"{t:.2f} cancel {finger}")
    elif kind == "drag":
        print(f"{t:.2f} drag {finger} {pct()} {pct()} {pct()} {pct()} {r.uniform(0.05, 2):.2f}")
    elif kind == "key":
        print(f"{t:.2f} key {r.choice(keys)} {r.choice(['down', 'up'])}")
    else:
        word = "".join(r.choice("abcXYZ 09_\u00e9\u4e16") for _ in range(r.randrange(1, 12)))
        print(f'{t:.2f} text "{word}' + ('\\n' if r.random() < 0.5 else '') + '"')
PY
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
      "$work/tagfield" --headless --touch-script "$dir/script.txt" --seconds "$((seconds - played / 50 + 1))" \
      --seed "$((seed * 1000 + run))" --data-dir "$dir/data" >"$dir/summary.json" 2>>"$dir/err.txt" || status=$?
    frames=$(python3 -c 'import json,sys; print(json.loads(open(sys.argv[1]).readline())["frames"])' "$dir/summary.json" 2>/dev/null || echo 0)
    played=$((played + (frames > 0 ? frames : 50)))
  done
  echo "$run" >"$dir/runs"
  echo $((played / 50)) >"$dir/played"
  echo $(($(date +%s) - start)) >"$dir/wall"
  echo "$status" >"$dir/status"
}
export -f storm_one
export work seconds

began=$(date +%s)
seq "$first_seed" $((first_seed + storms - 1)) | xargs -P "$jobs" -I{} bash -c 'storm_one {}' &
runner=$!
while kill -0 "$runner" 2>/dev/null; do
  printf '\rstorm: %d/%d storms of %d s game time done, %d s elapsed' \
    "$(find "$work" -maxdepth 2 -name status | wc -l)" "$storms" "$seconds" "$(( $(date +%s) - began ))" >&2
  sleep 2
done
wait "$runner" || true
echo >&2

failed=0
printf '%-6s %5s %7s %7s %6s %8s %8s %6s  %s\n' storm runs "game s" "wall s" coins boosters stamina level result
for ((seed = first_seed; seed < first_seed + storms; seed++)); do
  dir="$work/storm-$seed"
  status=$(cat "$dir/status" 2>/dev/null || echo "?")
  problem=""
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer' "$dir/err.txt"; then
    problem="sanitizer report: $(grep -m1 -E 'ERROR: |runtime error:' "$dir/err.txt")"
  elif [ "$status" != 0 ]; then
    problem="exit status $status: $(tail -1 "$dir/err.txt")"
  fi
  record=$("$work/tagfield" --dump-save "$dir/data/PlayerDetails.dat" 2>&1) || problem="${problem:-the record does not read: $record}"
  line=$(python3 - "$record" "$dir/data/prefs.json" <<'PY' 2>&1
import json, os, sys
try:
    d = json.loads(sys.argv[1])
except ValueError:
    print("- - - - the record does not read"); sys.exit(0)
bad = []
def check(ok, what):
    if not ok: bad.append(what)
check(d["PlayerCoins"] >= 0, "coins below 0")
check(d["PlayerBoosters"] >= 0, "boosters below 0")
check(0 <= d["PlayerStaminaLevel"] <= 5, "stamina level outside 0..5")
check(len(d["LevelsStatus"]) == 10 and all(v in (0, 1) for v in d["LevelsStatus"]), "a map neither locked nor unlocked")
check(d["LevelsStatus"][:2] == [1, 1], "a first map locked")
check(len(d["AchievementsCount"]) == 5 and all(v >= 0 for v in d["AchievementsCount"]), "a count below 0")
check(all(-1 <= v <= 2 for v in d["LevelAchStatus"]), "a one-match tier outside -1..2")
check(all(-1 <= v <= 4 for v in d["GameAchStatus"]), "a lifetime tier outside -1..4")
level = "-"
if os.path.exists(sys.argv[2]):
    level = json.load(open(sys.argv[2])).get("LevelSettingsSeq", 1)
    check(isinstance(level, int) and 1 <= level <= 50, "campaign level outside 1..50")
print(d["PlayerCoins"], d["PlayerBoosters"], d["PlayerStaminaLevel"], level, "; ".join(bad))
PY
)
  read -r coins boosters stamina level rest <<<"$line"
  [ -n "$rest" ] && problem="${problem:-$rest}"
  result=ok
  if [ -n "$problem" ]; then result="FAILED: $problem (kept: $dir)"; failed=1; fi
  printf '%-6s %5s %7s %7s %6s %8s %8s %6s  %s\n' "$seed" "$(cat "$dir/runs")" "$(cat "$dir/played")" \
    "$(cat "$dir/wall" 2>/dev/null || echo "?")" "$coins" "$boosters" "$stamina" "$level" "$result"
done
if ((failed)); then trap - EXIT; exit 1; fi
