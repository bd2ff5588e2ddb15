#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Tagfield needs.
# Idempotent: does nothing (and needs no network) when everything is already there.
#   scripts/deps.sh        the native build, its tests and tools
#   scripts/deps.sh web    those and the browser build (scripts/web.sh) with its tests
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev            # fuzzing (libFuzzer) and sanitizer runtimes
  clang-format clang-tidy python3     # scripts/lint.sh
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgles-dev libegl-dev libgl-dev
  libbullet-dev librecast-dev
  libglm-dev libstb-dev fonts-dejavu-core
  libopenal-dev
  libcli11-dev nlohmann-json3-dev
  libutf8proc-dev                     # grapheme clusters for text entry and names
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils
  jq bsdextrautils                    # scripts/bench.sh: the results table
  xdotool                             # scripts/idle_cpu.sh: hides a window
  gnuplot-nox                         # scripts/balance.sh: the difficulty plot
)
if [ "${1:-}" = web ]; then
  PACKAGES+=(
    emscripten node-acorn googletest    # the WebAssembly build; GoogleTest's sources for its suites
    nodejs npm                          # the suites run under node; npm installs puppeteer-core
    chromium                            # the browser test (headless, WebGL 2 on SwiftShader)
  )
fi

missing=()
for p in "${PACKAGES[@]}"; do
  # Node.js may come from another repository (NodeSource's nodejs bundles npm, and Debian's npm
  # then cannot be installed beside it): a node and npm already on PATH will do.
  case "$p" in
    nodejs) command -v node >/dev/null && continue ;;
    npm) command -v npm >/dev/null && continue ;;
  esac
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
