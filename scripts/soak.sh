#!/usr/bin/env bash
# Soak in the ASan+UBSan build: every level x SEEDS whole --autoplay matches, plus campaigns of 10
# matches from the main menu (adverts that play, fail and are missing), in parallel with a progress
# line. Fails on any sanitizer report, crash, non-zero exit or match left undecided; prints a table
# per level. Not part of the test suite.
#   scripts/soak.sh [SEEDS]     (default 5; SOAK_JOBS parallel runs, default 6; SOAK_LEVELS, default
#                                1-50 as "FIRST-LAST"; SOAK_CAMPAIGNS campaigns per advert answer, default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-5}
jobs=${SOAK_JOBS:-6}
levels=${SOAK_LEVELS:-1-50}
campaigns=${SOAK_CAMPAIGNS:-1}
first=${levels%-*} last=${levels#*-}
[[ "$seeds" =~ ^[0-9]+$ && "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ ]] || {
  echo "soak.sh: usage: scripts/soak.sh [SEEDS] (SOAK_LEVELS=FIRST-LAST)" >&2
  exit 2
}
cmake --preset asan >/dev/null
cmake --build --preset asan -j "${BUILD_JOBS:-6}" --target tagfield >&2
work=$(mktemp -d "${TMPDIR:-/tmp}/tagfield-soak.XXXXXX")
# A copy, so that a rebuild meanwhile cannot change the program under test.
cp build/asan/bin/tagfield "$work/tagfield"
# The maps beside it (looked for there first), so that a checkout meanwhile cannot change them either.
cp -r data "$work/data"
trap 'rm -rf "$work"' EXIT
mkdir "$work/done"

# One job a line: "match LEVEL SEED" or "campaign ADVERTS SEED".
for ((level = first; level <= last; level++)); do
  for ((seed = 1; seed <= seeds; seed++)); do echo "match $level $seed"; done
done >"$work/jobs"
for adverts in ok fail none; do
  for ((seed = 1; seed <= campaigns; seed++)); do echo "campaign $adverts $seed"; done
done >>"$work/jobs"
total=$(wc -l <"$work/jobs")

run_one() {
  local kind=$1 what=$2 seed=$3 name="$1-$2-$3" status=0
  local out="$work/done/$name"
  local args=(--headless --autoplay --seed "$seed" --data-dir "$work/data-$name")
  if [ "$kind" = match ]; then args+=(--level "$what"); else args+=(--campaign 10 --adverts "$what"); fi
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
    "$work/tagfield" "${args[@]}" >"$out.json" 2>"$out.err" || status=$?
  echo "$status" >"$out.status"
  rm -rf "$work/data-$name"
}
export -f run_one
export work

began=$(date +%s)
xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$work/jobs" &
runner=$!
while kill -0 "$runner" 2>/dev/null; do
  printf '\rsoak: %d/%d runs done in %d s' "$(find "$work/done" -name '*.status' | wc -l)" "$total" \
    "$(( $(date +%s) - began ))" >&2
  sleep 2
done
wait "$runner" || true
printf '\rsoak: %d/%d runs done in %d s\n' "$(find "$work/done" -name '*.status' | wc -l)" "$total" \
  "$(( $(date +%s) - began ))" >&2

python3 - "$work/done" "$total" <<'PY'
import glob, json, os, re, statistics, sys
done, total = sys.argv[1], int(sys.argv[2])
report = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer|"
                    r"AddressSanitizer:DEADLYSIGNAL")
problems, matches = [], []
statuses = glob.glob(os.path.join(done, "*.status"))
for status_path in sorted(statuses):
    name = os.path.basename(status_path)[:-len(".status")]
    base = status_path[:-len(".status")]
    status = open(status_path).read().strip()
    err = open(base + ".err", errors="replace").read()
    if report.search(err):
        problems.append(f"{name}: sanitizer report: " + next(l for l in err.splitlines() if report.search(l)))
    if status != "0":
        problems.append(f"{name}: exit status {status}: " + (err.strip().splitlines() or ["(nothing on stderr)"])[-1])
    lines = [l for l in open(base + ".json") if l.strip()]
    if not lines:
        problems.append(f"{name}: no summary")
    for i, line in enumerate(lines):
        try:
            j = json.loads(line)
        except ValueError:
            problems.append(f"{name}: summary line {i + 1} is not JSON")
            continue
        j["_run"] = name
        matches.append(j)
        if j.get("result") not in ("won", "lost"):
            problems.append(f"{name}: match {i + 1} (level {j.get('level')}) left {j.get('result')!r}")
    if name.startswith("campaign") and len(lines) < 10 and status == "0":
        problems.append(f"{name}: the campaign stopped after {len(lines)} of 10 matches")
if len(statuses) != total:
    problems.append(f"only {len(statuses)} of {total} runs finished")

print(f"{'level':>5} {'mode':<12} {'role':<7} {'runs':>4} {'won':>4} {'lost':>4} {'open':>4} {'sec med':>7} {'sec max':>7}")
levels = sorted({j["level"] for j in matches if isinstance(j.get("level"), int)})
for level in levels:
    rs = [j for j in matches if j.get("level") == level]
    secs = [j["match_seconds"] for j in rs if isinstance(j.get("match_seconds"), (int, float))]
    count = lambda k: sum(j.get("result") == k for j in rs)
    fmt = lambda v: f"{v:.0f}" if v is not None else "-"
    print(f"{level:>5} {str(rs[0].get('mode')):<12} {str(rs[0].get('role')):<7} {len(rs):>4} {count('won'):>4} "
          f"{count('lost'):>4} {len(rs) - count('won') - count('lost'):>4} "
          f"{fmt(statistics.median(secs) if secs else None):>7} {fmt(max(secs) if secs else None):>7}")
print(f"runs: {len(statuses)} ({sum(os.path.basename(s).startswith('campaign') for s in statuses)} campaigns), "
      f"matches: {len(matches)}, won {sum(j.get('result') == 'won' for j in matches)}, "
      f"lost {sum(j.get('result') == 'lost' for j in matches)}; problems: {len(problems)}")
for p in problems[:40]:
    print("PROBLEM " + p)
sys.exit(1 if problems else 0)
PY
