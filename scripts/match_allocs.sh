#!/usr/bin/env bash
# Where whole headless --autoplay matches allocate: runs match_allocs (release build) over levels and
# seeds, three at a time, and prints the call stacks that allocated mid-match (phase "running": every
# frame of play after the first), with counts and the runs they came from; then the same for the
# match's first frame, the end and the time before the start. Not part of the tests.
#   scripts/match_allocs.sh [FIRST_LEVEL] [LAST_LEVEL] [SEEDS] [-- extra tagfield options]
#   (default 1 50 3; e.g. "-- --skill novice")
#   ALLOCS_DEPTH=N  frames shown per stack (default 8)
#   ALLOCS_BIN=FILE another match_allocs (a build with -g shows inlined calls and source lines)
set -euo pipefail
first=${1:-1}
last=${2:-50}
seeds=${3:-3}
shift $(($# < 3 ? $# : 3))
[[ "${1:-}" == "--" ]] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${ALLOCS_BIN:-"$root/build/release/bin/match_allocs"}
if [[ ! -x "$bin" ]]; then
  cmake --preset release >/dev/null && cmake --build --preset release -j 3 --target match_allocs >&2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total=$(((last - first + 1) * seeds))
n=0
for level in $(seq "$first" "$last"); do
  for seed in $(seq 1 "$seeds"); do
    n=$((n + 1))
    (
      "$bin" --headless --autoplay --level "$level" --seed "$seed" --data-dir "$work/data-$level-$seed" "$@" \
        >"$work/summary-$level-$seed.json" 2>"$work/stacks-$level-$seed.txt" || true
      echo "[$n/$total] level $level seed $seed done" >&2
    ) &
    while (($(jobs -rp | wc -l) >= 3)); do wait -n; done
  done
done
wait
python3 - "$work" "${ALLOCS_DEPTH:-8}" <<'PY'
import collections, glob, json, os, re, subprocess, sys
work, depth = sys.argv[1], int(sys.argv[2])
phases = ["running", "first", "end", "paused", "before"]
frames_total = collections.Counter()
stacks = []  # (run, counts, [(module, offset)], kind)
largest = {}  # stack index -> bytes of its largest allocation
for path in sorted(glob.glob(os.path.join(work, "stacks-*.txt"))):
    run = re.search(r"stacks-(\d+-\d+)", path).group(1)
    cur = None
    for line in open(path, errors="replace"):
        if line.startswith("frames "):
            for k, v in re.findall(r"(\w+)=(\d+)", line):
                frames_total[k] += int(v)
        elif line.startswith("stack"):
            counts = {k: int(v) for k, v in re.findall(r"(\w+)=(\d+)", line)}
            largest[len(stacks)] = counts.pop("largest", 0)
            cur = (run, counts, [], line.split()[1])
            stacks.append(cur)
        elif line.startswith("  ") and cur is not None:
            mod, _, off = line.strip().rpartition("+")
            cur[2].append((mod, off))
# Names for every address, one addr2line call per module.
by_module = collections.defaultdict(set)
for _, _, fr, _ in stacks:
    for mod, off in fr:
        by_module[mod].add(off)
names = {}
for mod, offs in by_module.items():
    offs = sorted(offs)
    if not os.path.exists(mod):
        continue
    # -a starts each address's answer; -i adds the calls inlined there (with debug information).
    out = subprocess.run(["addr2line", "-a", "-i", "-f", "-C", "-e", mod] + offs, capture_output=True, text=True).stdout.split("\n")
    answers, cur = [], None
    for line in out:
        if line.startswith("0x"):
            cur = []
            answers.append(cur)
        elif cur is not None and line:
            cur.append(line)
    for off, ans in zip(offs, answers):
        # pairs of (function, file:line), innermost first
        calls = []
        for fn, where in zip(ans[0::2], ans[1::2]):
            where = where.split(" (discriminator")[0]
            calls.append(fn if where.startswith("??") else f"{fn} [{os.path.basename(where)}]")
        names[(mod, off)] = calls or ["??"]
boring = re.compile(r"^(std::|__gnu_cxx::|operator new|malloc|calloc|realloc|\(anonymous namespace\)::(New|Record)|\?\?|void\* std::|__libc|_Znwm)")
def short(name):
    where = re.search(r" \[[^\]]*\]$", name)
    name = re.sub(r"\(.*", "", name)  # parameters
    return name + (where.group(0) if where and where.group(0) not in name else "")
summary = {p: collections.defaultdict(lambda: [0, set()]) for p in phases}
biggest = collections.defaultdict(int)
for i, (run, counts, fr, kind) in enumerate(stacks):
    named = [n for f in fr for n in names.get(f, ["??"])]
    shown = [short(n) for n in named if not boring.match(n)][:depth]
    lib = os.path.basename(fr[0][0]) if fr else "?"
    key = kind + ": " + (" < ".join(shown) or "(%s only)" % lib)
    biggest[key] = max(biggest[key], largest.get(i, 0))
    for p in phases:
        if counts.get(p):
            summary[p][key][0] += counts[p]
            summary[p][key][1].add(run)
print("frames over all runs: " + ", ".join(f"{p} {frames_total[p]}" for p in phases))
for p in phases:
    rows = sorted(summary[p].items(), key=lambda kv: -kv[1][0])
    f = frames_total[p] or 1
    new = sum(v[0] for k, v in rows if k.startswith("new:"))
    total = sum(v[0] for _, v in rows)
    print(f"\n== {p}: {frames_total[p]} frames; operator new {new} ({new / f:.4f} a frame), "
          f"malloc family {total - new} ({(total - new) / f:.4f} a frame); {len(rows)} stacks")
    for key, (count, runs) in rows[: 60 if p in ("running", "first") else 25]:
        rl = sorted(runs, key=lambda r: tuple(map(int, r.split("-"))))
        more = f" +{len(rl) - 6} more" if len(rl) > 6 else ""
        print(f"{count:7d}  runs {len(rl):3d} ({' '.join(rl[:6])}{more}) up to {biggest[key]} bytes\n         {key}")
PY
