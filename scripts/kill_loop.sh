#!/usr/bin/env bash
# Kills runs of the game that save, at random moments, then checks what a player would lose:
# after every kill the record and the preferences must still read, and once a run has started again
# no temporary file of a killed save may be left. Not part of the test suite (it takes minutes).
#   scripts/kill_loop.sh [KILLS]     (default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
cmake --preset release >/dev/null
cmake --build --preset release --target tagfield >&2
bin=build/release/bin/tagfield
dir=$(mktemp -d "${TMPDIR:-/tmp}/tagfield-kill.XXXXXX")
trap 'rm -rf "$dir"' EXIT

fail() { echo; echo "kill_loop: $*" >&2; exit 1; }
record_reads() { "$bin" --dump-save "$dir/PlayerDetails.dat" >/dev/null 2>&1; }
prefs_read() { [ ! -e "$dir/prefs.json" ] || python3 -c 'import json,sys; assert isinstance(json.load(open(sys.argv[1])), dict)' "$dir/prefs.json" 2>/dev/null; }
temporaries() { find "$dir" -maxdepth 1 -name '*.tmp-*' | wc -l; }

# A run saves the record after its scene loads and at quit, and the preferences at quit (--level
# changes them). Kill moments are spread over one such run's length, measured here.
"$bin" --headless --level 1 --frames 5 --seed 1 --data-dir "$dir" >/dev/null 2>&1 || fail "the first run failed"
start=$(date +%s%N)
for _ in 1 2 3 4 5; do "$bin" --headless --level 2 --frames 5 --seed 1 --data-dir "$dir" >/dev/null 2>&1; done
run_us=$(( ($(date +%s%N) - start) / 5000 ))
echo "one run takes about $((run_us / 1000)) ms; killing $kills runs at random moments within it" >&2

alive=0 left_by_kills=0 most_at_once=0
began=$(date +%s)
for ((i = 1; i <= kills; i++)); do
  level=$(( (i % 50) + 1 ))
  "$bin" --headless --level "$level" --frames 5 --seed "$i" --data-dir "$dir" >/dev/null 2>&1 &
  pid=$!
  delay_us=$(( (RANDOM * 32768 + RANDOM) % (run_us + 1) ))
  sleep "$(printf '0.%06d' "$delay_us")"
  kill -9 "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  [ "$status" -eq 137 ] && alive=$((alive + 1))  # 128 + SIGKILL: the kill landed mid-run
  record_reads || fail "after kill $i the record does not read"
  prefs_read || fail "after kill $i the preferences do not read"
  [ -z "$(find "$dir" -maxdepth 1 -name '*.bad*')" ] || fail "after kill $i a file was set aside as bad"
  now=$(temporaries)
  left_by_kills=$((left_by_kills + now))
  [ "$now" -gt "$most_at_once" ] && most_at_once=$now
  printf '\r%d/%d kills, %d while running, %d temporary files found after kills (at most %d at once)' \
    "$i" "$kills" "$alive" "$left_by_kills" "$most_at_once" >&2
done
echo >&2

# One whole run: it must clear every leftover before its first save.
"$bin" --headless --level 1 --frames 5 --seed 1 --data-dir "$dir" >/dev/null 2>&1 || fail "the final run failed"
left=$(temporaries)
record_reads || fail "the final record does not read"
prefs_read || fail "the final preferences do not read"
echo "kills: $kills ($alive while running) in $(( $(date +%s) - began )) s"
echo "temporary files found right after kills: $left_by_kills in all, at most $most_at_once at once"
echo "temporary files left after one more run: $left"
echo "records and preferences that did not read: 0; files set aside as bad: 0"
[ "$left" -eq 0 ] || fail "temporary files are left"
