#!/usr/bin/env bash
# The browser build: installs what is missing (emscripten; for the tests chromium and puppeteer-core),
# builds the page into build/web/ and optionally serves or tests it.
#   scripts/web.sh                 build build/web/ (index.html, tagfield.js, tagfield.wasm, tagfield.data)
#   scripts/web.sh --serve [PORT]  build, then serve it on http://127.0.0.1:PORT/ (default 8080)
#   scripts/web.sh --test          build with the test suites, run them under node, then the browser test
set -euo pipefail
cd "$(dirname "$0")/.."

mode=build port=8080
case "${1:-}" in
  "") ;;
  --serve) mode=serve; port=${2:-8080} ;;
  --test) mode=test ;;
  *) echo "usage: scripts/web.sh [--serve [PORT] | --test]" >&2; exit 2 ;;
esac

bash scripts/deps.sh web >&2
jobs=$(nproc)
if [ "$mode" = test ]; then
  cmake --preset web-node >/dev/null
  cmake --build --preset web-node -j "$jobs" >&2
  ctest --preset web-node -j "$jobs"
  # The browser test: puppeteer-core exactly as the lock file pins it.
  if [ ! -d web/test/node_modules/puppeteer-core ] || [ web/test/package-lock.json -nt web/test/node_modules ]; then
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error >&2)
  fi
  node web/test/browser_test.js build/web
else
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs" >&2
  if [ "$mode" = serve ]; then
    exec python3 web/serve.py build/web "$port"
  fi
  echo "web: the page is in build/web/ (scripts/web.sh --serve to open it)" >&2
fi
