#!/usr/bin/env bash
# Builds the release preset and runs every benchmark program, each with repetitions whose runs are
# interleaved at random (so a busy machine's noise falls on ours and the baseline alike), programs in
# random order. Ends with one table of figures, each ours against a baseline measured in the same
# run, also written to build/bench/ratios.tsv (figure<TAB>ours<TAB>baseline<TAB>ratio<TAB>goal).
#
#   scripts/bench.sh [benchmark args]
#   BENCH_REPETITIONS=N   repetitions of each benchmark (default 5; medians are reported)
#   BENCH_BIN=DIR         run the bench_* programs found there instead of building (e.g. another build)
#   BENCH_OUT=DIR         where the JSON results and ratios.tsv go (default build/bench)
#   BENCH_FILTER=REGEX    only programs whose name matches (the table then has only their rows)
set -euo pipefail
cd "$(dirname "$0")/.."
reps=${BENCH_REPETITIONS:-5}
out=${BENCH_OUT:-build/bench}
bin=${BENCH_BIN:-}
if [ -z "$bin" ]; then
  bash scripts/deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j 4 >&2
  bin=build/release/bin
fi
mkdir -p "$out"

# The windowed benchmarks need a display: start our own Xvfb when there is none.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  # Xvfb picks a free display number itself and writes it to the pipe once it is ready.
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  if read -r -t 10 -u "$fd" display_number; then
    export DISPLAY=":$display_number"
  else
    echo "bench.sh: Xvfb did not start; the windowed benchmarks will skip" >&2
  fi
fi

programs=$(ls "$bin"/bench_* | grep -E "${BENCH_FILTER:-.}" | shuf)
for b in $programs; do
  name=$(basename "$b")
  echo "== $name" >&2
  "$b" --benchmark_repetitions="$reps" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_out="$out/$name.json" \
    --benchmark_out_format=json "$@" >&2
done

# One row per figure from the medians. Times are per iteration in each benchmark's own unit.
jq -r -s '
  # A run name may carry options after the name ("/iterations:1000", "/min_time:2.000").
  def med($name): [.[].benchmarks[]? | select(.aggregate_name == "median"
                   and (.run_name == $name or (.run_name | startswith($name + "/") and (ltrimstr($name + "/") | test("^[a-z_]+:")))))][0];
  def t($name): (med($name) | .real_time) // null;
  def c($name; $counter): (med($name) | .[$counter]) // null;
  def r2: if . == null then "-" else (. * 100 | round / 100 | tostring) end;
  def row($f; $ours; $base; $goal):
    [$f, ($ours | r2), ($base | r2), (if $ours != null and $base != null and $base > 0 then $ours / $base else null end | r2), $goal];
  def worst_load: [.[].benchmarks[]? | select(.aggregate_name == "median" and (.run_name | startswith("BM_LevelLoad/")))
                   | .real_time] | max;
  ["figure", "ours", "baseline", "ratio", "goal"],
  row("dispatch"; c("BM_DispatchRatio"; "engine_us"); c("BM_DispatchRatio"; "bare_us"); "<=1.5"),
  row("routine_next_frame"; c("BM_RoutineWakeRatio/0"; "engine_us"); c("BM_RoutineWakeRatio/0"; "bare_us"); "<=2"),
  row("routine_timed"; c("BM_RoutineWakeRatio/1"; "engine_us"); c("BM_RoutineWakeRatio/1"; "bare_us"); "<=3"),
  # The timed wake against the bare next-frame resume (no time kept or compared), from two runs.
  row("routine_timed_vs_resume"; c("BM_RoutineWakeRatio/1"; "engine_us"); c("BM_RoutineWakeRatio/0"; "bare_us"); "<=3"),
  row("nav_agent"; c("BM_NavCrowdRatio"; "engine_us"); c("BM_NavCrowdRatio"; "bare_us"); "<=1.3"),
  row("triggers"; c("BM_TriggersRatio"; "engine_us"); c("BM_TriggersRatio"; "bullet_us"); "-"),
  row("level_load_worst_ms"; worst_load; t("BM_LevelLoadBaselineBareField"); "ours<=50"),
  row("allocs_per_frame"; ([c("BM_AllocsHeadless"; "ours_per_frame"), c("BM_AllocsWindowed"; "ours_per_frame")]
                            | map(select(. != null)) | max); 0; "ours=0"),
  row("allocs_per_frame_platform"; c("BM_AllocsWindowed"; "platform_per_frame"); 0; "-"),
  row("level37_frame"; c("BM_Level37FrameRatio"; "engine_us"); c("BM_Level37FrameRatio"; "bare_us"); "<=1.2"),
  row("match_tick"; c("BM_MatchTickRatio"; "engine_us"); c("BM_MatchTickRatio"; "bare_us"); "<=1.2"),
  row("match_tick_allocs"; c("BM_MatchTickRatio"; "allocs_per_tick"); 0; "ours=0"),
  # Tick cost per agent at each field size against the 20-agent field: flat when linear. On one map
  # a bigger field is a denser one; the wide row keeps the density of the level (200 agents on the map
  # three times over) against its own 66.
  ((40, 66, 200) as $n | row("us_per_agent_\($n)_vs_20"; c("BM_MatchTickScaling/\($n)"; "us_per_agent");
                               c("BM_MatchTickScaling/20"; "us_per_agent"); "linear")),
  row("us_per_agent_200_wide_vs_66"; c("BM_MatchTickScalingWide/200"; "us_per_agent");
      c("BM_MatchTickScaling/66"; "us_per_agent"); "linear")
  | @tsv' "$out"/bench_*.json >"$out/ratios.tsv"
column -t -s $'\t' "$out/ratios.tsv"
