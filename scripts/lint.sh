#!/usr/bin/env bash
# Formatting and lint, as CI checks them: scripts/lint.sh [preset] (default asan; the preset must be
# configured, its compile_commands.json is what clang-tidy reads).
#  1. clang-format --dry-run -Werror over every C++ source the repo tracks (.clang-format);
#  2. clang-tidy over the engine and game sources (.clang-tidy), in parallel (LINT_JOBS, default all
#     cores). A source whose preprocessed text, compile flags and lint settings are unchanged since
#     it last passed is not checked again (stamps in build/<preset>/lint-stamps);
#  3. the include direction between game folders (scripts/check_layers.py) and the length of
#     functions (scripts/check_function_size.py), each under a second.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-asan}
db="build/$preset/compile_commands.json"
jobs=${LINT_JOBS:-$(nproc)}

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
python3 scripts/check_layers.py .
python3 scripts/check_function_size.py .

if [ ! -f "$db" ]; then
  echo "lint.sh: $db is missing; run: cmake --preset $preset" >&2
  exit 1
fi
exec python3 - "$db" "$jobs" "build/$preset/lint-stamps" <<'PY'
import concurrent.futures, hashlib, json, os, shlex, subprocess, sys

db_path, jobs, stamps = sys.argv[1], int(sys.argv[2]), sys.argv[3]
root = os.getcwd()
os.makedirs(stamps, exist_ok=True)
entries = [e for e in json.load(open(db_path))
           if os.path.relpath(e["file"], root).split(os.sep)[0] in ("engine", "game")]
settings = open(".clang-tidy", "rb").read() + subprocess.run(
    ["clang-tidy", "--version"], capture_output=True).stdout
tidy = ["clang-tidy", "-p", os.path.dirname(db_path), "--quiet", "--warnings-as-errors=*",
        # The build's GCC-only warning switches mean nothing to clang.
        "--extra-arg=-Wno-unknown-warning-option",
        "--header-filter=^" + root + "/(engine|game)/"]

def key(entry):
    args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    out, skip = [], False
    for a in args:
        # Preprocess only: no object, and no dependency file written over the build's.
        if skip:
            skip = False
        elif a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
        elif a not in ("-c", "-MD", "-MMD"):
            out.append(a)
    pre = subprocess.run(out + ["-E", "-P"], cwd=entry["directory"], capture_output=True)
    h = hashlib.sha256(settings)
    h.update(" ".join(out).encode())
    h.update(pre.stdout if pre.returncode == 0 else os.urandom(16))
    return h.hexdigest()

def check(entry):
    stamp = os.path.join(stamps, key(entry))
    if os.path.exists(stamp):
        return entry["file"], 0, ""
    r = subprocess.run(tidy + [entry["file"]], capture_output=True, text=True)
    if r.returncode == 0:
        open(stamp, "w").close()
    return entry["file"], r.returncode, r.stdout + (r.stderr if r.returncode else "")

failed = 0
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for path, code, text in pool.map(check, entries):
        if code:
            failed += 1
            lines = [l for l in text.splitlines() if "warnings generated" not in l and not l.startswith("Suppressed")]
            print("\n".join(lines))
print(f"lint.sh: clang-tidy: {len(entries) - failed} of {len(entries)} sources clean", file=sys.stderr)
sys.exit(1 if failed else 0)
PY
