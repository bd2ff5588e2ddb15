#!/usr/bin/env bash
# Balance report: plays every chosen level headless with --autoplay over several seeds and one or more
# bot skills, in parallel over the cores, and writes DIR/balance.tsv (one row per skill and level) and
# DIR/balance.png (win rate and match time by level, a line per skill). The longest matches start
# first, so the run does not end waiting on one core. Not part of the tests.
#   scripts/balance.sh [--seeds N] [--levels A-B] [--skill S | --skills S,S,...] [--jobs N] [--keep]
#                      [--out DIR]
# Defaults: 10 seeds, levels 1-50, skill expert, one job per core (or $BALANCE_JOBS), build/balance.
# --keep leaves every run's summary (and its stderr) in DIR/runs/SKILL-LEVEL-SEED.json.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seeds=10
first=1
last=50
skills=expert
keep=0
out="$root/build/balance"
jobs=${BALANCE_JOBS:-$(nproc 2>/dev/null || echo 2)}
usage() {
  echo "usage: scripts/balance.sh [--seeds N] [--levels A-B] [--skill S | --skills S,S,...] [--jobs N] [--keep] [--out DIR]" >&2
  echo "       skills: novice, average, expert" >&2
  exit 2
}
skill_given=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds) [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage; seeds=$2; shift 2 ;;
    --levels)
      [[ $# -ge 2 && "$2" =~ ^([0-9]+)-([0-9]+)$ ]] || usage
      first=${BASH_REMATCH[1]}; last=${BASH_REMATCH[2]}; shift 2
      ((first >= 1 && last <= 50 && first <= last)) || { echo "balance: levels must lie in 1-50, A <= B" >&2; exit 2; } ;;
    --skill|--skills)
      [[ $# -ge 2 ]] || usage
      ((skill_given == 0)) || { echo "balance: give --skill or --skills once" >&2; exit 2; }
      [[ "$1" == --skill && "$2" == *,* ]] && { echo "balance: --skill takes one skill; use --skills for several" >&2; exit 2; }
      skills=$2; skill_given=1; shift 2 ;;
    --jobs) [[ $# -ge 2 && "$2" =~ ^[1-9][0-9]*$ ]] || usage; jobs=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --out) [[ $# -ge 2 && -n "$2" ]] || usage; out=$2; shift 2 ;;
    -h|--help) usage ;;
    *) echo "balance: unknown option $1" >&2; usage ;;
  esac
done
IFS=, read -r -a skill_list <<<"$skills"
((${#skill_list[@]} > 0)) || usage
declare -A seen_skill=()
for s in "${skill_list[@]}"; do
  [[ "$s" == novice || "$s" == average || "$s" == expert ]] ||
    { echo "balance: unknown skill \"$s\" (novice, average or expert)" >&2; exit 2; }
  [[ -z "${seen_skill[$s]:-}" ]] || { echo "balance: skill $s is given twice" >&2; exit 2; }
  seen_skill[$s]=1
done
command -v gnuplot >/dev/null || { echo "balance: gnuplot is missing; run scripts/deps.sh" >&2; exit 1; }
command -v python3 >/dev/null || { echo "balance: python3 is missing; run scripts/deps.sh" >&2; exit 1; }
bin="${TAGFIELD_BIN:-$root/build/release/bin/tagfield}"
if [[ ! -x "$bin" ]]; then
  cmake --preset release >/dev/null && cmake --build --preset release -j 4 >&2
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs="$work/runs"
if ((keep)); then
  runs="$out/runs"
  rm -rf "$runs"
fi
mkdir -p "$runs"

# One job a line: skill level seed, the longest matches first. A match's cost is guessed from the
# last report in DIR for that skill and level (its mean match time), else from the level's rules
# (timer, or goals to secure), times the heads on the field.
python3 - "$root/game/base/level_tables.h" "$out/balance.tsv" "$first" "$last" "$seeds" "${skill_list[@]}" \
    >"$work/jobs" <<'PY'
import csv, os, re, sys
tables, previous, first, last, seeds, skills = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), sys.argv[6:]
text = open(tables).read()
def table(name):
    body = re.search(name + r"\s*=\s*\{(.*?)\};", text, re.S).group(1)
    body = re.sub(r"//[^\n]*", "", body)
    return [v.strip().strip('"') for v in body.split(",") if v.strip()]
modes = table("GameModes")
chasers, runners = [int(v) for v in table("TotChasers")], [int(v) for v in table("TotRunners")]
timer, goals = [int(v) for v in table("TimeCountDown")], [int(v) for v in table("ObjectsCountDown")]
seconds = {}
if os.path.exists(previous):
    with open(previous) as f:
        for row in csv.DictReader(f, delimiter="\t"):
            try:
                seconds[(row.get("skill") or "expert", int(row["level"]))] = float(row["mean_seconds"])
            except (KeyError, ValueError):
                pass
jobs = []
for skill in skills:
    for level in range(first, last + 1):
        guess = timer[level] if timer[level] > 0 else 6.0 * goals[level]
        s = seconds.get((skill, level), guess)
        if s != s:  # nan: no finished match last time
            s = guess
        heads = chasers[level] + runners[level] + (10 if modes[level] == "NormalChaser" else 0)
        for seed in range(1, seeds + 1):
            jobs.append((-(s + 10.0) * heads, skill, level, seed))
for _, skill, level, seed in sorted(jobs):
    print(skill, level, seed)
PY
total=$(wc -l <"$work/jobs")

export bin work runs
run_one() {
  local skill=$1 level=$2 seed=$3 dir="$work/data-$1-$2-$3" name="$runs/$1-$2-$3"
  if ! "$bin" --headless --autoplay --skill "$skill" --level "$level" --seed "$seed" --data-dir "$dir" \
      >"$name.part" 2>"$name.err"; then
    echo "{\"level\": $level, \"seed\": $seed, \"result\": \"failed\"}" >"$name.part"
  fi
  # Whole files only: the progress line and the report never read a run half written.
  mv "$name.part" "$name.json"
  [[ -s "$name.err" ]] || rm -f "$name.err"
  rm -rf "$dir"
}
export -f run_one

started=$(date +%s.%N)
xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1" "$2"' <"$work/jobs" &
runner=$!
while kill -0 "$runner" 2>/dev/null; do
  done_runs=$(find "$runs" -name '*.json' | wc -l)
  elapsed=$(python3 -c "import time; print(int(time.time() - $started))")
  left=""
  ((done_runs > 0 && done_runs < total)) && left=", about $((elapsed * (total - done_runs) / done_runs)) s left"
  printf '\rbalance: %d/%d runs, %d s%s   ' "$done_runs" "$total" "$elapsed" "$left" >&2
  sleep 2
done
wait "$runner"
wall=$(python3 -c "import time; print(f'{time.time() - $started:.1f}')")
# The children's user and system time, as `times` reports it (second line: "XmY.Zs XmY.Zs").
times >"$work/times"  # in this shell: a subshell has no children of its own
cpu=$(sed -n 2p "$work/times" | awk '{ t = 0; for (i = 1; i <= 2; ++i) { split($i, a, /[ms]/); t += a[1] * 60 + a[2] } printf "%.0f", t }')
printf '\rbalance: %d/%d runs in %s s wall, %s CPU-s, %d jobs, load %s\n' "$total" "$total" "$wall" "$cpu" "$jobs" \
  "$(cut -d' ' -f1-3 /proc/loadavg 2>/dev/null || echo '?')" >&2

python3 - "$runs" "$out/balance.tsv" "$work/plot" "${skill_list[@]}" <<'PY'
import glob, json, os, statistics, sys
rows = []
for path in glob.glob(os.path.join(sys.argv[1], "*.json")):
    skill, level, seed = os.path.basename(path)[:-5].split("-")
    line = open(path).readline()
    try:
        r = json.loads(line)
    except ValueError:
        r = {"result": "failed"}
    r.update(skill=skill, level=int(level), seed=int(seed))
    rows.append(r)
skills = sys.argv[4:]
table = {}
with open(sys.argv[2], "w") as f:
    f.write("level\tmap\tmode\trole\twins\tlosses\tother\twin_rate\tmean_seconds\tsd_seconds\tmean_points\tskill\n")
    for skill in skills:
        for level in sorted({r["level"] for r in rows if r.get("skill") == skill}):
            rs = [r for r in rows if r["level"] == level and r.get("skill") == skill]
            first = next((r for r in rs if r.get("mode")), rs[0])
            wins = sum(r["result"] == "won" for r in rs)
            losses = sum(r["result"] == "lost" for r in rs)
            secs = [r["match_seconds"] for r in rs if r.get("match_seconds") is not None]
            pts = [r["points"] for r in rs if r.get("points") is not None]
            mean = statistics.fmean(secs) if secs else float("nan")
            sd = statistics.pstdev(secs) if len(secs) > 1 else 0.0
            mp = statistics.fmean(pts) if pts else float("nan")
            table[(skill, level)] = (wins, losses, len(rs))
            f.write(f"{level}\t{first.get('map')}\t{first.get('mode')}\t{first.get('role')}\t{wins}\t{losses}\t"
                    f"{len(rs) - wins - losses}\t{wins / len(rs):.2f}\t{mean:.1f}\t{sd:.1f}\t{mp:.0f}\t{skill}\n")
# One data block a skill for the plot, in the skills' order.
with open(sys.argv[3], "w") as f:
    for skill in skills:
        f.write(f"# {skill}\n")
        with open(sys.argv[2]) as t:
            next(t)
            for line in t:
                c = line.rstrip("\n").split("\t")
                if c[-1] == skill:
                    f.write(f"{c[0]}\t{c[7]}\t{c[8]}\n")
        f.write("\n\n")
# The campaign's aims, where the run covers them.
def rate(skill, levels):
    got = [table[(skill, l)] for l in levels if (skill, l) in table]
    return sum(w for w, _, _ in got) / sum(n for _, _, n in got) if got and len(got) == len(levels) else None
notes = []
if any(s == "expert" for s, _ in table):
    bad = [l for (s, l), (w, _, _) in sorted(table.items()) if s == "expert" and w < 2]
    notes.append("expert wins every level at least twice: " + ("yes" if not bad else f"no ({bad})"))
if any(s == "average" for s, _ in table):
    bad = [l for (s, l), (w, lo, _) in sorted(table.items()) if s == "average" and l >= 3 and (w < 2 or lo < 2)]
    notes.append("average wins and loses at least twice on every level >= 3: " + ("yes" if not bad else f"no ({bad})"))
    early, late = rate("average", range(1, 11)), rate("average", range(41, 51))
    if early is not None and late is not None:
        notes.append(f"average win rate 1-10 {early:.2f}, 41-50 {late:.2f}: " + ("yes" if early - late >= 0.15 else "no") + " (>= 0.15 apart)")
if ("novice", 1) in table or ("novice", 2) in table:
    got = {l: table[("novice", l)] for l in (1, 2) if ("novice", l) in table}
    ok = all(w >= 0.7 * n for w, _, n in got.values())
    notes.append("novice wins levels 1 and 2 at least 14 of 20: " + ("yes" if ok else "no") + " " +
                 ", ".join(f"level {l}: {w}/{n}" for l, (w, _, n) in got.items()))
for n in notes:
    print("aim: " + n, file=sys.stderr)
PY
colours=(novice "#2a9d4a" average "#3a7bd5" expert "#d5553a")
plot_wins="" plot_secs=""
for i in "${!skill_list[@]}"; do
  s=${skill_list[$i]}
  for ((k = 0; k < ${#colours[@]}; k += 2)); do [[ ${colours[k]} == "$s" ]] && c=${colours[k + 1]}; done
  plot_wins+="${plot_wins:+, }\"$work/plot\" index $i using 1:2 with linespoints lw 2 pt 7 lc rgb \"$c\" title \"$s\""
  plot_secs+="${plot_secs:+, }\"$work/plot\" index $i using 1:3 with linespoints lw 2 pt 7 lc rgb \"$c\" title \"$s\""
done
gnuplot <<GP
set terminal pngcairo size 1200,800 noenhanced
set output "$out/balance.png"
set multiplot layout 2,1 title "Autoplay balance by level ($seeds seeds a level; $skills)"
set xrange [$first - 0.5:$last + 0.5]
set xtics 1,1,50 font ",8"
set grid ytics
set key outside right top
set datafile separator "\t"
set ylabel "win rate"
set yrange [0:1.05]
plot $plot_wins
set ylabel "mean match seconds"
set xlabel "level"
set yrange [0:*]
plot $plot_secs
unset multiplot
GP
column -t -s $'\t' "$out/balance.tsv"
echo "balance: wrote $out/balance.tsv and $out/balance.png" >&2
((keep)) && echo "balance: kept every run's summary in $runs" >&2
exit 0
