#!/usr/bin/env bash
# Installs what is missing, checks formatting and lint, builds with ASan+UBSan and runs every test, then
# the browser build's (scripts/web.sh --test):
# scripts/test.sh [ctest args]
set -euo pipefail
cd "$(dirname "$0")/.."
# Where the time goes, for a CI that must stay inside its hour on two cores.
phase() { echo "test.sh: $1 after $SECONDS s" >&2; }
bash scripts/deps.sh
phase "dependencies"
cmake --preset asan >/dev/null
# Formatting and lint first: drift fails the run before the long build.
bash scripts/lint.sh asan
phase "lint"
cmake --build --preset asan
phase "build"
# The rendering tests need a display; start a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  # Xvfb picks a free display number itself and writes it to the pipe once it is ready.
  exec {fd}<> <(:)
  Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  if read -r -t 10 -u "$fd" display_number; then
    export DISPLAY=":$display_number"
  else
    echo "test.sh: Xvfb did not start; the window tests will skip" >&2
  fi
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --preset asan -j "$(nproc)" "$@"
phase "tests"
# The browser build: the suites under node, then the page in headless Chromium.
bash scripts/web.sh --test
phase "browser build and its tests"
# After the suite, the reliability scripts' quick forms, so that a regression shows on the next change: one seed of
# every level and three campaigns, a minute of each fuzz target, one storm of 10 minutes' game time
# (about 5 minutes on 2 cores). Not with ctest arguments (a local run of some tests), nor with
# TAGFIELD_QUICK_SOAKS=0.
if [ $# -eq 0 ] && [ "${TAGFIELD_QUICK_SOAKS:-1}" != 0 ]; then
  SOAK_JOBS=$(nproc) bash scripts/soak.sh 1
  FUZZ_JOBS=$(nproc) BUILD_JOBS=$(nproc) bash scripts/fuzz.sh 60s
  STORM_JOBS=1 bash scripts/storm.sh 1 600
  phase "soak, fuzzing and storm"
fi
