#!/usr/bin/env bash
# Builds the save-file reader's fuzz target (clang, libFuzzer + ASan + UBSan) and runs it:
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR]     (defaults: 60 s, build/fuzz)
# The golden record files seed the corpus; the corpus grows in build dir/corpus/save_reader and any
# crashing input is written to build dir/findings/. Exit status is non-zero when a finding is made.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build/fuzz}
bash scripts/deps.sh
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target fuzz_save_reader
corpus="$build/corpus/save_reader"
findings="$build/findings"
mkdir -p "$corpus" "$findings"
for seed in tests/fixtures/PlayerDetails.*.dat; do
  [ -e "$corpus/$(basename "$seed")" ] || cp "$seed" "$corpus/"
done
"$build/bin/fuzz_save_reader" "$corpus" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$findings/"
