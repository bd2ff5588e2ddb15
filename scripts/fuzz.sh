#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, libFuzzer + ASan + UBSan) and runs each for a while:
#   scripts/fuzz.sh [TIME_EACH] [BUILD_DIR]     (defaults: 60 s, build/fuzz; TIME_EACH as 45, 45s or 10m)
# Targets: the save reader, the touch-script parser, the map parser and the preferences reader, each
# seeded from tests/fixtures/ (FUZZ_TARGETS="a b" picks some; FUZZ_JOBS targets at once, default 4).
# Each corpus grows in BUILD_DIR/corpus/TARGET; a crashing, leaking or slow input is written to
# BUILD_DIR/findings/TARGET/. Prints executions, rate and peak memory per target; the exit status is
# non-zero when any target made a finding.
set -euo pipefail
cd "$(dirname "$0")/.."
time_each=${1:-60}
build=${2:-build/fuzz}
case "$time_each" in
  *m) seconds=$((${time_each%m} * 60)) ;;
  *s) seconds=${time_each%s} ;;
  *) seconds=$time_each ;;
esac
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -gt 0 ]] || { echo "fuzz.sh: bad time \"$time_each\"" >&2; exit 2; }
targets=(${FUZZ_TARGETS:-save_reader touch_script map_parser prefs_reader})
jobs=${FUZZ_JOBS:-4}

# The seeds of each target's corpus.
seeds() {
  case "$1" in
    save_reader) ls tests/fixtures/PlayerDetails.*.dat ;;
    touch_script) ls tests/fixtures/fuzz/*.txt | grep -v '/map\.' ;;
    map_parser) ls tests/fixtures/fuzz/map.*.txt ;;
    prefs_reader) ls tests/fixtures/fuzz/*.json ;;
  esac
}

bash scripts/deps.sh
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-6}" --target "${targets[@]/#/fuzz_}" >&2

logs="$build/logs"
mkdir -p "$logs"
run_one() {
  local t=$1 corpus="$build/corpus/$1" findings="$build/findings/$1"
  mkdir -p "$corpus" "$findings"
  for seed in $(seeds "$t"); do [ -e "$corpus/$(basename "$seed")" ] || cp "$seed" "$corpus/"; done
  # -use_value_profile: comparisons with the parsers' keywords count as progress.
  "$build/bin/fuzz_$t" "$corpus" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -use_value_profile=1 -print_final_stats=1 -artifact_prefix="$findings/" >"$logs/$t.log" 2>&1
  echo $? >"$logs/$t.status"
}
export -f run_one seeds
export build seconds logs

rm -f "$logs"/*.status
began=$(date +%s)
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}' &
runner=$!
rounds=$(( (${#targets[@]} + jobs - 1) / jobs ))
while kill -0 "$runner" 2>/dev/null; do
  done_count=$(find "$logs" -name "*.status" | wc -l)
  printf '\rfuzzing %d targets, %d s each: %d s elapsed of about %d, %d done' \
    "${#targets[@]}" "$seconds" "$(( $(date +%s) - began ))" "$((seconds * rounds))" "$done_count" >&2
  sleep 5
done
wait "$runner" || true
echo >&2

failed=0
printf '%-14s %12s %10s %9s %9s  %s\n' target executions "exec/s" "peak MB" corpus result
for t in "${targets[@]}"; do
  log="$logs/$t.log"
  stat() { grep -o "stat::$1: *[0-9]*" "$log" | tail -1 | grep -o '[0-9]*$' || echo "?"; }
  status=$(cat "$logs/$t.status" 2>/dev/null || echo "?")
  found=$(find "$build/findings/$t" -type f | wc -l)
  result=ok
  if [ "$status" != 0 ] || [ "$found" -gt 0 ]; then
    result="FINDING (exit $status; $found file(s) in $build/findings/$t; log $log)"
    failed=1
  fi
  printf '%-14s %12s %10s %9s %9s  %s\n' "$t" "$(stat number_of_executed_units)" "$(stat average_exec_per_sec)" \
    "$(stat peak_rss_mb)" "$(ls "$build/corpus/$t" | wc -l)" "$result"
done
exit "$failed"
