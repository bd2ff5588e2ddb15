#!/usr/bin/env bash
# Builds the release preset and runs every benchmark program: scripts/bench.sh [benchmark args]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
for b in build/release/bin/bench_*; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
