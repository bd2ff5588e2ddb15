#!/usr/bin/env bash
# Kills runs of the game that save, at random moments, then checks what a player would lose:
# after every kill the record and the preferences must still read, and once a run has started again
# no temporary file of a killed save may be left. Every fourth kill is of a whole `--autoplay
# --campaign 2` run; its coins on disk afterwards must lie within what the same run (same record,
# same seed: the same play) holds when it is let finish, so coins never fall below the last value
# seen except by spending in the game. Not part of the test suite (it takes minutes).
#   scripts/kill_loop.sh [KILLS]     (default 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-1000}
cmake --preset release >/dev/null
cmake --build --preset release --target tagfield >&2
work=$(mktemp -d "${TMPDIR:-/tmp}/tagfield-kill.XXXXXX")
dir=$work/data
mkdir "$dir"
# A copy, so that a rebuild during the loop cannot change or half-write the program under test.
cp build/release/bin/tagfield "$work/tagfield"
# The maps beside it (looked for there first), so that a checkout meanwhile cannot change them either.
cp -r data "$work/data"
bin=$work/tagfield
trap 'rm -rf "$work"' EXIT

# On a failure the data directory is kept for a look.
fail() {
  trap - EXIT
  echo >&2
  echo "kill_loop: $* (data kept in $dir)" >&2
  exit 1
}
record_reads() { "$bin" --dump-save "$dir/PlayerDetails.dat" >/dev/null; }
coins() { "$bin" --dump-save "$dir/PlayerDetails.dat" | python3 -c 'import json,sys; print(json.load(sys.stdin)["PlayerCoins"])'; }
# The coins a whole campaign run from the data directory's present state holds between its matches,
# "LOW HIGH" (the start's included), from a copy of the directory.
campaign_range() {
  rm -rf "$work/reference" && cp -r "$dir" "$work/reference"
  "$bin" --headless --autoplay --campaign 2 --seed "$1" --data-dir "$work/reference" 2>/dev/null |
    python3 -c '
import json, sys
values = [int(sys.argv[1])]
for line in sys.stdin:
    j = json.loads(line)
    values += [v for v in (j["coins_before"], j["coins_after"]) if v is not None]
print(min(values), max(values))' "$2"
}
prefs_read() { [ ! -e "$dir/prefs.json" ] || python3 -c 'import json,sys; assert isinstance(json.load(open(sys.argv[1])), dict)' "$dir/prefs.json" 2>/dev/null; }
temporaries() { find "$dir" -maxdepth 1 -name '*.tmp-*' | wc -l; }

# A run saves the record after its scene loads and at quit, and the preferences at quit (--level
# changes them). Kill moments are spread over one such run's length, measured here.
"$bin" --headless --level 1 --frames 5 --seed 1 --data-dir "$dir" >/dev/null 2>&1 || fail "the first run failed"
start=$(date +%s%N)
for _ in 1 2 3 4 5; do "$bin" --headless --level 2 --frames 5 --seed 1 --data-dir "$dir" >/dev/null 2>&1; done
run_us=$(( ($(date +%s%N) - start) / 5000 ))
start=$(date +%s%N)
"$bin" --headless --autoplay --campaign 2 --seed 1 --data-dir "$work/measure" >/dev/null 2>&1
campaign_us=$(( ($(date +%s%N) - start) / 1000 ))
echo "a short run takes about $((run_us / 1000)) ms, a campaign of 2 about $((campaign_us / 1000)) ms;" \
  "killing $kills runs at random moments within them" >&2

alive=0 left_by_kills=0 most_at_once=0 campaign_kills=0 coins_checked=0 spent_kills=0
began=$(date +%s)
for ((i = 1; i <= kills; i++)); do
  level=$(( (i % 50) + 1 ))
  campaign=$(( i % 4 == 0 ))
  if ((campaign)); then
    before=$(coins)
    read -r low high < <(campaign_range "$i" "$before")
    "$bin" --headless --autoplay --campaign 2 --seed "$i" --data-dir "$dir" >/dev/null 2>&1 &
    length_us=$campaign_us
  else
    "$bin" --headless --level "$level" --frames 5 --seed "$i" --data-dir "$dir" >/dev/null 2>&1 &
    length_us=$run_us
  fi
  pid=$!
  delay_us=$(( (RANDOM * 32768 + RANDOM) % (length_us + 1) ))
  sleep "$(printf '0.%06d' "$delay_us")"
  kill -9 "$pid" 2>/dev/null || true
  status=0
  wait "$pid" 2>/dev/null || status=$?
  [ "$status" -eq 137 ] && alive=$((alive + 1))  # 128 + SIGKILL: the kill landed mid-run
  record_reads || fail "after kill $i the record does not read"
  if ((campaign)); then
    campaign_kills=$((campaign_kills + 1))
    after=$(coins)
    ((after >= low && after <= high)) ||
      fail "after kill $i (a campaign, seed $i) the record holds $after coins; the run holds $low to $high"
    coins_checked=$((coins_checked + 1))
    ((after < before)) && spent_kills=$((spent_kills + 1))
  fi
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
echo "kills: $kills ($alive while running, $campaign_kills of campaigns) in $(( $(date +%s) - began )) s"
echo "coins checked after $coins_checked campaign kills: none outside the run's own range ($spent_kills below the start, by spending in the game)"
echo "temporary files found right after kills: $left_by_kills in all, at most $most_at_once at once"
echo "temporary files left after one more run: $left"
echo "records and preferences that did not read: 0; files set aside as bad: 0"
[ "$left" -eq 0 ] || fail "temporary files are left"
