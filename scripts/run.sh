#!/usr/bin/env bash
# Installs what is missing, builds the release preset and runs the game: scripts/run.sh [ARGS]
# Only the game writes to stdout (a headless run's JSON summary); installing and building report on
# stderr, so `scripts/run.sh --headless ... | jq` works.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh >&2
cmake --preset release >/dev/null
cmake --build --preset release --target tagfield >&2
exec build/release/bin/tagfield "$@"
